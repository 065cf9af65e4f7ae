/*
 * A dialog for editing the toolbar's button order. The right list holds the layout being edited,
 * and the left list holds the toolbar commands not in it, rebuilt from the right list whenever
 * items go back. Each item carries its command id in a data role, with cmd::kSeparator for
 * separators, and toolbarLayout reads those ids back in order. The describe callback supplies each
 * command's item.
 */
#include "app/toolbar_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "app/command_ids.h"

namespace quor {

namespace {

constexpr int kIdRole = Qt::UserRole;

QListWidgetItem* SeparatorItem() {
  auto* item = new QListWidgetItem(QCoreApplication::translate("ToolbarDialog", "—— 分隔符 ——"));
  // Separators share one id, so the layout can hold any number of them.
  item->setData(kIdRole, cmd::kSeparator);
  return item;
}

}  // namespace

ToolbarDialog::ToolbarDialog(const ToolbarLayout& layout,
                             std::function<QListWidgetItem*(int id)> describe, QWidget* parent)
    : QDialog(parent),
      describe_(std::move(describe)),
      available_(new QListWidget),
      shown_(new QListWidget) {
  setWindowTitle(tr("自定义"));
  available_->setAccessibleName(tr("可用的命令"));
  shown_->setAccessibleName(tr("工具栏按钮"));
  auto button = [this](const QString& text, auto slot) {
    auto* b = new QPushButton(text);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(button(tr("添加(&A) >"), &ToolbarDialog::addSelected));
  middle->addWidget(button(tr("< 删除(&R)"), &ToolbarDialog::removeSelected));
  middle->addWidget(button(tr("分隔符(&S)"), &ToolbarDialog::addSeparator));
  middle->addSpacing(12);
  middle->addWidget(button(tr("上移(&U)"), [this] { moveSelected(-1); }));
  middle->addWidget(button(tr("下移(&D)"), [this] { moveSelected(1); }));
  middle->addSpacing(12);
  // Reset replaces the edited layout with the default and rebuilds the left list to match.
  middle->addWidget(button(tr("重置(&E)"), [this] { showLayout(DefaultToolbarLayout()); }));
  middle->addStretch();

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("可用的命令:")), 0, 0);
  grid->addWidget(new QLabel(tr("工具栏按钮:")), 0, 2);
  grid->addWidget(available_, 1, 0);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(shown_, 1, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(available_, &QListWidget::itemDoubleClicked, this, &ToolbarDialog::addSelected);
  connect(shown_, &QListWidget::itemDoubleClicked, this, &ToolbarDialog::removeSelected);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addWidget(buttons);
  showLayout(layout);
}

ToolbarLayout ToolbarDialog::toolbarLayout() const {
  ToolbarLayout result;
  for (int i = 0; i < shown_->count(); ++i) result.append(shown_->item(i)->data(kIdRole).toInt());
  return result;
}

void ToolbarDialog::showLayout(const ToolbarLayout& layout) {
  shown_->clear();
  for (int id : layout) shown_->addItem(id == cmd::kSeparator ? SeparatorItem() : commandItem(id));
  refillAvailable();
}

QListWidgetItem* ToolbarDialog::commandItem(int id) const {
  QListWidgetItem* item = describe_(id);
  // The id is stamped on the item so that toolbarLayout can read it back.
  item->setData(kIdRole, id);
  return item;
}

void ToolbarDialog::refillAvailable() {
  available_->clear();
  const ToolbarLayout current = toolbarLayout();
  for (int id : ToolbarCommands()) {
    // Commands already shown are left out, so a command appears in one list only.
    if (!current.contains(id)) available_->addItem(commandItem(id));
  }
}

void ToolbarDialog::addSelected() {
  QListWidgetItem* item = available_->currentItem();
  if (!item) return;
  // Inserts just below the selected button, or at the end when none is selected.
  const int row = shown_->currentRow() < 0 ? shown_->count() : shown_->currentRow() + 1;
  // The item moves between the lists rather than being copied, so the left list needs no rebuild.
  shown_->insertItem(row, available_->takeItem(available_->row(item)));
  shown_->setCurrentRow(row);
}

void ToolbarDialog::addSeparator() {
  const int row = shown_->currentRow() < 0 ? shown_->count() : shown_->currentRow() + 1;
  shown_->insertItem(row, SeparatorItem());
  shown_->setCurrentRow(row);
}

void ToolbarDialog::removeSelected() {
  const int row = shown_->currentRow();
  if (row < 0) return;
  // The taken item is owned here and deleted on return; a command goes back to the left list
  // through the refill.
  std::unique_ptr<QListWidgetItem> removed(shown_->takeItem(row));
  refillAvailable();
}

void ToolbarDialog::moveSelected(int step) {
  const int row = shown_->currentRow();
  const int target = row + step;
  // Moves past either end are ignored: with 4 buttons, moving row 3 down does nothing.
  if (row < 0 || target < 0 || target >= shown_->count()) return;
  shown_->insertItem(target, shown_->takeItem(row));
  shown_->setCurrentRow(target);
}

}  // namespace quor
