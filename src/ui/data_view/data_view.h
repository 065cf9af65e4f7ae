// CDataView: the view in which a record set is browsed. A query form and a legend on
// the left; the data list, the parameter list and the trend chart on the right, side
// by side or stacked, and below them, when asked for, the statistics pane. Texts, queries, the
// chart feed and the exports come from the window-free table texts; this class only shows them and
// forwards the user's input.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "chart/data_view_model.h"
#include "ui/data_view/pane_layout.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFileDialog;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace quor {

class CMyListCtrl;
class CTrendWave;
class DataListModel;
class LegendPanel;
class StatsPane;
struct ChartNotifyPoint;

// What the data view asks of the program around it: running its save dialog and
// showing its two messages over `owner` (the program's message boxes, with the OS
// reason of a failure under the text). Tests answer with scripts.
class DataViewUi {
 public:
  virtual ~DataViewUi() = default;
  // Runs the prepared dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<QString> runSaveDialog(QFileDialog& dialog) = 0;
  virtual void ShowInfo(QWidget* owner, const QString& text) = 0;
  virtual void ShowWarning(QWidget* owner, const QString& text, const QString& reason) = 0;
};

struct DataViewOptions {
  Arrangement arrangement = Arrangement::Stacked;  // the setting TrendPos
  QString dataFolder;                              // where exports are proposed
  std::function<int64_t()> now;  // seconds since 1970; the system clock when empty
  bool showStats = false;        // the statistics pane
  bool whitePlot = false;        // the chart's white plot
};

class CDataView : public QWidget {
  Q_OBJECT

 public:
  // The controls of the form, for the program's keyboard and automation and for tests.
  struct Form {
    QRadioButton* all = nullptr;
    QRadioButton* days = nullptr;
    QSpinBox* dayCount = nullptr;
    QRadioButton* months = nullptr;
    QSpinBox* monthCount = nullptr;
    QRadioButton* dates = nullptr;
    QDateEdit* fromDate = nullptr;
    QDateEdit* toDate = nullptr;
    QPushButton* query = nullptr;
    QRadioButton* sideBySide = nullptr;
    QRadioButton* stacked = nullptr;
    QCheckBox* showLists = nullptr;
    QCheckBox* showChart = nullptr;
    QCheckBox* showStats = nullptr;
    QComboBox* xZoom = nullptr;
    QComboBox* yZoom = nullptr;
    QCheckBox* markers = nullptr;
    LegendPanel* legend = nullptr;
  };

  CDataView(DataViewUi& ui, DataViewOptions options, QWidget* parent = nullptr);
  ~CDataView() override;

  // ShowRecordTable: shows all records of `table`, read from the record file
  // `recordPath`. A null table is ignored.
  void ShowRecordTable(std::shared_ptr<const SampleTable> table, const std::string& recordPath);

  // Button "查询": narrows the list and the chart to the form's time range.
  void RunQuery();
  // Command 32795: the save dialog, the export and its message.
  void onExport();
  // Command 32796: the chart as shown, on the clipboard.
  void onCopyChart();
  // Export, copy and print are enabled while a record set is shown.
  bool hasRecordSet() const { return model_.hasRecordSet(); }

  // The summary line, also the view's window text.
  QString windowText() const { return windowTitle(); }
  Arrangement arrangement() const { return arrangement_; }
  // The statistics pane, shown or not (its check in the form and the View menu).
  bool statsShown() const;
  void setStatsShown(bool shown);
  StatsPane* statsPane() const { return statsPane_; }
  // The chart's white plot "白底" (its View-menu check), which printing follows too.
  bool whitePlot() const { return model_.lightChart(); }
  void setWhitePlot(bool white);

  const Form& form() const { return form_; }
  QTableView* dataList() const { return dataList_; }
  CMyListCtrl* paramList() const { return paramList_; }
  CTrendWave* chart() const { return chart_; }
  // What the view shows, for printing and tests.
  const DataViewModel& model() const { return model_; }
  // The rectangle whose edges set the split lines of the right part.
  QRect placeholder() const;

 signals:
  // The arrangement changed: the program keeps it as TrendPos.
  void arrangementChanged(quor::Arrangement arrangement);
  // The statistics pane was shown or hidden: the program keeps it and checks its menu.
  void statsShownChanged(bool shown);
  // The white plot was chosen or left: the program keeps it and checks its menu.
  void whitePlotChanged(bool white);
  // The window text changed: the program refreshes its caption bar and title.
  void windowTextChanged(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildForm();
  void afterFill();
  void updateEnabling();
  void UpdateSummary();
  void LayoutPanes();
  void ApplyChannelChecks();
  void updateStats();
  void onArrangementClicked();
  void onXZoom(int choice);
  void onYZoom(int choice);
  // A row double-clicked or made current by the keyboard: the chart cursor goes there.
  void onDataListRowChosen(int row);
  void onChartNotify(const ChartNotifyPoint& point);
  int64_t now() const;
  int formWidth() const;
  QString recordFileName() const;  // without folder and extension

  DataViewUi& ui_;
  DataViewOptions options_;
  DataViewModel model_;
  QString exportPath_;
  Arrangement arrangement_;
  std::array<bool, 8> channelChecks_{true};

  Form form_;
  QWidget* formPane_ = nullptr;  // the scrolling form
  DataListModel* listModel_ = nullptr;
  QTableView* dataList_ = nullptr;
  CMyListCtrl* paramList_ = nullptr;
  CTrendWave* chart_ = nullptr;
  StatsPane* statsPane_ = nullptr;
};

}  // namespace quor
