/*
 * Builds the print-choice dialog from a PrintSelection and reads it back. The constructor checks
 * the radio buttons and boxes to match the given selection, and selection() collects their current
 * states. choose() runs the dialog modally and returns that collected selection only when the
 * dialog is accepted.
 */
#include "ui/print/sel_print_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quor {

CSelPrintDlg::CSelPrintDlg(const PrintSelection& selection, Purpose purpose, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(purpose == Purpose::Preview ? tr("选择打印预览项(曲线或记录)") : tr("选择打印项"));
  chart_ = new QRadioButton(tr("曲线图(&T)"));
  report_ = new QRadioButton(tr("数据报表(&R)"));
  (selection.choice == PrintChoice::Chart ? chart_ : report_)->setChecked(true);
  summary_ = new QCheckBox(tr("摘要页"));
  summary_->setChecked(selection.summary);
  asShown_ = new QCheckBox(tr("曲线图按屏幕显示"));
  asShown_->setChecked(selection.chartAsShown);
  auto* ok = new QPushButton(tr("确定(&O)"));
  auto* cancel = new QPushButton(tr("取消(&C)"));
  // Accessible names are the button texts with the mnemonic ampersands removed, so "确定(&O)"
  // becomes "确定(O)".
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{chart_, report_, summary_, asShown_, ok, cancel})
    button->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* choices = new QVBoxLayout;
  choices->addWidget(chart_);
  choices->addWidget(report_);
  choices->addSpacing(8);
  choices->addWidget(summary_);
  choices->addWidget(asShown_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(choices);
  layout->addSpacing(24);
  layout->addLayout(buttons);
  // The size is fixed at the layout's hint, so the dialog cannot be resized, but longer translated
  // texts still widen it.
  setFixedSize(sizeHint());
}

PrintChoice CSelPrintDlg::choice() const {
  // Any state in which the chart button is unchecked reads as Report.
  return chart_->isChecked() ? PrintChoice::Chart : PrintChoice::Report;
}

PrintSelection CSelPrintDlg::selection() const {
  return {choice(), summary_->isChecked(), asShown_->isChecked()};
}

std::optional<PrintSelection> CSelPrintDlg::choose(QWidget* parent, const PrintSelection& selection,
                                                   Purpose purpose) {
  CSelPrintDlg dialog(selection, purpose, parent);
  // Rejecting the dialog, including closing it or pressing Escape, yields std::nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selection();
}

}  // namespace quor
