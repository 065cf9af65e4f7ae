// CSelPrintDlg: "选择打印项", the choice between the chart page ("曲线图(&T)") and the
// report ("数据报表(&R)") before each print; before a preview its caption is
// "选择打印预览项(曲线或记录)".
#pragma once

#include <QDialog>
#include <optional>

#include "print/page_model.h"

class QRadioButton;

namespace quor {

class CSelPrintDlg : public QDialog {
  Q_OBJECT

 public:
  enum class Purpose { Print, Preview };

  CSelPrintDlg(PrintChoice choice, Purpose purpose, QWidget* parent = nullptr);

  // Shows the dialog with `choice` checked; the choice on "确定(&O)", nothing on cancel.
  static std::optional<PrintChoice> Choose(QWidget* parent, PrintChoice choice, Purpose purpose);

  PrintChoice choice() const;
  QRadioButton* chartButton() const { return chart_; }
  QRadioButton* reportButton() const { return report_; }

 private:
  QRadioButton* chart_ = nullptr;
  QRadioButton* report_ = nullptr;
};

}  // namespace quor
