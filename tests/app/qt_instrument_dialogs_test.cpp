#include "app/qt_instrument_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "link/hid/clock.h"
#include "link/protocol/logger_link.h"
#include "sim/sim_backend.h"
#include "ui/instrument/select_dialog.h"

namespace quor {
namespace {

// Three simulated loggers, listed as discovery lists them.
class QtInstrumentDialogsTest : public testing::Test {
 protected:
  QtInstrumentDialogsTest() : backend_(MakeSimBackend({{1}, {5}, {8}}, clock_)) {}

  // The choice among `loggers` for `options`; a device choice that opens (after the
  // progress window of reading the loggers) is noted with its list and cancelled.
  int choose(const LoggerOptions& options, const std::vector<LoggerEntry>& loggers) {
    QtInstrumentDialogs dialogs(&owner_, options, *backend_, clock_, 0);
    shown_.clear();
    asked_ = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<CSelectDialog*>(QApplication::activeModalWidget())) {
        asked_ = true;
        for (int i = 0; i < dialog->list()->count(); ++i) shown_ << dialog->list()->itemText(i);
        dialog->reject();
      }
    });
    watch.start(5);
    const int chosen = dialogs.chooseDevice(loggers);
    QApplication::processEvents();
    return chosen;
  }

  ManualClock clock_;
  std::unique_ptr<SimBackend> backend_;
  const std::vector<LoggerEntry> loggers_ = {{"QUORA1", 0}, {"QUORA5", 1}, {"QUORA8", 2}};
  QWidget owner_;
  bool asked_ = false;
  QStringList shown_;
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
    EXPECT_EQ(choose(options, loggers_), c.chosen) << c.select << " " << c.path;
    EXPECT_EQ(asked_, c.asked) << c.select << " " << c.path;
  }
}

TEST_F(QtInstrumentDialogsTest, TheChoiceNamesEachLoggersNumberAndMeasurement) {
  backend_->logger(1).failNextTransfers(1000);  // does not answer
  LoggerLink link(*backend_, clock_, 0);
  link.EnumerateLoggers();
  EXPECT_EQ(choose(LoggerOptions{}, link.loggers()), -1);
  EXPECT_EQ(shown_,
            (QStringList{"QUORA1 DATA LOGGER - 仪器编号 QA0001 - 仓库1", "QUORA4 DATA LOGGER",
                         "QUORG5 DATA LOGGER - 仪器编号 QA0003 - 仓库3"}));
}

}  // namespace
}  // namespace quor
