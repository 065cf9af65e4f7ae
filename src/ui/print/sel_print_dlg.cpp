#include "ui/print/sel_print_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quor {

CSelPrintDlg::CSelPrintDlg(PrintChoice choice, Purpose purpose, QWidget* parent) : QDialog(parent) {
  setWindowTitle(purpose == Purpose::Preview ? QStringLiteral("选择打印预览项(曲线或记录)")
                                             : QStringLiteral("选择打印项"));
  chart_ = new QRadioButton(QStringLiteral("曲线图(&T)"));
  report_ = new QRadioButton(QStringLiteral("数据报表(&R)"));
  (choice == PrintChoice::Chart ? chart_ : report_)->setChecked(true);
  auto* ok = new QPushButton(QStringLiteral("确定(&O)"));
  auto* cancel = new QPushButton(QStringLiteral("取消(&C)"));
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{chart_, report_, ok, cancel})
    button->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* choices = new QVBoxLayout;
  choices->addWidget(chart_);
  choices->addWidget(report_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(choices);
  layout->addSpacing(24);
  layout->addLayout(buttons);
  setFixedSize(sizeHint());
}

PrintChoice CSelPrintDlg::choice() const {
  return chart_->isChecked() ? PrintChoice::Chart : PrintChoice::Report;
}

std::optional<PrintChoice> CSelPrintDlg::Choose(QWidget* parent, PrintChoice choice,
                                                Purpose purpose) {
  CSelPrintDlg dialog(choice, purpose, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace quor
