// CQuorA1View: the instrument view. A row of command buttons with the live refresh
// interval, the live panel and the two parameter lists ("设置的参数" above, "记录的参数"
// below). It shows what the instrument controller holds, redraws on the controller's
// notices, hands it the chosen refresh interval and forwards the buttons as command
// ids; the frame runs the commands.
#pragma once

#include <QWidget>

#include <map>

#include "link/instrument/instrument_controller.h"
#include "link/instrument/instrument_listener.h"
#include "ui/instrument/test_ctrl.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quor {

class CMyListCtrl;
class LivePanelWidget;

class CQuorA1View : public QWidget, public InstrumentListener {
  Q_OBJECT

 public:
  // Where the lists begin in the view: their left edge and the top of the panel area.
  static constexpr int kListsLeft = 322;
  static constexpr int kListsTop = 40;

  // `autoRefresh` is the periodic reading setting the check box shows.
  CQuorA1View(InstrumentController& controller, CTestCtrl& ctrl, bool autoRefresh,
              QWidget* parent = nullptr);

  // Enables the controls by the connection and the commands' rules, then does what
  // RefreshDisplay does.
  void UpdateControls();
  // Draws the live panel from the controller's last reading; nothing before the first.
  void RefreshDisplay();
  // Fills a list with the rows of the type; without a block the labels get empty texts.
  void ShowParams(ParamList list, const ParamBlock* block, DeviceType type);

  CMyListCtrl* paramList(ParamList list) const;
  LivePanelWidget* livePanel() const { return panel_; }
  QPushButton* button(int command) const;
  QComboBox* intervalList() const { return interval_; }
  QCheckBox* autoRefreshCheck() const { return autoRefresh_; }

 signals:
  // A button was pressed: the frame is to run the command.
  void commandRequested(int id);
  // The live refresh interval was chosen, in seconds (1 to 5); the controller has it.
  void intervalChosen(int seconds);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The controller's notices: the controls follow the state, the panel the live
  // reading and the lists the blocks shown.
  void statusChanged(const InstrumentStatus& status) override;
  void liveChanged(const LiveBlock& block, DeviceType type) override;
  void showParams(ParamList list, const ParamBlock* block, DeviceType type) override;

  void layoutControls();

  InstrumentController& controller_;
  bool autoRefreshOn_;
  QCheckBox* autoRefresh_ = nullptr;
  QComboBox* interval_ = nullptr;
  std::map<int, QPushButton*> buttons_;
  CMyListCtrl* currentList_ = nullptr;
  CMyListCtrl* recordingList_ = nullptr;
  LivePanelWidget* panel_ = nullptr;
};

}  // namespace quor
