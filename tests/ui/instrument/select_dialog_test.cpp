/*
 * Checks the logger selection dialog: its list and label, how identities extend each entry, and
 * what the static choose returns after OK or Cancel. The modal tests queue a zero-delay timer
 * before calling choose. The timer's action then runs inside the dialog's own event loop, once the
 * dialog is the active modal widget.
 */
#include "ui/instrument/select_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace quor {
namespace {

// Three loggers. The dialog preselects the last one, so OK without a change returns 2.
const std::vector<LoggerEntry> kLoggers = {{"QUORA1-0001", 0}, {"QUORG5", 2}, {"QUORP7 X", 3}};

// Matches the button's text exactly, including the & mnemonic marker; returns nullptr when no
// button matches.
QPushButton* Button(const QWidget& dialog, const QString& text) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// Runs `act` on the select dialog once it is the active modal window.
void WhenShown(std::function<void(CSelectDialog&)> act) {
  // The timer fires only once an event loop runs, which here is the modal loop that choose starts.
  // An ASSERT inside the lambda returns only from the lambda.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<CSelectDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST(SelectDialogTest, ListsTheNamesInOrderWithTheLastPreselected) {
  CSelectDialog dialog(kLoggers);
  EXPECT_EQ(dialog.windowTitle(), "选择设备");
  ASSERT_EQ(dialog.list()->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dialog.list()->itemText(i).toStdString(), kLoggers[i].name);
  }
  EXPECT_EQ(dialog.list()->currentIndex(), 2);
  EXPECT_EQ(dialog.chosen(), -1);
  EXPECT_NE(dialog.findChild<QLabel*>(), nullptr);
  EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "设备:");
  ASSERT_NE(Button(dialog, "确定(&O)"), nullptr);
  EXPECT_TRUE(Button(dialog, "确定(&O)")->isDefault());
  EXPECT_NE(Button(dialog, "取消(&C)"), nullptr);
}

TEST(SelectDialogTest, NamesFollowedByTheNumberAndMeasurementKnown) {
  const std::vector<LoggerIdentity> identities = {{"QA0001", "仓库1"}, {"", ""}, {"QA0003", ""}};
  CSelectDialog dialog(kLoggers, identities);
  ASSERT_EQ(dialog.list()->count(), 3);
  // The instrument number is appended after " - 仪器编号 " and a non-empty measurement after a further
  // " - ". An identity with both empty leaves the name alone.
  EXPECT_EQ(dialog.list()->itemText(0), "QUORA1-0001 - 仪器编号 QA0001 - 仓库1");
  EXPECT_EQ(dialog.list()->itemText(1), "QUORG5");
  EXPECT_EQ(dialog.list()->itemText(2), "QUORP7 X - 仪器编号 QA0003");
  // The list is wide enough for the longest entry.
  dialog.adjustSize();
  EXPECT_GE(dialog.list()->width(),
            dialog.list()->fontMetrics().horizontalAdvance(dialog.list()->itemText(0)));
}

TEST(SelectDialogTest, OkReturnsTheChosenPosition) {
  WhenShown([](CSelectDialog& dialog) {
    dialog.list()->setCurrentIndex(1);
    Button(dialog, "确定(&O)")->click();
  });
  EXPECT_EQ(CSelectDialog::choose(nullptr, kLoggers), 1);

  WhenShown([](CSelectDialog& dialog) { Button(dialog, "确定(&O)")->click(); });
  EXPECT_EQ(CSelectDialog::choose(nullptr, kLoggers), 2);
}

TEST(SelectDialogTest, CancelReturnsMinusOne) {
  WhenShown([](CSelectDialog& dialog) {
    dialog.list()->setCurrentIndex(0);
    Button(dialog, "取消(&C)")->click();
  });
  EXPECT_EQ(CSelectDialog::choose(nullptr, kLoggers), -1);

  // reject() is also what Escape and the window's close button lead to, so both count as Cancel.
  WhenShown([](CSelectDialog& dialog) { dialog.reject(); });  // Escape, the close button
  EXPECT_EQ(CSelectDialog::choose(nullptr, kLoggers), -1);
}

}  // namespace
}  // namespace quor
