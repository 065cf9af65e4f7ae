#include "app/qt_instrument_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "link/hid/clock.h"
#include "sim/sim_backend.h"
#include "ui/instrument/select_dialog.h"

namespace quor {
namespace {

// Three simulated loggers, listed as discovery lists them.
class QtInstrumentDialogsTest : public testing::Test {
 protected:
  QtInstrumentDialogsTest() : backend_(MakeSimBackend({{1}, {5}, {8}}, clock_)) {}

  // The choice among the three loggers for `options`; a device choice that opens is
  // noted and cancelled.
  int choose(const LoggerOptions& options) {
    QtInstrumentDialogs dialogs(&owner_, options, *backend_, 0);
    asked_ = false;
    QTimer::singleShot(0, [this] {
      if (auto* dialog = qobject_cast<CSelectDialog*>(QApplication::activeModalWidget())) {
        asked_ = true;
        dialog->reject();
      }
    });
    const int chosen = dialogs.chooseDevice(loggers_);
    QApplication::processEvents();
    return chosen;
  }

  ManualClock clock_;
  std::unique_ptr<SimBackend> backend_;
  const std::vector<LoggerEntry> loggers_ = {{"QUORA1", 0}, {"QUORA5", 1}, {"QUORA8", 2}};
  QWidget owner_;
  bool asked_ = false;
};

TEST_F(QtInstrumentDialogsTest, SelectTakesTheLoggerByPositionOrDevicePath) {
  struct Case {
    int select;
    std::string path;
    int chosen;
    bool asked;
  };
  const Case cases[] = {
      {1, "", 1, false},          // --select N
      {-1, "sim:8:2", 2, false},  // --select PATH
      {-1, "sim:5:1", 1, false},
      {-1, "sim:9:7", -1, true},  // no logger at the path: the user chooses
      {3, "", -1, true},          // beyond the loggers found
      {-1, "", -1, true},         // no selection
  };
  for (const Case& c : cases) {
    LoggerOptions options;
    options.select = c.select;
    options.selectPath = c.path;
    EXPECT_EQ(choose(options), c.chosen) << c.select << " " << c.path;
    EXPECT_EQ(asked_, c.asked) << c.select << " " << c.path;
  }
}

}  // namespace
}  // namespace quor
