// CSelPrintDlg: "选择打印项", the choice between the chart page ("曲线图(&T)") and the
// report ("数据报表(&R)") before each print, whether summary pages go in front
// ("摘要页") and whether the chart page shows the chart as the screen does, its visible
// span, instead of the whole range; before a preview its caption is
// "选择打印预览项(曲线或记录)".
#pragma once

#include <QDialog>
#include <optional>

#include "print/page_model.h"

class QCheckBox;
class QRadioButton;

namespace quor {

// What a print job holds.
struct PrintSelection {
  PrintChoice choice = PrintChoice::Report;
  bool summary = true;        // summary pages in front
  bool chartAsShown = false;  // the chart page as the screen shows it

  bool operator==(const PrintSelection&) const = default;
};

class CSelPrintDlg : public QDialog {
  Q_OBJECT

 public:
  enum class Purpose { Print, Preview };

  CSelPrintDlg(const PrintSelection& selection, Purpose purpose, QWidget* parent = nullptr);

  // Shows the dialog with `selection` checked; the selection on "确定(&O)", nothing on
  // cancel.
  static std::optional<PrintSelection> choose(QWidget* parent, const PrintSelection& selection,
                                              Purpose purpose);

  PrintChoice choice() const;
  PrintSelection selection() const;
  QRadioButton* chartButton() const { return chart_; }
  QRadioButton* reportButton() const { return report_; }
  QCheckBox* summaryCheck() const { return summary_; }
  QCheckBox* asShownCheck() const { return asShown_; }

 private:
  QRadioButton* chart_ = nullptr;
  QRadioButton* report_ = nullptr;
  QCheckBox* summary_ = nullptr;
  QCheckBox* asShown_ = nullptr;
};

}  // namespace quor
