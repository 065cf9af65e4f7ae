/*
 * Builds a fixed-size about box: the application icon at 32 pixels on the left, two version lines
 * beside it, and a single default button below that accepts the dialog.
 */
#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_icons.h"

namespace quor {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("关于测试仪"));
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(tr("1.0 版")));
  // QStringLiteral only compiles if QUOR_VERSION expands to a string literal.
  texts->addWidget(new QLabel(tr("程序版本 %1").arg(QStringLiteral(QUOR_VERSION))));
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addSpacing(12);
  row->addLayout(texts, 1);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  layout->setContentsMargins(16, 16, 16, 12);
  // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(280);
}

}  // namespace quor
