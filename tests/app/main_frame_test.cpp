#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QUrl>
#include <QMimeData>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include "app/command_ids.h"
#include "app/command_target.h"
#include "app/frame_document.h"
#include "app/quor_a1_app.h"
#include "app/visual_style.h"
#include "link/clock.h"
#include "message_box_answer.h"
#include "model/record_set.h"
#include "sim/record_generator.h"

namespace quor {
namespace {

using test::AnswerNextBox;

// Opens every path but those marked as failing.
class FakeDocument final : public FrameDocument {
 public:
  bool open(const std::string& path, std::string& reason) override {
    opened.push_back(path);
    if (failing.contains(path)) {
      reason = "Permission denied";
      return false;
    }
    path_ = path;
    has_ = true;
    return true;
  }
  const std::string& path() const override { return path_; }
  bool hasRecordSet() const override { return has_; }

  std::vector<std::string> opened;
  QSet<std::string> failing;

 private:
  std::string path_;
  bool has_ = false;
};

// A view that takes the export command while a flag is set.
class ExportingView final : public QWidget, public CommandTarget {
 public:
  std::optional<bool> commandEnabled(int id) const override {
    if (id == cmd::kExport) return canExport;
    return std::nullopt;
  }
  void runCommand(int id) override { ran.push_back(id); }

  bool canExport = false;
  std::vector<int> ran;
};

class MainFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    StartApp();
  }
  void StartApp() {
    frame_.reset();
    app_ = std::make_unique<CQuorA1App>();
    app_->LoadSettings(dir_.filePath("bin"));
    frame_ = std::make_unique<CMainFrame>(*app_, document_, clock_);
  }
  QString Title() const { return frame_->windowTitle(); }
  bool Enabled(int id) const { return frame_->action(id)->isEnabled(); }

  QTemporaryDir dir_;
  FakeDocument document_;
  ManualClock clock_;
  std::unique_ptr<CQuorA1App> app_;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(MainFrameTest, StartsWithTheDefaultsWhenNothingIsStored) {
  EXPECT_EQ(frame_->size(), QSize(1000, 700));
  EXPECT_EQ(app_->settings().deviceType, 6);
  EXPECT_EQ(app_->settings().readParamInterval, 1);
  EXPECT_EQ(frame_->activeView(), 0);
  EXPECT_EQ(frame_->captionText(), "仪器通讯  ");
  EXPECT_EQ(Title(), "仪器通讯 - Quor软件");
  EXPECT_EQ(frame_->statusText(), "没发现设备");
  EXPECT_TRUE(frame_->action(215)->isChecked());
  EXPECT_EQ(app_->store().value("Quor软件/Workspace/ApplicationLook").toInt(), 215);
  EXPECT_EQ(app_->dataFolder(), QDir(dir_.filePath("bin")).filePath("DAT"));
}

TEST_F(MainFrameTest, SwitchesViewsAndIgnoresTheShownViewsShortcut) {
  frame_->show();
  frame_->action(313)->trigger();
  EXPECT_EQ(frame_->activeView(), 1);
  EXPECT_TRUE(frame_->view(1)->isVisible());
  EXPECT_FALSE(frame_->view(0)->isVisible());
  EXPECT_EQ(frame_->captionText(), "记录查询  ");
  EXPECT_TRUE(frame_->action(313)->isChecked());

  frame_->action(313)->trigger();
  EXPECT_EQ(frame_->activeView(), 1);
  EXPECT_TRUE(frame_->action(313)->isChecked());
  EXPECT_TRUE(frame_->view(1)->isVisible());

  frame_->SwitchView(314);
  EXPECT_EQ(frame_->activeView(), 2);
  EXPECT_EQ(Title(), "操作说明 - Quor软件");
  frame_->SwitchView(315);
  EXPECT_EQ(frame_->activeView(), 2);
}

TEST_F(MainFrameTest, CaptionFollowsTheShownViewsWindowText) {
  frame_->SwitchView(313);
  frame_->view(1)->setWindowTitle("QuorA4Meter 总记录数:10");
  EXPECT_EQ(frame_->captionText(), "记录查询  QuorA4Meter 总记录数:10");
  frame_->view(0)->setWindowTitle("hidden");  // not shown: no effect
  EXPECT_EQ(frame_->captionText(), "记录查询  QuorA4Meter 总记录数:10");
}

TEST_F(MainFrameTest, OpeningFromTheInstrumentViewShowsTheDataView) {
  ASSERT_TRUE(frame_->OpenRecordFile("/d/log 1.QuorRec"));
  EXPECT_EQ(frame_->activeView(), 1);
  EXPECT_EQ(Title(), "记录查询[log 1] - Quor软件");
  EXPECT_EQ(app_->settings().datRecFile, "/d/log 1.QuorRec");
}

TEST_F(MainFrameTest, OpeningKeepsTheHelpView) {
  frame_->SwitchView(314);
  ASSERT_TRUE(frame_->OpenRecordFile("/d/log 1.QuorRec"));
  EXPECT_EQ(frame_->activeView(), 2);
  EXPECT_EQ(Title(), "操作说明 - Quor软件");
}

TEST_F(MainFrameTest, FailedOpenWarnsWithTheReasonAndChangesNothing) {
  ASSERT_TRUE(frame_->OpenRecordFile("/d/good.QuorRec"));
  frame_->SwitchView(312);
  document_.failing.insert("/d/bad.QuorRec");
  auto box = AnswerNextBox(QMessageBox::Ok);
  EXPECT_FALSE(frame_->OpenRecordFile("/d/bad.QuorRec"));
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(box->title, "Quor软件");
  EXPECT_EQ(box->text, "文件:/d/bad.QuorRec\n不能打开!");
  EXPECT_EQ(box->reason, "Permission denied");
  EXPECT_EQ(box->icon, QMessageBox::Warning);
  EXPECT_EQ(frame_->activeView(), 0);
  EXPECT_EQ(app_->settings().datRecFile, "/d/good.QuorRec");
}

TEST_F(MainFrameTest, RecentEntryThatFailsLeavesTheList) {
  ASSERT_TRUE(frame_->OpenAndRemember("/d/a.QuorRec"));
  ASSERT_TRUE(frame_->OpenAndRemember("/d/b.QuorRec"));
  EXPECT_EQ(frame_->recentFiles().paths(), (QStringList{"/d/b.QuorRec", "/d/a.QuorRec"}));
  EXPECT_TRUE(frame_->action(57617)->isVisible());

  frame_->action(57617)->trigger();  // a opens again and moves to the front
  EXPECT_EQ(frame_->recentFiles().paths(), (QStringList{"/d/a.QuorRec", "/d/b.QuorRec"}));

  document_.failing.insert("/d/b.QuorRec");
  auto box = AnswerNextBox(QMessageBox::Ok);
  frame_->action(57617)->trigger();
  EXPECT_TRUE(box->seen);
  EXPECT_EQ(frame_->recentFiles().paths(), QStringList{"/d/a.QuorRec"});
  EXPECT_FALSE(frame_->action(57617)->isVisible());
}

TEST_F(MainFrameTest, DroppedFilesOpen) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/d/dropped.QuorRec")});
  frame_->show();
  QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame_.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame_.get(), &drop);
  EXPECT_EQ(document_.opened, std::vector<std::string>{"/d/dropped.QuorRec"});
  EXPECT_EQ(frame_->activeView(), 1);
  EXPECT_EQ(frame_->recentFiles().paths(), QStringList{"/d/dropped.QuorRec"});
}

TEST_F(MainFrameTest, CommandsGoToTheShownViewThenTheFrame) {
  EXPECT_TRUE(Enabled(cmd::kFileOpen));
  for (int id : {cmd::kExport, cmd::kCopyChart, cmd::kFilePrint, cmd::kFilePrintPreview,
                 cmd::kConnect, cmd::kSetParams, cmd::kRefresh}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  auto* view = new ExportingView;
  frame_->setView(1, view);
  frame_->SwitchView(313);
  EXPECT_FALSE(Enabled(cmd::kExport));
  view->canExport = true;
  frame_->updateCommandStates();
  EXPECT_TRUE(Enabled(cmd::kExport));
  frame_->action(cmd::kExport)->trigger();
  EXPECT_EQ(view->ran, std::vector<int>{cmd::kExport});
  frame_->SwitchView(312);
  EXPECT_FALSE(Enabled(cmd::kExport));
}

TEST_F(MainFrameTest, AddedTargetsTakeWhatTheFrameLeaves) {
  ExportingView instrument;  // stands for the instrument commands
  frame_->addCommandTarget(&instrument);
  EXPECT_FALSE(Enabled(cmd::kExport));
  instrument.canExport = true;
  frame_->updateCommandStates();
  EXPECT_TRUE(Enabled(cmd::kExport));
  frame_->action(cmd::kExport)->trigger();
  EXPECT_EQ(instrument.ran, std::vector<int>{cmd::kExport});
}

TEST_F(MainFrameTest, StatusTextFollowsTheLink) {
  frame_->setInstrumentStatus({true, false, 8, 0});
  EXPECT_EQ(frame_->statusText(), QString::fromStdString(GetDisplayName(8)) + ":连接<未联机>");
  frame_->setInstrumentStatus({false, false, 8, 0});
  EXPECT_EQ(frame_->statusText(), QString::fromStdString(GetDisplayName(8)) + ":断开");
}

TEST_F(MainFrameTest, StatusImageBlinksByTheInjectedClock) {
  frame_->BlinkStatusImage();
  EXPECT_EQ(frame_->statusImage(), 8);  // no logger
  frame_->setInstrumentStatus({true, true, 5, 0});
  struct Step {
    int advance;
    int image;
  };
  for (const Step& s : {Step{0, 1}, Step{499, 1}, Step{1, 7}, Step{299, 7}, Step{1, 1}}) {
    clock_.advanceMs(s.advance);
    frame_->BlinkStatusImage();
    EXPECT_EQ(frame_->statusImage(), s.image) << clock_.elapsedMs();
  }
  frame_->setInstrumentStatus({true, false, 5, 0});
  frame_->BlinkStatusImage();
  EXPECT_EQ(frame_->statusImage(), 7);
  app_->enAutoReadParam = false;
  frame_->setInstrumentStatus({false, false, 5, -1});
  frame_->BlinkStatusImage();
  EXPECT_EQ(frame_->statusImage(), 7);
}

TEST_F(MainFrameTest, CloseAsksAndCancelKeepsRunning) {
  frame_->show();
  frame_->resize(900, 650);
  auto cancel = AnswerNextBox(QMessageBox::Cancel);
  EXPECT_FALSE(frame_->close());
  ASSERT_TRUE(cancel->seen);
  EXPECT_EQ(cancel->text, "确定退出吗?");
  EXPECT_EQ(cancel->icon, QMessageBox::Question);
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_EQ(app_->settings().cx, 1000);

  auto ok = AnswerNextBox(QMessageBox::Ok);
  EXPECT_TRUE(frame_->close());
  EXPECT_TRUE(ok->seen);
  EXPECT_FALSE(frame_->isVisible());
  app_->ExitInstance();
  EXPECT_EQ(app_->store().value("Quor软件/WINSIZE/Cx").toInt(), 900);
  EXPECT_EQ(app_->store().value("Quor软件/WINSIZE/Cy").toInt(), 650);
}

TEST_F(MainFrameTest, WorkspaceKeepsRecentFilesAndToolbarAcrossRuns) {
  frame_->OpenAndRemember("/d/a.QuorRec");
  frame_->setToolbarLayout({cmd::kAppAbout, cmd::kSeparator, cmd::kFileOpen});
  frame_->action(cmd::kViewCaptionBar)->trigger();
  auto ok = AnswerNextBox(QMessageBox::Ok);
  ASSERT_TRUE(frame_->close());
  app_->ExitInstance();
  StartApp();
  EXPECT_EQ(frame_->recentFiles().paths(), QStringList{"/d/a.QuorRec"});
  EXPECT_EQ(frame_->toolbarLayout(), (ToolbarLayout{cmd::kAppAbout, cmd::kSeparator, cmd::kFileOpen}));
  EXPECT_FALSE(frame_->action(cmd::kViewCaptionBar)->isChecked());
}

TEST_F(MainFrameTest, VisualStylesAreMarkedAndWritten) {
  frame_->action(216)->trigger();
  EXPECT_TRUE(frame_->action(216)->isChecked());
  EXPECT_FALSE(frame_->action(215)->isChecked());
  EXPECT_EQ(app_->settings().applicationLook, 216);
  EXPECT_EQ(app_->store().value("Quor软件/Workspace/ApplicationLook").toInt(), 216);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), LookPalette(216).color(QPalette::Window));
}

TEST(VisualStyleTest, NineStylesLookDifferent) {
  QSet<QRgb> windows;
  for (int look = 210; look <= 218; ++look) windows.insert(LookPalette(look).color(QPalette::Window).rgb());
  EXPECT_EQ(windows.size(), 9);
  EXPECT_EQ(LookPalette(300).color(QPalette::Window), LookPalette(215).color(QPalette::Window));
}

TEST(QuorA1AppTest, RecordFileOnTheCommandLineOpensAfterTheFrameIsShown) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  GeneratorOptions options;
  options.type = 4;
  options.records = 50;
  RecordSet set = GenerateRecordSet(options);
  const QString path = dir.filePath("log 1.QuorRec");
  ASSERT_TRUE(SaveRecordFile(path.toStdString(), set, 4));

  CQuorA1App app;
  app.InitInstance(dir.filePath("bin"), path);
  CMainFrame* frame = app.mainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->activeView(), 1);
  EXPECT_EQ(frame->windowTitle(), "记录查询[log 1] - Quor软件");
  EXPECT_EQ(frame->recentFiles().paths(), QStringList{path});
  auto ok = test::AnswerNextBox(QMessageBox::Ok);
  frame->close();
}

}  // namespace
}  // namespace quor
