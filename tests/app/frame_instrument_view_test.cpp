// The instrument side of the frame with simulated loggers and scripted dialogs: connect,
// live reads, parameters, clock, stop, download into the data view, and a logger
// unplugged during the download.
#include "app/frame_instrument_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_ids.h"
#include "app/frame_texts.h"
#include "app/main_frame.h"
#include "app/quor_a1_app.h"
#include "browser/tz_guard.h"
#include "document/record_document.h"
#include "link/hid/clock.h"
#include "link/hid/socket_backend.h"
#include "link/line_server.h"
#include "link/scripted_ui.h"
#include "sim/sim_backend.h"
#include "ui/data_view/data_view.h"
#include "ui/instrument/live_panel_widget.h"
#include "ui/instrument/quor_a1_view.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor {
namespace {

using test::Message;

// Fixture that builds an app, a main frame and an instrument view around one shared ManualClock
// and a SimBackend, so each test can plug in loggers and move time by hand.
class FrameInstrumentViewTest : public testing::Test {
 protected:
  void SetUp() override {
    // Points user-scope native settings at the temporary directory, so each test starts from empty
    // settings and never writes to the real user store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    app_ = std::make_unique<CQuorA1App>();
    app_->loadSettings(dir_.filePath("bin"));
    // The frame, the view and every simulated logger share clock_, so advancing it in a test moves
    // the live-timer checks and the loggers' clocks together.
    frame_ = std::make_unique<CMainFrame>(*app_, *app_->document(), clock_);
    auto backend = std::make_unique<SimBackend>(clock_);
    // Keeps a raw pointer before the backend is moved into the view, so AddLogger can still reach
    // it afterwards.
    backend_ = backend.get();
    // The scripted UI stands in for every dialog. It answers questions, supplies save paths and
    // choices, and records the messages, progress steps and live changes for the assertions.
    instrument_ = new FrameInstrumentView(*frame_, *app_, clock_, std::move(backend), &ui_);
    // Registering the scripted UI as a controller listener is what lets it count live changes and
    // download progress steps.
    instrument_->controller().addListener(ui_);
    frame_->resize(1000, 700);
  }

  // A logger like `quor --simulate TYPE:RECORDS`.
  SimLogger& AddLogger(DeviceType type = 5, int records = 2000) {
    SimLoggerOptions options;
    options.type = type;
    options.records = records;
    // Seeding with the backend's size plus one gives the first logger seed 1 and the second seed
    // 2, so loggers in one test differ but repeat from run to run.
    options.seed = static_cast<uint32_t>(backend_->size() + 1);
    return backend_->add(options);
  }
  // Runs a command as the menu, the toolbar or a button does.
  void Run(int id) { frame_->action(id)->trigger(); }
  // Asserts that the connect succeeded, then clears the recorded messages so later expectations
  // see only what follows.
  void Connect() {
    Run(cmd::kConnect);
    ASSERT_TRUE(instrument_->controller().connected());
    ui_.clear();
  }
  CQuorA1View& View() { return *instrument_->view(); }
  // Collects one column's text from every row of the chosen parameter list, in row order, so it
  // can be compared with Texts.
  QStringList Column(ParamList list, int column) {
    QStringList texts;
    const CMyListCtrl* l = View().paramList(list);
    for (int r = 0; r < l->rowCount(); ++r) texts << l->text(r, column);
    return texts;
  }
  // Builds the expected column by formatting the block for the device type and keeping only the
  // text half of each label/text row.
  static QStringList Texts(const ParamBlock& block, DeviceType type) {
    QStringList texts;
    for (const auto& [label, text] : ParamRows(FormatParamTexts(block, type), type))
      texts << QString::fromStdString(text);
    return texts;
  }
  // Returns an empty array when the file cannot be opened, so a missing file never equals any
  // non-empty content.
  QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Pins the time zone for as long as the fixture lives. As the first member it is constructed
  // before the others and destroyed after them.
  test::TzGuard zone_{"Asia/Shanghai"};
  QTemporaryDir dir_;
  ManualClock clock_;
  std::unique_ptr<CQuorA1App> app_;
  std::unique_ptr<CMainFrame> frame_;
  SimBackend* backend_ = nullptr;
  test::ScriptedUi ui_;
  FrameInstrumentView* instrument_ = nullptr;  // owned by the frame
};

// With no logger attached, the instrument view is the frame's view 0 and only Connect is enabled.
// Connecting then warns once and leaves the link commands off.
TEST_F(FrameInstrumentViewTest, InstrumentViewIsViewZeroAndWaitsForALogger) {
  EXPECT_EQ(frame_->view(kInstrumentView), instrument_->view());
  EXPECT_EQ(frame_->statusText(), "没发现设备");
  EXPECT_TRUE(frame_->action(cmd::kConnect)->isEnabled());
  // Every link command besides Connect needs a connected logger, so all of them start disabled.
  for (int id : {cmd::kDisconnect, cmd::kReadParams, cmd::kSetParams, cmd::kSetClock,
                 cmd::kReceiveData, cmd::kRefresh})
    EXPECT_FALSE(frame_->action(id)->isEnabled()) << id;
  EXPECT_FALSE(View().button(cmd::kStopRecording)->isEnabled());

  Run(cmd::kConnect);  // nothing attached
  // The warning is the only message; no information message follows a failed connect.
  EXPECT_EQ(ui_.messages, (std::vector<Message>{{Message::Warning, "没发现有效设备!"}}));
  EXPECT_FALSE(frame_->action(cmd::kDisconnect)->isEnabled());
}

// A socket logger whose server stopped accepting (suspended, its backlog full): the
// connect gives up after the transaction timeout and says why, and the window goes on.
TEST_F(FrameInstrumentViewTest, ServerThatNeverAcceptsFailsTheConnectWithItsReason) {
  // FullBacklog listens on a socket whose accept queue is full, so a connect to its path cannot
  // complete.
  test::FullBacklog server;
  ASSERT_TRUE(server.full());
  // Replacing frame_ destroys the old frame, and with it the instrument view it owned. backend_ is
  // cleared because no SimBackend remains.
  frame_ = std::make_unique<CMainFrame>(*app_, *app_->document(), clock_);
  backend_ = nullptr;
  instrument_ = new FrameInstrumentView(
      *frame_, *app_, clock_,
      std::make_unique<SocketBackend>(std::vector<std::string>{server.path()}), &ui_);
  instrument_->controller().addListener(ui_);
  Run(cmd::kConnect);
  // The warning joins the no-device text with a line giving the endpoint, prefixed "unix:", and
  // the system's timeout error text.
  EXPECT_EQ(ui_.messages,
            (std::vector<Message>{{Message::Warning, "没发现有效设备!\nunix:" + server.path() +
                                                         ": Connection timed out"}}));
  EXPECT_EQ(frame_->statusText(), "没发现设备");
  EXPECT_TRUE(frame_->action(cmd::kConnect)->isEnabled());
}

// Connecting while the data view is active switches to the instrument view. It enables every link
// command, fills both parameter lists from the logger and stores the device type; disconnecting
// undoes the states.
TEST_F(FrameInstrumentViewTest, ConnectFromTheDataViewShowsTheLoggerInTheInstrumentView) {
  SimLogger& logger = AddLogger();
  // A view's switch command id is kViewFirst plus that view's index.
  frame_->SwitchView(cmd::kViewFirst + kDataView);
  Run(cmd::kConnect);

  EXPECT_EQ(ui_.messages, (std::vector<Message>{{Message::Information, "连接到设备."}}));
  EXPECT_EQ(frame_->activeView(), kInstrumentView);
  // Type 5 is AddLogger's default type, so the status text uses that type's display name.
  const QString name = QString::fromStdString(GetDisplayName(5));
  EXPECT_EQ(frame_->statusText(), name + ":连接<联机>");
  EXPECT_FALSE(frame_->action(cmd::kConnect)->isEnabled());
  for (int id : {cmd::kDisconnect, cmd::kReadParams, cmd::kSetParams, cmd::kSetClock,
                 cmd::kReceiveData, cmd::kRefresh})
    EXPECT_TRUE(frame_->action(id)->isEnabled()) << id;
  EXPECT_TRUE(View().button(cmd::kSetParams)->isEnabled());
  // Column 1 holds the value texts, which must match the logger's current and recording parameter
  // blocks row by row.
  EXPECT_EQ(Column(ParamList::Current, 1), Texts(logger.currentParams(), 5));
  EXPECT_EQ(Column(ParamList::Recording, 1), Texts(logger.recordingParams(), 5));
  EXPECT_EQ(app_->settings().deviceType, 5);

  Run(cmd::kDisconnect);
  EXPECT_EQ(frame_->statusText(), "没发现设备");  // no logger chosen now
  EXPECT_TRUE(frame_->action(cmd::kConnect)->isEnabled());
  EXPECT_FALSE(View().button(cmd::kRefresh)->isEnabled());
}

// With two loggers attached, the scripted UI is asked once to choose between two entries. Choice
// index 1 picks the second logger, whose type is 8.
TEST_F(FrameInstrumentViewTest, SeveralLoggersAreChosenFrom) {
  AddLogger(1);
  AddLogger(8);
  ui_.choice = 1;
  Run(cmd::kConnect);
  ASSERT_EQ(ui_.choices.size(), 1u);
  EXPECT_EQ(ui_.choices[0].size(), 2u);
  EXPECT_EQ(instrument_->controller().deviceType(), 8);
}

TEST_F(FrameInstrumentViewTest, LiveTimerRedrawsThePanelAtTheChosenInterval) {
  AddLogger();
  Connect();
  // The settings check shows that index 1 of the interval list stands for 2 seconds.
  View().intervalList()->setCurrentIndex(1);  // "2s"
  EXPECT_EQ(app_->settings().readParamInterval, 2);
  instrument_->onLiveTimer();  // reads at once after a new interval
  ASSERT_EQ(ui_.liveChanges, 1);
  const QImage before = View().livePanel()->panel().surface();

  // 1500 ms is still inside the 2 s interval, so no read happens. Adding 60,000 ms passes it, and
  // the next tick reads and redraws.
  clock_.advanceMs(1500);
  instrument_->onLiveTimer();
  EXPECT_EQ(ui_.liveChanges, 1);  // within the 2 s
  clock_.advanceMs(60'000);
  instrument_->onLiveTimer();
  EXPECT_EQ(ui_.liveChanges, 2);
  EXPECT_NE(View().livePanel()->panel().surface(), before);  // the logger's clock moved on
}

TEST_F(FrameInstrumentViewTest, ReadParamsButtonFillsBothLists) {
  SimLogger& logger = AddLogger(1, 300);
  Connect();
  // Showing a null block in both lists makes their texts differ from the logger's, which the
  // ASSERT confirms. Matching texts afterwards can then only come from the button's read.
  View().ShowParams(ParamList::Current, nullptr, 1);
  View().ShowParams(ParamList::Recording, nullptr, 1);
  ASSERT_NE(Column(ParamList::Current, 1), Texts(logger.currentParams(), 1));

  QTest::mouseClick(View().button(cmd::kReadParams), Qt::LeftButton);
  EXPECT_EQ(Column(ParamList::Current, 1), Texts(logger.currentParams(), 1));
  EXPECT_EQ(Column(ParamList::Recording, 1), Texts(logger.recordingParams(), 1));
  // A successful read shows no message at all.
  EXPECT_TRUE(ui_.messages.empty());
}

// Setting the clock is refused while the logger records. Stopping, after a yes answer, allows it,
// and a second stop warns that nothing is recording.
TEST_F(FrameInstrumentViewTest, ClockIsRefusedWhileRecordingAndSetAfterStop) {
  SimLogger& logger = AddLogger();
  Connect();
  QTest::mouseClick(View().button(cmd::kSetClock), Qt::LeftButton);
  EXPECT_EQ(ui_.messages,
            (std::vector<Message>{{Message::Warning, "仪器正在做采样记录工作,不能更新时钟!"}}));

  ui_.clear();
  // The single true answers the stop-recording question.
  ui_.answers = {true};
  QTest::mouseClick(View().button(cmd::kStopRecording), Qt::LeftButton);
  EXPECT_EQ(ui_.messages, (std::vector<Message>{{Message::Question, "要停止记录数据吗?"}}));
  EXPECT_FALSE(logger.isRecording());

  ui_.clear();
  QTest::mouseClick(View().button(cmd::kSetClock), Qt::LeftButton);
  EXPECT_EQ(ui_.messages, (std::vector<Message>{{Message::Information, "校正仪器时钟OK."}}));
  ui_.clear();
  QTest::mouseClick(View().button(cmd::kStopRecording), Qt::LeftButton);
  EXPECT_EQ(ui_.messages,
            (std::vector<Message>{{Message::Warning, "没有进行记录数据,不需要停止!"}}));
}

// The button asks first, then only arms the download. One download-timer tick transfers all 2000
// records, saves them to the scripted path and opens them in the data view.
TEST_F(FrameInstrumentViewTest, DownloadIsSavedAndShownInTheDataView) {
  AddLogger(5, 2000);
  Connect();
  const QString path = dir_.filePath("field.QuorRec");
  // encodeName gives the path in the local 8-bit file-name encoding that the scripted save dialog
  // hands back.
  ui_.savePath = QFile::encodeName(path).toStdString();

  QTest::mouseClick(View().button(cmd::kReceiveData), Qt::LeftButton);
  EXPECT_EQ(ui_.messages, (std::vector<Message>{{Message::Question, "确定要下载数据吗?"}}));
  ASSERT_TRUE(instrument_->downloadWaiting());
  instrument_->onDownloadTimer();

  EXPECT_FALSE(instrument_->downloadWaiting());
  // The progress total is the record count, and the last step text reads 100%(2000/2000).
  EXPECT_EQ(ui_.progressTotal, 2000);
  EXPECT_EQ(ui_.steps.back(), "100%(2000/2000)");
  EXPECT_EQ(ui_.finishes, 1);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(frame_->activeView(), kDataView);
  auto* data = dynamic_cast<CDataView*>(frame_->view(kDataView));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->dataList()->model()->rowCount(), 2000);
  EXPECT_TRUE(frame_->action(cmd::kExport)->isEnabled());
  // The saved path becomes the last record file in settings and the newest recent file, and its
  // base name appears in the window title.
  EXPECT_EQ(app_->settings().datRecFile, path);
  ASSERT_FALSE(frame_->recentFiles().paths().empty());
  EXPECT_EQ(frame_->recentFiles().paths().front(), path.toStdString());
  EXPECT_TRUE(frame_->windowTitle().startsWith("记录查询[field]"));
}

// Unplugging the logger partway through fails the download with one warning. No save dialog opens,
// the existing file keeps its bytes, the instrument view stays active and Export stays off.
TEST_F(FrameInstrumentViewTest, UnplugDuringTheDownloadLeavesTheOldFileAlone) {
  SimLogger& logger = AddLogger(5, 2000);
  Connect();
  const QString path = dir_.filePath("field.QuorRec");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier recording");
  }
  ui_.savePath = QFile::encodeName(path).toStdString();
  // The step hook runs at each progress step, so the unplug lands in the middle of the transfer.
  ui_.onStep = [&logger](int step) {
    if (step == 3) logger.unplug();
  };
  // Triggering the action directly must arm the download just as the button does.
  Run(cmd::kReceiveData);
  ASSERT_TRUE(instrument_->downloadWaiting());
  instrument_->onDownloadTimer();

  EXPECT_EQ(ui_.texts(Message::Warning), (std::vector<std::string>{"下载出错!"}));
  // initialPaths records each save dialog's starting path, so an empty list means no save dialog
  // was shown.
  EXPECT_TRUE(ui_.initialPaths.empty());  // no save dialog
  EXPECT_EQ(FileBytes(path), QByteArray("an earlier recording"));
  EXPECT_EQ(frame_->activeView(), kInstrumentView);
  EXPECT_FALSE(frame_->action(cmd::kExport)->isEnabled());

  // The removal, once noticed, closes the link; the logger stays chosen.
  instrument_->onLiveTimer();
  // The controller still reports connected, because the logger stays chosen, but commOk is false.
  // That is why commands needing the link, such as Set Params, are disabled.
  EXPECT_TRUE(instrument_->controller().connected());
  EXPECT_FALSE(instrument_->controller().commOk());
  EXPECT_FALSE(frame_->action(cmd::kSetParams)->isEnabled());
}

}  // namespace
}  // namespace quor
