/*
 * Drives the main window, CMainFrame, through its public calls and checks the title, caption,
 * status bar, enabled and checked actions, and what ends up in the settings store. The fixture
 * points QSettings at a temporary folder, builds a CQuorA1App and loads its settings, then builds
 * the frame on the app's document and a manual clock. StartApp rebuilds both objects, so a later
 * run reads what an earlier one stored. Cases that check persistence must close the frame,
 * answering its quit question through AnswerNextBox, and call ExitInstance before they read the
 * store or restart. Record files come from the generator and are saved in the same temporary
 * folder.
 */
#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/command_target.h"
#include "app/frame_texts.h"
#include "app/quor_a1_app.h"
#include "app/visual_style.h"
#include "document/record_document.h"
#include "link/hid/clock.h"
#include "link/instrument/instrument_commands.h"
#include "message_box_answer.h"
#include "model/record_set.h"
#include "sim/record_generator.h"
#include "ui/chart/trend_wave.h"
#include "ui/data_view/data_view.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor {
namespace {

using test::AnswerNextBox;

// A view that takes the export command while a flag is set.
class ExportingView final : public QWidget, public CommandTarget {
 public:
  // Answers only the export command, taking the answer from canExport. Returning nullopt for every
  // other id leaves those commands to whoever is asked next; AddedTargetsTakeWhatTheFrameLeaves
  // relies on this.
  std::optional<bool> commandEnabled(int id) const override {
    if (id == cmd::kExport) return canExport;
    return std::nullopt;
  }
  // Records each id it is asked to run, so a case can check that a triggered action reached this
  // target exactly once.
  void runCommand(int id) override { ran.push_back(id); }

  bool canExport = false;
  std::vector<int> ran;
};

class MainFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    // Native-format user-scope settings go inside the temporary folder, so each case starts with
    // nothing stored and leaves nothing behind.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    StartApp();
  }
  void StartApp() {
    // The old frame goes first because it holds references to the app and document that the next
    // line replaces; in the other order it would briefly refer to a destroyed app.
    frame_.reset();
    app_ = std::make_unique<CQuorA1App>();
    // Settings load against the bin subfolder of the temporary folder. The data folder is derived
    // from it as bin/DAT, as StartsWithTheDefaultsWhenNothingIsStored checks.
    app_->loadSettings(dir_.filePath("bin"));
    frame_ = std::make_unique<CMainFrame>(*app_, *app_->document(), clock_);
  }
  QString Title() const { return frame_->windowTitle(); }
  // A record file of 20 made-up records of device type 1 in the test folder; `name` is
  // bytes, which need not be UTF-8.
  std::string RecordFile(const std::string& name) {
    GeneratorOptions options;
    options.records = 20;
    RecordSet set = GenerateRecordSet(options);
    // The name is appended to the folder's encoded bytes without conversion, so names in any
    // encoding reach the file system as given.
    const std::string path = QFile::encodeName(dir_.path()).toStdString() + "/" + name;
    // Device type 1 is written here; the short-file case sizes its cut with GetRecordSize(1)
    // because of it.
    EXPECT_TRUE(SaveRecordFile(path, set, 1));
    return path;
  }
  RecordDocument& Document() { return *app_->document(); }
  const std::string& DocumentPath() { return Document().path(); }
  // Reads the frame's own action for the id, whose enabled state the frame computes from its
  // command targets.
  bool Enabled(int id) const { return frame_->action(id)->isEnabled(); }

  QTemporaryDir dir_;
  ManualClock clock_;
  std::unique_ptr<CQuorA1App> app_;
  std::unique_ptr<CMainFrame> frame_;
};

// Opening a file shows the data view with one row per record and puts the view's window text into
// the caption. It also puts the file's base name into the title and enables the data view's
// commands.
TEST_F(MainFrameTest, DataViewShowsTheOpenedRecordFileAndTakesItsCommands) {
  auto* view = dynamic_cast<CDataView*>(frame_->view(kDataView));
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Enabled(cmd::kExport));
  // The name contains a space; the title shows it without folder or extension, as "log 1".
  ASSERT_TRUE(frame_->OpenRecordFile(RecordFile("log 1.QuorRec")));
  EXPECT_EQ(frame_->activeView(), kDataView);
  EXPECT_EQ(view->dataList()->model()->rowCount(), 20);
  EXPECT_TRUE(frame_->captionText().startsWith("记录查询  " + view->windowText()));
  EXPECT_TRUE(Title().startsWith("记录查询[log 1]"));
  EXPECT_TRUE(Enabled(cmd::kExport));
  EXPECT_TRUE(Enabled(cmd::kCopyChart));
  // The arrangement is kept as TrendPos.
  view->form().sideBySide->click();
  // Side by side is stored as 0.
  EXPECT_EQ(app_->settings().trendPos, 0);
  // Away from the data view its commands are off.
  frame_->SwitchView(cmd::kViewFirst + kHelpView);
  EXPECT_FALSE(Enabled(cmd::kExport));
}

// The View menu's checks "统计" and "白底" act on the data view (and on nothing else,
// such as the instrument's commands) and are kept across runs.
TEST_F(MainFrameTest, ViewMenuShowsTheStatisticsAndTheWhitePlot) {
  auto* view = dynamic_cast<CDataView*>(frame_->view(kDataView));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(frame_->OpenRecordFile(RecordFile("log 1.QuorRec")));
  // The statistics check has its own id, apart from the instrument's stop-recording command, so
  // toggling it cannot reach that command.
  EXPECT_NE(cmd::kViewStats, cmd::kStopRecording);
  EXPECT_FALSE(view->statsShown());
  EXPECT_FALSE(view->whitePlot());
  // A red channel of 0 marks the dark plot background; white has 255 in every channel, as checked
  // after the toggle.
  EXPECT_EQ(qRed(view->model().chart().plotBackground()), 0);
  ASSERT_TRUE(Enabled(cmd::kViewStats));
  ASSERT_TRUE(Enabled(cmd::kViewWhitePlot));
  frame_->action(cmd::kViewStats)->trigger();
  frame_->action(cmd::kViewWhitePlot)->trigger();
  EXPECT_TRUE(view->statsShown());
  EXPECT_TRUE(frame_->action(cmd::kViewStats)->isChecked());
  EXPECT_TRUE(view->whitePlot());
  EXPECT_TRUE(frame_->action(cmd::kViewWhitePlot)->isChecked());
  EXPECT_EQ(view->model().chart().plotBackground(), qRgb(255, 255, 255));

  auto ok = AnswerNextBox(QMessageBox::Ok);
  ASSERT_TRUE(frame_->close());
  // The store is read only after ExitInstance, and at that point WhitePlot must be stored as 1.
  app_->ExitInstance();
  EXPECT_EQ(app_->store().value("Quor软件/TREND/WhitePlot").toInt(), 1);
  // The rebuilt frame takes both checks from the store, even though no file is open.
  StartApp();
  view = dynamic_cast<CDataView*>(frame_->view(kDataView));
  EXPECT_TRUE(view->whitePlot());
  EXPECT_TRUE(view->statsShown());
  EXPECT_TRUE(frame_->action(cmd::kViewWhitePlot)->isChecked());
  // Shows the data view before toggling, because the data view's commands are off while another
  // view is shown.
  frame_->SwitchView(cmd::kViewFirst + kDataView);
  frame_->action(cmd::kViewWhitePlot)->trigger();
  EXPECT_FALSE(view->whitePlot());
  EXPECT_EQ(qRed(view->model().chart().plotBackground()), 0);
}

// The first frame does not show the data view: it is made when first shown, and the
// commands that depend on it answer without it.
TEST_F(MainFrameTest, DataViewIsMadeWhenFirstShown) {
  // Runs once with both settings off and once with them on, showing that the checks follow the
  // stored settings and not a fixed default.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    app_->settings().showStats = on;
    app_->settings().whitePlot = on;
    // A fresh frame on the same app replaces the fixture's frame, so it reads the two settings
    // just changed.
    frame_ = std::make_unique<CMainFrame>(*app_, *app_->document(), clock_);
    // No CDataView child exists until the data view is first shown.
    EXPECT_EQ(frame_->findChild<CDataView*>(), nullptr);
    EXPECT_EQ(frame_->action(cmd::kViewStats)->isChecked(), on);
    EXPECT_EQ(frame_->action(cmd::kViewWhitePlot)->isChecked(), on);
    // Export, print, print preview and PDF export stay off while there is no data view to handle
    // them.
    for (int id : {cmd::kExport, cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kFileExportPdf})
      EXPECT_FALSE(Enabled(id)) << id;
    // A file opened while the help view is shown waits for the data view.
    frame_->SwitchView(cmd::kViewFirst + kHelpView);
    // The open succeeds although no data view exists yet; the records are held until the view is
    // made.
    ASSERT_TRUE(frame_->OpenRecordFile(RecordFile("log 1.QuorRec")));
    EXPECT_EQ(frame_->findChild<CDataView*>(), nullptr);
    EXPECT_FALSE(Enabled(cmd::kFilePrint));

    // Showing the data view creates it, fills it with the 20 held records and applies the stored
    // statistics setting.
    frame_->SwitchView(cmd::kViewFirst + kDataView);
    auto* view = frame_->findChild<CDataView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame_->view(kDataView), view);
    EXPECT_EQ(view->dataList()->model()->rowCount(), 20);
    EXPECT_EQ(view->statsShown(), on);
    EXPECT_TRUE(frame_->captionText().startsWith("记录查询  " + view->windowText()));
    EXPECT_TRUE(Enabled(cmd::kExport));
    EXPECT_TRUE(Enabled(cmd::kFilePrint));
    // The View menu's check follows the pane from now on.
    view->setStatsShown(!on);
    EXPECT_EQ(frame_->action(cmd::kViewStats)->isChecked(), !on);
  }
}

// With nothing stored, the frame is 1000 by 700, the device type is 6, the read interval is 1 and
// view 0 (the instrument view) is shown. Look 215 is checked and is already written to the store
// right after construction.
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

// Actions 312 to 314 switch among views 0 to 2; 313 gives view 1 and 314 gives view 2. Triggering
// the shown view's action again keeps that view shown and checked, and 315 leaves view 2 in place.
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

  // SwitchView takes the same ids as the view actions.
  frame_->SwitchView(314);
  EXPECT_EQ(frame_->activeView(), 2);
  EXPECT_EQ(Title(), "操作说明 - Quor软件");
  frame_->SwitchView(315);
  EXPECT_EQ(frame_->activeView(), 2);
}

// Each shortcut button is named "Shortcut" plus its command id and switches to view id − 312. This
// holds whether an accessibility tool toggles it, the user clicks it or the user presses space on
// it.
TEST_F(MainFrameTest, ShortcutButtonsSwitchViewsHoweverTheyAreMarked) {
  frame_->show();
  // An accessibility tool toggles a button; a user clicks one or presses space on it.
  const auto toggle = [](QToolButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  const auto click = [](QToolButton* button) { button->click(); };
  const auto space = [](QToolButton* button) { QTest::keyClick(button, Qt::Key_Space); };
  struct Case {
    int id;
    std::function<void(QToolButton*)> mark;
  };
  // The sequence ends with 314 three times in a row, so toggling or clicking an already-checked
  // button must not uncheck it.
  for (const Case& c : {Case{313, toggle}, Case{314, click}, Case{312, space}, Case{314, toggle},
                        Case{314, toggle}, Case{314, click}}) {
    auto* button = frame_->findChild<QToolButton*>(QStringLiteral("Shortcut%1").arg(c.id));
    ASSERT_NE(button, nullptr);
    c.mark(button);
    // The view shown stays shown and marked when its own button is pressed again.
    EXPECT_EQ(frame_->activeView(), c.id - 312);
    EXPECT_TRUE(frame_->view(c.id - 312)->isVisible());
    // After each step exactly one of the three buttons, and the matching one of the three actions,
    // is checked.
    for (int id = 312; id <= 314; ++id) {
      EXPECT_EQ(frame_->findChild<QToolButton*>(QStringLiteral("Shortcut%1").arg(id))->isChecked(),
                id == c.id)
          << id;
      EXPECT_EQ(frame_->action(id)->isChecked(), id == c.id) << id;
    }
  }
}

TEST_F(MainFrameTest, F1ShowsTheHelpView) {
  frame_->show();
  frame_->activateWindow();
  // Window shortcuts fire only in the active window, so the case waits for activation before
  // pressing F1.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  QTest::keyClick(frame_.get(), Qt::Key_F1);
  EXPECT_EQ(frame_->activeView(), kHelpView);
}

// A context-menu event sent at each place in the three views must open no popup menu.
TEST_F(MainFrameTest, RightClickOverTheViewsPopsNoMenu) {
  ASSERT_TRUE(frame_->OpenRecordFile(RecordFile("log 1.QuorRec")));
  frame_->show();
  auto* data = qobject_cast<CDataView*>(frame_->view(kDataView));
  ASSERT_NE(data, nullptr);
  const std::vector<std::pair<int, QWidget*>> places = {
      {kDataView, data->dataList()->viewport()},
      {kDataView, data->paramList()->viewport()},
      {kDataView, data->chart()},
      {kDataView, data},
      {kInstrumentView, frame_->view(kInstrumentView)},
      {kHelpView, frame_->view(kHelpView)}};
  for (const auto& [view, widget] : places) {
    frame_->SwitchView(cmd::kViewFirst + view);
    // A menu that opens is noted and closed again.
    QString popped;
    // The timer runs even while sendEvent is stuck inside a menu's exec. It notes the open menu's
    // title and closes the menu so the case can go on. Waiting 100 ms lets this 50 ms timer fire
    // when no menu has opened.
    QTimer::singleShot(50, [&popped] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        popped = menu->title();
        menu->close();
      }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &event);
    QTest::qWait(100);
    EXPECT_TRUE(popped.isEmpty()) << view << " " << popped.toStdString();
  }
}

// Each case sets the three lock states; a pane shows its label while its key is on and is empty
// while it is off.
TEST_F(MainFrameTest, StatusBarShowsTheLockKeys) {
  QLabel* caps = frame_->findChild<QLabel*>("LockPane0");
  QLabel* num = frame_->findChild<QLabel*>("LockPane1");
  QLabel* scroll = frame_->findChild<QLabel*>("LockPane2");
  // The panes are found by the object names LockPane0 to LockPane2, in the order caps, num,
  // scroll.
  ASSERT_TRUE(caps && num && scroll);
  struct Case {
    LockKeys keys;
    const char* caps;
    const char* num;
    const char* scroll;
  };
  for (const Case& c :
       {Case{{true, false, false}, "大写", "", ""}, Case{{false, true, true}, "", "数字", "滚动"},
        Case{{false, false, false}, "", "", ""}}) {
    frame_->setLockKeys(c.keys);
    EXPECT_EQ(caps->text(), c.caps);
    EXPECT_EQ(num->text(), c.num);
    EXPECT_EQ(scroll->text(), c.scroll);
  }
  // A pane keeps the width of its text while the key is off.
  EXPECT_GT(caps->minimumWidth(), 0);
}

// The caption is the shown view's name, then two spaces, then that view's window title. It changes
// only when the shown view's title changes.
TEST_F(MainFrameTest, CaptionFollowsTheShownViewsWindowText) {
  frame_->SwitchView(313);
  frame_->view(1)->setWindowTitle("QuorA4Meter 总记录数:10");
  EXPECT_EQ(frame_->captionText(), "记录查询  QuorA4Meter 总记录数:10");
  frame_->view(0)->setWindowTitle("hidden");  // not shown: no effect
  EXPECT_EQ(frame_->captionText(), "记录查询  QuorA4Meter 总记录数:10");
}

// Opening while the instrument view is shown switches to the data view (index 1), titles the
// window with the base name and loads all 20 records into the document.
TEST_F(MainFrameTest, OpeningFromTheInstrumentViewShowsTheDataView) {
  const std::string path = RecordFile("log 1.QuorRec");
  ASSERT_TRUE(frame_->OpenRecordFile(path));
  EXPECT_EQ(frame_->activeView(), 1);
  EXPECT_EQ(Title(), "记录查询[log 1] - Quor软件");
  EXPECT_EQ(DocumentPath(), path);
  EXPECT_EQ(Document().table()->recordCount(), 20);
}

// Opening while the help view is shown keeps that view and its title; the records still reach the
// document.
TEST_F(MainFrameTest, OpeningKeepsTheHelpView) {
  frame_->SwitchView(314);
  ASSERT_TRUE(frame_->OpenRecordFile(RecordFile("log 1.QuorRec")));
  EXPECT_EQ(frame_->activeView(), 2);
  EXPECT_EQ(Title(), "操作说明 - Quor软件");
}

// Setup: a good open, then a switch back to view 0. A missing file then raises a warning with its
// path and a non-empty informative reason, and the open returns false. The view, the document and
// the stored record file all stay as they were.
TEST_F(MainFrameTest, FailedOpenWarnsWithTheReasonAndChangesNothing) {
  const std::string good = RecordFile("good.QuorRec");
  ASSERT_TRUE(frame_->OpenRecordFile(good));
  frame_->SwitchView(312);
  const QString missing = dir_.filePath("missing.QuorRec");
  auto box = AnswerNextBox(QMessageBox::Ok);
  EXPECT_FALSE(frame_->OpenRecordFile(missing.toStdString()));
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(box->title, "Quor软件");
  EXPECT_EQ(box->text, "文件:" + missing + "\n不能打开!");
  EXPECT_FALSE(box->reason.isEmpty());
  EXPECT_EQ(box->icon, QMessageBox::Warning);
  EXPECT_EQ(frame_->activeView(), 0);
  EXPECT_EQ(DocumentPath(), good);
  EXPECT_TRUE(Document().hasRecordSet());
  // ExitInstance stores the document's path as DatRecFile, and that path must still be the good
  // file.
  app_->ExitInstance();
  EXPECT_EQ(app_->store().value("Quor软件/RECORD/DatRecFile").toString().toStdString(), good);
}

// A file shorter than its record count opens with the records it holds; once they are
// shown in the data view, the program warns of it as quorctl does.
TEST_F(MainFrameTest, ShortFileIsWarnedOfOnceItsRecordsAreShown) {
  auto* view = dynamic_cast<CDataView*>(frame_->view(kDataView));
  ASSERT_NE(view, nullptr);
  const std::string path = RecordFile("short.QuorRec");
  // Cuts the file to 96 bytes plus twelve type-1 records, so only 12 of the 20 records the file
  // announces remain.
  ASSERT_TRUE(QFile::resize(QString::fromStdString(path), 96 + 12 * GetRecordSize(1)));
  int viewBehind = -1;
  int rowsBehind = -1;
  // This runs while the warning is up. The data view must already be shown with 12 rows, so the
  // warning comes only after the records are displayed.
  auto box = AnswerNextBox(QMessageBox::Ok, [&] {
    viewBehind = frame_->activeView();
    rowsBehind = view->dataList()->model()->rowCount();
  });
  EXPECT_TRUE(frame_->OpenRecordFile(path));
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(box->title, "Quor软件");
  EXPECT_EQ(box->text, "文件不完整:只读出12条记录,参数中的记录数为20条.");
  EXPECT_EQ(box->icon, QMessageBox::Warning);
  EXPECT_EQ(viewBehind, kDataView);
  EXPECT_EQ(rowsBehind, 12);
  // The short file still becomes the document.
  EXPECT_EQ(DocumentPath(), path);
}

// openAndRemember puts each file at the front of the recent list. As the steps trace, action 57617
// opens the list's second entry; it is visible with two entries and hidden with one.
TEST_F(MainFrameTest, RecentEntryThatFailsLeavesTheList) {
  const std::string a = RecordFile("a.QuorRec");
  const std::string b = RecordFile("b.QuorRec");
  ASSERT_TRUE(frame_->openAndRemember(a));
  ASSERT_TRUE(frame_->openAndRemember(b));
  EXPECT_EQ(frame_->recentFiles().paths(), (std::vector<std::string>{b, a}));
  EXPECT_TRUE(frame_->action(57617)->isVisible());

  frame_->action(57617)->trigger();  // a opens again and moves to the front
  EXPECT_EQ(frame_->recentFiles().paths(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(DocumentPath(), a);

  // Deleting b makes the next open of the second entry fail.
  std::remove(b.c_str());
  auto box = AnswerNextBox(QMessageBox::Ok);
  frame_->action(57617)->trigger();
  EXPECT_TRUE(box->seen);
  // The entry that failed to open leaves the list.
  EXPECT_EQ(frame_->recentFiles().paths(), std::vector<std::string>{a});
  EXPECT_FALSE(frame_->action(57617)->isVisible());
}

// A file manager sends the bytes of a name as they are, percent-encoded: a GBK name
// copied from Windows is no UTF-8.
TEST_F(MainFrameTest, DroppedFilesOpen) {
  frame_->show();
  std::vector<std::string> opened;
  // The second name is raw non-UTF-8 bytes; both names must reach the document unchanged.
  for (const std::string name : {"dropped 记录.QuorRec", "\xb2\xe2\xca\xd4.QuorRec"}) {
    SCOPED_TRACE(name);
    const std::string path = RecordFile(name);
    QMimeData mime;
    // The path is percent-encoded byte by byte, keeping slashes, as a file manager puts it on a
    // uri list.
    mime.setData("text/uri-list",
                 "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n");
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame_.get(), &enter);
    // The frame must accept the drag-enter event, or no drop would follow.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame_.get(), &drop);
    EXPECT_EQ(DocumentPath(), path);
    EXPECT_EQ(frame_->activeView(), 1);
    // Each dropped file goes to the front of the recent list.
    opened.insert(opened.begin(), path);
    EXPECT_EQ(frame_->recentFiles().paths(), opened);
  }
}

// With nothing to handle them, the data and instrument commands are off and only File Open is on.
// A view set as view 1 and shown is asked first and runs export. Once view 0 is shown, that view
// no longer enables export.
TEST_F(MainFrameTest, CommandsGoToTheShownViewThenTheFrame) {
  EXPECT_TRUE(Enabled(cmd::kFileOpen));
  for (int id : {cmd::kExport, cmd::kCopyChart, cmd::kFilePrint, cmd::kFilePrintPreview,
                 cmd::kConnect, cmd::kSetParams, cmd::kRefresh}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  auto* view = new ExportingView;
  // The ExportingView takes the place of view 1, the data view.
  frame_->setView(1, view);
  frame_->SwitchView(313);
  EXPECT_FALSE(Enabled(cmd::kExport));
  view->canExport = true;
  // The flag change shows up only after updateCommandStates recomputes the action states.
  frame_->updateCommandStates();
  EXPECT_TRUE(Enabled(cmd::kExport));
  frame_->action(cmd::kExport)->trigger();
  EXPECT_EQ(view->ran, std::vector<int>{cmd::kExport});
  frame_->SwitchView(312);
  EXPECT_FALSE(Enabled(cmd::kExport));
}

// A target added with addCommandTarget handles the export command when neither the shown view nor
// the frame answers it.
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

// With the first field true, the status shows the device's display name followed by "连接<未联机>";
// with it false, the name followed by "断开".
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
  // The clock starts when the link status is set. At 0 and 499 ms the image is 1, at 500 ms it is
  // 7, at 799 ms still 7, and at 800 ms 1 again. So image 1 holds for 500 ms and image 7 for 300
  // ms.
  for (const Step& s : {Step{0, 1}, Step{499, 1}, Step{1, 7}, Step{299, 7}, Step{1, 1}}) {
    clock_.advanceMs(s.advance);
    frame_->BlinkStatusImage();
    EXPECT_EQ(frame_->statusImage(), s.image) << clock_.elapsedMs();
  }
  // With the second field false, the image stays on 7; it also stays on 7 with the link off and
  // enAutoReadParam false.
  frame_->setInstrumentStatus({true, false, 5, 0});
  frame_->BlinkStatusImage();
  EXPECT_EQ(frame_->statusImage(), 7);
  app_->enAutoReadParam = false;
  frame_->setInstrumentStatus({false, false, 5, -1});
  frame_->BlinkStatusImage();
  EXPECT_EQ(frame_->statusImage(), 7);
}

// The quit question carries the frame's title and a Question icon. Cancel keeps the frame visible
// and leaves settings().cx at 1000. Ok closes the frame, and ExitInstance then stores the outer
// size as Cx and Cy.
TEST_F(MainFrameTest, CloseAsksAndCancelKeepsRunning) {
  frame_->show();
  QCoreApplication::processEvents();
  frame_->resize(900, 650);
  // Measured after the resize: the outer size includes the window decoration, so it differs from
  // size().
  const QSize outer = frame_->frameGeometry().size();
  auto cancel = AnswerNextBox(QMessageBox::Cancel);
  EXPECT_FALSE(frame_->close());
  ASSERT_TRUE(cancel->seen);
  EXPECT_EQ(cancel->text, "确定退出吗?");
  EXPECT_EQ(cancel->title, "仪器通讯 - Quor软件");  // the frame's title
  EXPECT_EQ(cancel->icon, QMessageBox::Question);
  EXPECT_TRUE(frame_->isVisible());
  // The size in the settings changes only on a close that goes through.
  EXPECT_EQ(app_->settings().cx, 1000);

  auto ok = AnswerNextBox(QMessageBox::Ok);
  EXPECT_TRUE(frame_->close());
  EXPECT_TRUE(ok->seen);
  EXPECT_FALSE(frame_->isVisible());
  app_->ExitInstance();
  EXPECT_EQ(app_->store().value("Quor软件/WINSIZE/Cx").toInt(), outer.width());
  EXPECT_EQ(app_->store().value("Quor软件/WINSIZE/Cy").toInt(), outer.height());
}

// The outer size stored on exit is applied as the outer size at the next start, so the window
// comes back with the same frameGeometry.
TEST_F(MainFrameTest, StoredSizeIsTheOuterSizeAcrossRuns) {
  frame_->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(frame_->frameGeometry().size(), QSize(1000, 700));
  frame_->resize(900, 650);
  const QSize outer = frame_->frameGeometry().size();
  // Without decoration the outer and inner sizes would match, and the case could not tell which
  // one is stored.
  ASSERT_NE(outer, frame_->size());  // the window has a frame
  auto ok = AnswerNextBox(QMessageBox::Ok);
  ASSERT_TRUE(frame_->close());
  app_->ExitInstance();
  StartApp();
  frame_->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(frame_->frameGeometry().size(), outer);
}

// The recent list (including a non-UTF-8 name), the toolbar layout and the caption bar check
// survive a close, ExitInstance and a restart. After the restart, openRecent(0) opens the latest
// entry.
TEST_F(MainFrameTest, WorkspaceKeepsRecentFilesAndToolbarAcrossRuns) {
  const std::string a = RecordFile("a.QuorRec");
  const std::string gbk = RecordFile("\xb2\xe2\xca\xd4.QuorRec");
  frame_->openAndRemember(a);
  frame_->openAndRemember(gbk);
  frame_->setToolbarLayout({cmd::kAppAbout, cmd::kSeparator, cmd::kFileOpen});
  // One trigger turns the caption bar check off, and that must still hold after the restart.
  frame_->action(cmd::kViewCaptionBar)->trigger();
  auto ok = AnswerNextBox(QMessageBox::Ok);
  ASSERT_TRUE(frame_->close());
  app_->ExitInstance();
  StartApp();
  EXPECT_EQ(frame_->recentFiles().paths(), (std::vector<std::string>{gbk, a}));
  frame_->openRecent(0);
  EXPECT_EQ(DocumentPath(), gbk);
  EXPECT_EQ(frame_->toolbarLayout(),
            (ToolbarLayout{cmd::kAppAbout, cmd::kSeparator, cmd::kFileOpen}));
  EXPECT_FALSE(frame_->action(cmd::kViewCaptionBar)->isChecked());
}

// Triggering look 216 checks it alone, writes it to both the settings and the store at once, and
// applies its palette to the whole application.
TEST_F(MainFrameTest, VisualStylesAreMarkedAndWritten) {
  frame_->action(216)->trigger();
  EXPECT_TRUE(frame_->action(216)->isChecked());
  EXPECT_FALSE(frame_->action(215)->isChecked());
  EXPECT_EQ(app_->settings().applicationLook, 216);
  EXPECT_EQ(app_->store().value("Quor软件/Workspace/ApplicationLook").toInt(), 216);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window),
            LookPalette(216).color(QPalette::Window));
}

// Looks 210 to 218 give nine distinct window colours; an unknown look such as 300 gives the same
// window colour as 215.
TEST(VisualStyleTest, NineStylesLookDifferent) {
  QSet<QRgb> windows;
  for (int look = 210; look <= 218; ++look)
    windows.insert(LookPalette(look).color(QPalette::Window).rgb());
  EXPECT_EQ(windows.size(), 9);
  EXPECT_EQ(LookPalette(300).color(QPalette::Window), LookPalette(215).color(QPalette::Window));
}

// InitInstance with a record file shows the frame, opens the file in the data view and adds it to
// the recent list. On exit it stores the file as DatRecFile.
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
  StartOptions start;
  start.recordFile = path.toStdString();
  // Keeps the library database inside the temporary folder as well.
  start.library.location = dir.filePath("library.sqlite").toStdString();
  app.InitInstance(dir.filePath("bin"), start);
  CMainFrame* frame = app.mainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->activeView(), 1);
  EXPECT_EQ(frame->windowTitle(), "记录查询[log 1] - Quor软件");
  EXPECT_EQ(frame->recentFiles().paths(), std::vector<std::string>{path.toStdString()});
  auto ok = test::AnswerNextBox(QMessageBox::Ok);
  frame->close();
  app.ExitInstance();
  EXPECT_EQ(app.store().value("Quor软件/RECORD/DatRecFile").toString(), path);
}

// The View menu's language is kept for the next start and says so; the menu names
// itself and Chinese in both languages.
TEST_F(MainFrameTest, LanguageChoiceIsKeptForTheNextStart) {
  QMenu* languages = nullptr;
  for (QMenu* menu : frame_->menuBar()->findChildren<QMenu*>()) {
    // The language menu is found by its two-language title.
    if (menu->title() == "语言/Language") languages = menu;
  }
  ASSERT_NE(languages, nullptr);
  QStringList texts;
  for (QAction* a : languages->actions()) texts << a->text();
  // The third entry follows the system language, and it is the one checked when nothing is stored.
  ASSERT_EQ(texts, (QStringList{"中文", "English", "跟随系统"}));
  EXPECT_TRUE(languages->actions()[2]->isChecked());  // nothing stored: the system's

  auto box = AnswerNextBox(QMessageBox::Ok);
  // Choosing English stores it at once and tells the user it takes effect at the next start; the
  // frame rebuilt by StartApp shows English checked.
  languages->actions()[1]->trigger();
  EXPECT_TRUE(box->seen);
  EXPECT_EQ(box->text, "语言的改变在程序下次启动时生效。");
  EXPECT_EQ(LoadLanguageSetting(app_->store()), Language::English);
  StartApp();
  for (QMenu* menu : frame_->menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == "语言/Language") {
      EXPECT_TRUE(menu->actions()[1]->isChecked());
    }
  }
}

}  // namespace
}  // namespace quor
