/*
 * Drives ToolbarDialog through its buttons, found by their labels, and checks the layout it
 * reports after each add, move, remove and reset.
 */
#include "app/toolbar_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "app/command_ids.h"

namespace quor {
namespace {

// Items are labelled with the bare command id.
QListWidgetItem* Describe(int id) { return new QListWidgetItem(QString::number(id)); }

// Labels are matched exactly, mnemonic ampersand included; an unknown label gives nullptr.
QPushButton* Button(const ToolbarDialog& dialog, const QString& text) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

TEST(ToolbarDialogTest, AddRemoveMoveAndReset) {
  ToolbarDialog dialog({cmd::kAppAbout, cmd::kSeparator, cmd::kFileOpen}, Describe);
  EXPECT_EQ(dialog.toolbarLayout(),
            (ToolbarLayout{cmd::kAppAbout, cmd::kSeparator, cmd::kFileOpen}));
  // Commands already shown are not offered again.
  EXPECT_EQ(dialog.availableList()->count(), ToolbarCommands().size() - 2);

  // With the last shown row current the added command lands at the end and becomes current, so the
  // move up that follows swaps it with the file-open command.
  dialog.shownList()->setCurrentRow(2);
  dialog.availableList()->setCurrentRow(0);  // the first offered command, connect
  Button(dialog, "添加(&A) >")->click();
  EXPECT_EQ(dialog.toolbarLayout(),
            (ToolbarLayout{cmd::kAppAbout, cmd::kSeparator, cmd::kFileOpen, cmd::kConnect}));

  Button(dialog, "上移(&U)")->click();
  EXPECT_EQ(dialog.toolbarLayout(),
            (ToolbarLayout{cmd::kAppAbout, cmd::kSeparator, cmd::kConnect, cmd::kFileOpen}));

  dialog.shownList()->setCurrentRow(0);
  Button(dialog, "< 删除(&R)")->click();
  EXPECT_EQ(dialog.toolbarLayout(),
            (ToolbarLayout{cmd::kSeparator, cmd::kConnect, cmd::kFileOpen}));
  // The removed about command is offered again and connect no longer is, so the count is back to
  // two fewer.
  EXPECT_EQ(dialog.availableList()->count(), ToolbarCommands().size() - 2);

  Button(dialog, "重置(&E)")->click();
  EXPECT_EQ(dialog.toolbarLayout(), DefaultToolbarLayout());
}

}  // namespace
}  // namespace quor
