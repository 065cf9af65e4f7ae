// The print choice dialog: captions, the choice it starts with, and what OK and
// cancel hand back.
#include "ui/print/sel_print_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace quor {
namespace {

// Once the modal dialog runs: `act` on it.
void WhenShown(const std::function<void(CSelPrintDlg&)>& act) {
  // The zero-delay timer fires only once the event loop runs, and that happens inside the modal
  // loop that choose starts, so the dialog already exists. This is why each test calls WhenShown
  // before choose.
  QTimer::singleShot(0, [act] {
    // The cast gives null for any modal widget that is not this dialog. ASSERT_NE then returns
    // only from this lambda, not from the test.
    auto* dialog = qobject_cast<CSelPrintDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

// Matches the caption exactly, mnemonic ampersand included, and returns the first match, or null
// when no button has that text.
QPushButton* Button(QDialog& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// With the Print purpose and a default selection, the dialog starts on the report, with the
// summary box checked and the as-shown box clear.
TEST(SelPrintDlg, CaptionsAndInitialChoice) {
  CSelPrintDlg print(PrintSelection{}, CSelPrintDlg::Purpose::Print);
  EXPECT_EQ(print.windowTitle(), QStringLiteral("选择打印项"));
  EXPECT_TRUE(print.reportButton()->isChecked());
  EXPECT_FALSE(print.chartButton()->isChecked());
  EXPECT_EQ(print.chartButton()->text(), QStringLiteral("曲线图(&T)"));
  EXPECT_EQ(print.reportButton()->text(), QStringLiteral("数据报表(&R)"));
  EXPECT_EQ(print.choice(), PrintChoice::Report);
  // Summary pages in front and the chart of the whole range at first.
  EXPECT_EQ(print.summaryCheck()->text(), QStringLiteral("摘要页"));
  EXPECT_TRUE(print.summaryCheck()->isChecked());
  EXPECT_EQ(print.asShownCheck()->text(), QStringLiteral("曲线图按屏幕显示"));
  EXPECT_FALSE(print.asShownCheck()->isChecked());

  // For Preview, the choice and both check boxes come from the selection passed in, in the order
  // chart, summary off, as shown on.
  CSelPrintDlg preview(PrintSelection{PrintChoice::Chart, false, true},
                       CSelPrintDlg::Purpose::Preview);
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("选择打印预览项(曲线或记录)"));
  EXPECT_TRUE(preview.chartButton()->isChecked());
  EXPECT_EQ(preview.choice(), PrintChoice::Chart);
  EXPECT_FALSE(preview.summaryCheck()->isChecked());
  EXPECT_TRUE(preview.asShownCheck()->isChecked());
}

TEST(SelPrintDlg, OkHandsBackTheChoiceCancelNothing) {
  WhenShown([](CSelPrintDlg& dialog) {
    // Clicking the summary box turns it off from its default of on, so the expected selection is
    // Chart, false, false.
    QTest::mouseClick(dialog.chartButton(), Qt::LeftButton);
    dialog.summaryCheck()->click();
    Button(dialog, QStringLiteral("确定(&O)"))->click();
  });
  // choose blocks until the timer's clicks close the dialog.
  EXPECT_EQ(CSelPrintDlg::choose(nullptr, PrintSelection{}, CSelPrintDlg::Purpose::Print),
            (PrintSelection{PrintChoice::Chart, false, false}));

  // Cancel gives std::nullopt even though the choice was changed first.
  WhenShown([](CSelPrintDlg& dialog) {
    dialog.reportButton()->click();
    Button(dialog, QStringLiteral("取消(&C)"))->click();
  });
  EXPECT_EQ(CSelPrintDlg::choose(nullptr, PrintSelection{PrintChoice::Chart},
                                 CSelPrintDlg::Purpose::Preview),
            std::nullopt);
}

}  // namespace
}  // namespace quor
