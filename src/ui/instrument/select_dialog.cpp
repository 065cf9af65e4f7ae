#include "ui/instrument/select_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/app_fonts.h"

namespace quor {

CSelectDialog::CSelectDialog(const std::vector<LoggerEntry>& loggers, QWidget* parent)
    : QDialog(parent), list_(new QComboBox) {
  setWindowTitle(tr("选择设备"));
  setFont(SongFont(13));
  for (const LoggerEntry& logger : loggers) list_->addItem(QString::fromStdString(logger.name));
  list_->setCurrentIndex(list_->count() - 1);
  list_->setMinimumContentsLength(24);
  list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  auto* label = new QLabel(tr("设备:"));
  label->setBuddy(list_);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(list_, 1);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(tr("确定(&O)"), QDialogButtonBox::AcceptRole);
  buttons->addButton(tr("取消(&C)"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CSelectDialog::accept() {
  chosen_ = list_->currentIndex();
  QDialog::accept();
}

int CSelectDialog::choose(QWidget* parent, const std::vector<LoggerEntry>& loggers) {
  CSelectDialog dialog(loggers, parent);
  return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
}

}  // namespace quor
