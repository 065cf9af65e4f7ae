/*
 * Lets the user pick one logger from a drop-down built from the logger list. Each entry joins the
 * logger's name with its non-empty instrument number and measurement name, taken from the identity
 * at the same index. accept stores the chosen index before closing. choose runs the dialog modally
 * and returns that index, or -1 when it is cancelled.
 */
#include "ui/instrument/select_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/app_fonts.h"

namespace quor {

namespace {

// The widest the list grows for long product strings or names, in characters.
constexpr int kMostListCharacters = 72;

}  // namespace

CSelectDialog::CSelectDialog(const std::vector<LoggerEntry>& loggers,
                             const std::vector<LoggerIdentity>& identities, QWidget* parent)
    : QDialog(parent), list_(new QComboBox) {
  setWindowTitle(tr("选择设备"));
  setFont(SongFont(13));
  // Identities are matched by position; loggers past the end of identities show only their name.
  for (size_t i = 0; i < loggers.size(); ++i) {
    QStringList parts = {QString::fromStdString(loggers[i].name)};
    if (i < identities.size()) {
      const LoggerIdentity& identity = identities[i];
      if (!identity.instrumentNumber.empty())
        parts << tr("仪器编号 %1").arg(QString::fromStdString(identity.instrumentNumber));
      if (!identity.measurementName.empty())
        parts << QString::fromStdString(identity.measurementName);
    }
    list_->addItem(parts.join(QStringLiteral(" - ")));
  }
  // Preselects the last entry. With no loggers the count is 0 and the index becomes -1, so choose
  // returns -1 even when OK is pressed.
  list_->setCurrentIndex(list_->count() - 1);
  list_->setMinimumContentsLength(24);
  list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The list widens to its contents, at least 24 characters, but no wider than 72 average
  // character widths.
  list_->setMaximumWidth(list_->fontMetrics().averageCharWidth() * kMostListCharacters);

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

int CSelectDialog::choose(QWidget* parent, const std::vector<LoggerEntry>& loggers,
                          const std::vector<LoggerIdentity>& identities) {
  CSelectDialog dialog(loggers, identities, parent);
  return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
}

}  // namespace quor
