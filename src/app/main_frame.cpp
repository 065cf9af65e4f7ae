/*
 * Builds and runs the program's main window: menus, a toolbar the user can rearrange, a status bar
 * with the instrument status and the lock keys, a caption bar, a dock of view shortcuts, and a
 * stack holding the three views. Every action carries a command id and calls runCommand.
 * runCommand asks the active view if it is a CommandTarget, then the frame itself, then the added
 * targets in order. updateCommandStates sets each action's enabled state in the same order
 * whenever views, status or targets change. The data view is made at its first request. Recent
 * files, toolbar layout and bar state are restored while building and saved on close.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QMenuBar>
#include <QMimeData>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/about_dialog.h"
#include "app/app_icons.h"
#include "app/command_ids.h"
#include "app/command_target.h"
#include "app/frame_data_view.h"
#include "app/frame_print.h"
#include "app/frame_texts.h"
#include "app/help_view.h"
#include "app/message_box.h"
#include "app/quor_a1_app.h"
#include "app/toolbar_dialog.h"
#include "app/visual_style.h"
#include "document/record_document.h"
#include "library/library_texts.h"
#include "library/logger_history.h"
#include "library/record_library.h"
#include "link/hid/clock.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"
#include "ui/library/library_window.h"
#include "ui/widgets/app_fonts.h"

namespace quor {

namespace {

// The panes of caps lock, num lock and scroll lock.
constexpr const char* kLockPaneTexts[] = {QT_TRANSLATE_NOOP("quor::CMainFrame", "大写"),
                                          QT_TRANSLATE_NOOP("quor::CMainFrame", "数字"),
                                          QT_TRANSLATE_NOOP("quor::CMainFrame", "滚动")};
// The lock keys are read every 250 ms, so a change shows within a quarter of a second.
constexpr int kLockTimerMs = 250;

// Prefix of the workspace keys, e.g. kSettingsGroup followed by "/Workspace/BarState".
const QString kWorkspace = QString(kSettingsGroup) + QStringLiteral("/Workspace/");

// The mnemonic is the slot number counted from 1. A path over 60 characters keeps its first 20 and
// last 37 around "...", 60 in all; for example, a 100-character path loses characters 21 to 63.
QString RecentEntryText(int index, const std::string& bytes) {
  const QString path = QFile::decodeName(bytes.c_str());
  QString shown = path.size() > 60 ? path.left(20) + QStringLiteral("...") + path.right(37) : path;
  shown.replace('&', QStringLiteral("&&"));  // an ampersand of the path is no mnemonic
  return QStringLiteral("&%1 ").arg(index + 1) + shown;
}

// The path of a file URL (a drop, the file dialog) with the bytes its percent-encoding
// gives, which need not be UTF-8; QUrl::toLocalFile would turn them into U+FFFD.
std::string LocalPathOfUrl(const QUrl& url) {
  // FullyEncoded leaves only ASCII, so toLatin1 loses nothing; for example, "%FF" becomes the
  // single byte 0xFF.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// Sets the wait cursor for the lifetime of the object.
class WaitCursor {
 public:
  // Override cursors stack, so nested WaitCursors each restore only their own; copying is deleted
  // so that each set has exactly one restore.
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// The strip under the toolbar with a picture and a text about the view shown.
class CaptionBar : public QToolBar {
 public:
  // Kept in the top area and never floated, so it stays the row under the toolbar.
  explicit CaptionBar(QWidget* parent) : QToolBar(CMainFrame::tr("标题栏"), parent) {
    setObjectName(QStringLiteral("CaptionBar"));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    setAccessibleName(CMainFrame::tr("标题栏"));
    auto* strip = new QWidget;
    strip->setBackgroundRole(QPalette::Dark);
    strip->setForegroundRole(QPalette::BrightText);
    strip->setAutoFillBackground(true);
    image_ = new QLabel;
    text_ = new QLabel;
    text_->setFont(SongFont(14, true));
    text_->setForegroundRole(QPalette::BrightText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(6);
    layout->addWidget(image_);
    layout->addWidget(text_, 1);
    addWidget(strip);
  }

  void setCaption(const QPixmap& image, const QString& text) {
    image_->setPixmap(image);
    text_->setText(text);
    text_->setAccessibleName(text);
    // Painted at once, so a new caption shows even while the caller has not returned to the event
    // loop.
    text_->repaint();
  }
  QString text() const { return text_->text(); }

 private:
  QLabel* image_;
  QLabel* text_;
};

// The build order matters. createToolbar and createOutlookBar use actions made by createMenus.
// updateCommandStates does nothing until createViews sets stack_, and then it reads captionBar_.
// restoreWorkspace needs the named toolbars and dock in place for restoreState.
CMainFrame::CMainFrame(CQuorA1App& app, RecordDocument& document, Clock& clock, QWidget* parent)
    : QMainWindow(parent), app_(app), document_(document), clock_(clock) {
  setWindowIcon(AppIcon());
  setAcceptDrops(true);
  // The stored size is the outer size; showEvent corrects for the window frame once the frame is
  // known.
  resize(app_.settings().cx, app_.settings().cy);
  setDockOptions(AnimatedDocks | AllowTabbedDocks | AllowNestedDocks);

  createMenus();
  createToolbar();
  createStatusBar();
  createCaptionBar();
  createOutlookBar();
  createViews();
  restoreWorkspace();
  applyLook(app_.settings().applicationLook);

  blinkTimer_ = new QTimer(this);
  connect(blinkTimer_, &QTimer::timeout, this, &CMainFrame::BlinkStatusImage);
  // The blink timer steps the status image; BlinkStatusImage does nothing while auto read is off.
  blinkTimer_->start(kBlinkTimerMs);

  // Shows the default status_ until the instrument controller reports one.
  setInstrumentStatus(status_);
  RefreshCaption();
  updateCommandStates();
}

CMainFrame::~CMainFrame() = default;

// Every action is kept in actions_ by id, holds the id as its data, and calls runCommand when
// triggered; a second action with the same id replaces the first in the map.
QAction* CMainFrame::makeAction(int id, const QString& text) {
  auto* action = new QAction(CommandIcon(id), text, this);
  action->setData(id);
  action->setObjectName(QStringLiteral("command%1").arg(id));
  connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
  actions_.insert(id, action);
  return action;
}

void CMainFrame::createMenus() {
  fileMenu_ = menuBar()->addMenu(tr("文件(&F)"));
  // makeAction registers the action; action(id) then looks it up to add it to the menu.
  makeAction(cmd::kFileOpen, tr("打开(&O)..."))->setShortcut(QKeySequence::Open);
  fileMenu_->addAction(action(cmd::kFileOpen));
  fileMenu_->addSeparator();
  fileMenu_->addAction(makeAction(cmd::kExport, tr("导出(&E)...")));
  fileMenu_->addAction(makeAction(cmd::kCopyChart, tr("复制图形到剪贴板(&C)")));
  fileMenu_->addSeparator();
  fileMenu_->addAction(makeAction(cmd::kLibrary, tr("记录库(&L)...")));
  fileMenu_->addSeparator();
  makeAction(cmd::kFilePrint, tr("打印(&P)..."))->setShortcut(QKeySequence::Print);
  fileMenu_->addAction(action(cmd::kFilePrint));
  fileMenu_->addAction(makeAction(cmd::kFilePrintPreview, tr("打印预览(&V)...")));
  fileMenu_->addAction(makeAction(cmd::kFileExportPdf, tr("导出PDF...")));
  makeAction(cmd::kFilePrintDirect, tr("直接打印"));  // toolbar only
  fileMenu_->addAction(makeAction(cmd::kFilePrintSetup, tr("打印设置(&R)...")));
  fileMenu_->addSeparator();
  // A disabled heading, shown only while the recent list is empty.
  recentEmpty_ = fileMenu_->addAction(tr("最近的文件"));
  recentEmpty_->setEnabled(false);
  // All kSize recent slots are made now; updateRecentMenu fills them or hides them.
  for (int i = 0; i < RecentFileList::kSize; ++i) {
    const int id = cmd::kRecentFirst + i;
    fileMenu_->addAction(makeAction(id, QString()));
  }
  recentEnd_ = fileMenu_->addSeparator();
  fileMenu_->addAction(makeAction(cmd::kAppExit, tr("退出(&X)")));

  QMenu* comm = menuBar()->addMenu(tr("通讯(&C)"));
  comm->addAction(makeAction(cmd::kConnect, tr("连接测试仪(&C)")));
  comm->addAction(makeAction(cmd::kDisconnect, tr("断开连接(&D)")));
  comm->addSeparator();
  comm->addAction(makeAction(cmd::kReadParams, tr("读入参数(&I)")));
  comm->addAction(makeAction(cmd::kSetParams, tr("设置参数(&S)...")));
  comm->addAction(makeAction(cmd::kSetClock, tr("校正时钟(&T)")));
  comm->addAction(makeAction(cmd::kReceiveData, tr("接收数据(&R)")));
  // Toolbar and instrument view only: no menu entry.
  makeAction(cmd::kRefresh, tr("刷新"));
  makeAction(cmd::kStopRecording, tr("停止记录"));

  QMenu* viewMenu = menuBar()->addMenu(tr("视图(&V)"));
  // The three bar toggles start checked; after that, each bar's visibility keeps its toggle in
  // step.
  const std::pair<int, QString> bars[] = {{cmd::kViewToolbar, tr("工具栏(&T)")},
                                          {cmd::kViewStatusBar, tr("状态栏(&S)")},
                                          {cmd::kViewCaptionBar, tr("标题栏(&C)")}};
  for (const auto& [id, text] : bars) {
    QAction* a = makeAction(id, text);
    a->setCheckable(true);
    a->setChecked(true);
    viewMenu->addAction(a);
  }
  viewMenu->addAction(makeAction(cmd::kToolbarCustomize, tr("自定义...")));
  // Its checked state is set in createViews from the settings.
  QAction* stats = makeAction(cmd::kViewStats, tr("统计(&J)"));
  stats->setCheckable(true);
  viewMenu->addAction(stats);
  QAction* whitePlot = makeAction(cmd::kViewWhitePlot, tr("白底(&W)"));
  whitePlot->setCheckable(true);
  viewMenu->addAction(whitePlot);
  viewMenu->addSeparator();
  // An exclusive group: checking one view action unchecks the others.
  auto* viewGroup = new QActionGroup(this);
  for (int view = 0; view < kViewCount; ++view) {
    // For example, view 1 is "记录查询(&2)"; the mnemonics run from 1 to 3.
    QAction* a = makeAction(cmd::kViewFirst + view,
                            QStringLiteral("%1(&%2)").arg(ViewName(view)).arg(view + 1));
    a->setIcon(ViewIcon(view));
    a->setCheckable(true);
    if (view == kHelpView) a->setShortcut(Qt::Key_F1);
    viewGroup->addAction(a);
    viewMenu->addAction(a);
  }
  viewMenu->addSeparator();
  QMenu* looks = viewMenu->addMenu(tr("应用程序外观(&A)"));
  lookGroup_ = new QActionGroup(this);
  // One checkable action per look id from kLookFirst to kLookLast, all in lookGroup_.
  for (int look = cmd::kLookFirst; look <= cmd::kLookLast; ++look) {
    QAction* a = makeAction(look, LookText(look));
    a->setCheckable(true);
    lookGroup_->addAction(a);
    looks->addAction(a);
  }

  // The language's own name and the other's, so that either reader finds it.
  QMenu* languages = viewMenu->addMenu(tr("语言/Language"));
  auto* languageGroup = new QActionGroup(this);
  // The stored language, or nullopt when none is stored; nullopt equals the "跟随系统" entry's value,
  // so that entry is then the checked one.
  const std::optional<Language> setting = LoadLanguageSetting(app_.store());
  const std::pair<QString, std::optional<Language>> choices[] = {
      {tr("中文"), Language::Chinese}, {tr("English"), Language::English}, {tr("跟随系统"), {}}};
  // These actions are not made by makeAction, so they are not in actions_; updateCommandStates
  // never disables them and they do not go through runCommand.
  for (const auto& [text, language] : choices) {
    QAction* a = languages->addAction(text);
    a->setCheckable(true);
    a->setChecked(language == setting);
    languageGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
  }

  QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
  help->addAction(makeAction(cmd::kAppAbout, tr("关于(&A)...")));
}

void CMainFrame::createToolbar() {
  toolbar_ = addToolBar(tr("标准"));
  toolbar_->setObjectName(QStringLiteral("StandardToolbar"));
  toolbar_->setIconSize(QSize(16, 16));
  // Hiding the toolbar by any means, including its context menu, updates the toggle.
  connect(toolbar_, &QToolBar::visibilityChanged, action(cmd::kViewToolbar), &QAction::setChecked);
  // The default layout stays until restoreWorkspace sets the stored one.
  setToolbarLayout(DefaultToolbarLayout());
}

// The layout is kept as given. kSeparator adds a separator. An id with no action is left off the
// toolbar but stays in toolbarLayout_ and is saved with it.
void CMainFrame::setToolbarLayout(const ToolbarLayout& layout) {
  toolbarLayout_ = layout;
  toolbar_->clear();
  for (int id : layout) {
    if (id == cmd::kSeparator) {
      toolbar_->addSeparator();
    } else if (QAction* a = action(id)) {
      toolbar_->addAction(a);
    }
  }
}

void CMainFrame::createStatusBar() {
  auto* idle = new QLabel(tr("就绪"));
  statusBar()->addWidget(idle, 1);
  auto* pane = new QWidget;
  pane->setObjectName(QStringLiteral("StatusPane31800"));
  // A fixed 16x16 slot for the blinking status image; the text beside it is at least 180 pixels
  // wide.
  statusImageLabel_ = new QLabel;
  statusImageLabel_->setFixedSize(16, 16);
  statusTextLabel_ = new QLabel;
  statusTextLabel_->setMinimumWidth(180);
  auto* layout = new QHBoxLayout(pane);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->setSpacing(4);
  layout->addWidget(statusImageLabel_);
  layout->addWidget(statusTextLabel_);
  statusBar()->addPermanentWidget(pane);

  // The lock key panes keep the width of their text and show it while the key is on.
  for (size_t i = 0; i < lockPanes_.size(); ++i) {
    // lockPanes_[i] pairs with kLockPaneTexts[i]: caps, num, scroll.
    const QString text = tr(kLockPaneTexts[i]);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("LockPane%1").arg(i));
    label->setAlignment(Qt::AlignCenter);
    // The minimum width is the text's width plus 8 pixels, so the pane keeps its width while
    // empty.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
    lockPanes_[i] = label;
    statusBar()->addPermanentWidget(label);
  }
  auto* lockTimer = new QTimer(this);
  connect(lockTimer, &QTimer::timeout, this, [this] {
    // Where ReadLockKeys gives nothing, the panes keep their last texts, which are empty from the
    // start.
    if (const std::optional<LockKeys> keys = ReadLockKeys()) setLockKeys(*keys);
  });
  lockTimer->start(kLockTimerMs);
}

void CMainFrame::setLockKeys(const LockKeys& keys) {
  // Same order as kLockPaneTexts; a key that is off shows an empty pane.
  const bool on[] = {keys.caps, keys.num, keys.scroll};
  for (size_t i = 0; i < lockPanes_.size(); ++i) {
    lockPanes_[i]->setText(on[i] ? tr(kLockPaneTexts[i]) : QString());
  }
}

void CMainFrame::createCaptionBar() {
  // The break puts the caption bar on its own row under the standard toolbar.
  addToolBarBreak();
  captionBar_ = new CaptionBar(this);
  addToolBar(Qt::TopToolBarArea, captionBar_);
  // Initial text, replaced once RefreshCaption shows the active view's caption.
  captionBar_->setCaption({}, tr("这是标题栏，可在其中向用户显示消息。"));
  connect(captionBar_, &QToolBar::visibilityChanged, action(cmd::kViewCaptionBar),
          &QAction::setChecked);
}

void CMainFrame::createOutlookBar() {
  auto* dock = new QDockWidget(QStringLiteral("Shortcuts"), this);
  dock->setObjectName(QStringLiteral("OutlookBar"));
  auto* pane = new QWidget;
  pane->setObjectName(QStringLiteral("ShortcutsPane"));
  pane->setBackgroundRole(QPalette::Base);
  pane->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(6, 10, 6, 10);
  layout->setSpacing(14);
  // One button is marked at a time, the shown view's, and it cannot be unmarked.
  auto* marks = new QButtonGroup(pane);
  for (int view = 0; view < kViewCount; ++view) {
    // Marking the button runs the view's command, whatever marks it: a click, the
    // keyboard or an accessibility tool's toggle. It follows the command's mark and is
    // labelled with the view name alone, without the menu entry's mnemonic.
    QAction* show = action(cmd::kViewFirst + view);
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("Shortcut%1").arg(cmd::kViewFirst + view));
    button->setIcon(show->icon());
    button->setText(ViewName(view));
    button->setCheckable(true);
    button->setChecked(show->isChecked());
    marks->addButton(button);
    connect(button, &QToolButton::toggled, show, [show](bool marked) {
      // The isChecked test breaks the loop with the connection below: when the action's toggle
      // checks the button, the action is already checked and is not triggered again.
      if (marked && !show->isChecked()) show->trigger();
    });
    connect(show, &QAction::toggled, button, &QToolButton::setChecked);
    // A disabled view command disables its button too.
    connect(show, &QAction::enabledChanged, button, &QToolButton::setEnabled);
    button->setAccessibleName(ViewName(view));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(button);
  }
  layout->addStretch();
  dock->setWidget(pane);
  dock->setMinimumWidth(150);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  // Starts the dock at its 150-pixel minimum width.
  resizeDocks({dock}, {150}, Qt::Horizontal);
}

void CMainFrame::createViews() {
  stack_ = new QStackedWidget;
  setCentralWidget(stack_);
  // A plain instrument widget, replaced when the instrument side calls setView with its own view.
  auto* instrument = new QWidget;
  instrument->setObjectName(QStringLiteral("InstrumentView"));
  instrument->setAccessibleName(ViewName(kInstrumentView));
  instrument->setBackgroundRole(QPalette::Base);
  instrument->setAutoFillBackground(true);
  setView(kInstrumentView, instrument);
  // The data view's statistics pane and white plot follow the settings, which the view
  // keeps once made.
  action(cmd::kViewStats)->setChecked(app_.settings().showStats);
  action(cmd::kViewWhitePlot)->setChecked(app_.settings().whitePlot);
  // FramePrint is a QObject child of the frame, which owns it; targets_ only holds a pointer to
  // it.
  addCommandTarget(new FramePrint(*this, document_));
  // The help view's minimum width is the window's, so it is there from the start.
  setView(kHelpView, new CHelpView(FindHelpDocument(app_.appFolder())));
  // Checks the starting view's action. The data view is not made here but at its first request
  // through view().
  action(cmd::kViewFirst + active_)->setChecked(true);
}

void CMainFrame::makeDataView() {
  // Made without a parent; setView puts it into the stack.
  auto* data = new FrameDataView(app_, document_);
  // The view's own statistics and white-plot toggles update the menu checks.
  connect(data, &CDataView::statsShownChanged, action(cmd::kViewStats), &QAction::setChecked);
  connect(data, &CDataView::whitePlotChanged, action(cmd::kViewWhitePlot), &QAction::setChecked);
  data->setObjectName(QStringLiteral("DataView"));
  data->setAccessibleName(ViewName(kDataView));
  setView(kDataView, data);
}

void CMainFrame::setView(int index, QWidget* view) {
  // Indices outside 0..2 and null widgets are ignored.
  if (index < 0 || index >= kViewCount || !view) return;
  if (QWidget* old = views_[index]) {
    stack_->removeWidget(old);
    old->removeEventFilter(this);
    // A replaced view is removed from the stack, loses the event filter, and is deleted later from
    // the event loop rather than at once.
    old->deleteLater();
  }
  views_[index] = view;
  stack_->addWidget(view);
  // The filter lets eventFilter see the view's title changes.
  view->installEventFilter(this);
  // Replacing the active view shows the new one and refreshes the caption; any other index only
  // adds the view behind the active one.
  if (index == active_) {
    stack_->setCurrentWidget(view);
    RefreshCaption();
  }
  updateCommandStates();
}

QWidget* CMainFrame::view(int index) {
  if (index < 0 || index >= kViewCount) return nullptr;
  // The data view is made on its first request, so any caller of view(kDataView), FramePrint
  // included, makes it.
  if (index == kDataView && !views_[index]) makeDataView();
  return views_[index];
}

void CMainFrame::SwitchView(int id) {
  // Takes a command id, e.g. kViewFirst + 1 for the data view. An index out of range, the view
  // already active, or a view that cannot be had leaves everything as it is.
  const int k = id - cmd::kViewFirst;
  if (k < 0 || k >= kViewCount || k == active_ || !view(k)) return;
  active_ = k;
  stack_->setCurrentWidget(views_[k]);
  // Checking the action moves the group's check and, through its toggled signal, the shortcut
  // button's.
  action(id)->setChecked(true);
  RefreshCaption();
  updateCommandStates();
}

void CMainFrame::RefreshCaption() {
  if (active_ < 0 || active_ >= kViewCount || !views_[active_] || !captionBar_) return;
  QPixmap image;
  if (active_ == kDataView || active_ == kHelpView) {
    // The data and help views show their view icon. The instrument view shows the status image, or
    // the no-device image while none has been set (-1).
    image = ViewIcon(active_).pixmap(QSize(16, 16), devicePixelRatio());
  } else {
    image = StatusImage(statusImage_ == -1 ? StatusBlinker::kNoDeviceImage : statusImage_,
                        devicePixelRatio());
  }
  captionBar_->setCaption(image, CaptionText(active_, views_[active_]->windowTitle()));
  const QString title =
      DocumentTitle(active_, document_.hasRecordSet(), QFile::decodeName(document_.path().c_str()));
  // The window title is the document title, then " - ", then AppTitle().
  setWindowTitle(title + QStringLiteral(" - ") + AppTitle());
}

QString CMainFrame::captionText() const { return captionBar_->text(); }

bool CMainFrame::OpenRecordFile(const std::string& path) {
  OpenOutcome outcome;
  {
    // The wait cursor covers only the open, so it is gone before any message box appears.
    WaitCursor wait;
    outcome = quor::OpenRecordFile(document_, path);
  }
  const QString message = QString::fromStdString(outcome.message);
  // A failed open shows the message with the reason. An opened file may still carry a message,
  // which is shown as a warning after its records are shown.
  if (!outcome.opened) {
    ShowWarning(this, message, QString::fromStdString(outcome.reason));
    return false;
  }
  showRecordSet();
  // Only opened files go into the library, marked as imported.
  app_.addToLibrary(path, EntrySource::Imported);
  if (!message.isEmpty()) ShowWarning(this, message);  // once its records are shown
  return true;
}

void CMainFrame::showLibrary() {
  RecordLibrary* library = app_.library();
  // With no library the command does nothing.
  if (library == nullptr) return;
  // The window is made once as a child of the frame and then reused; its callbacks open an entry
  // or a logger's history in this frame.
  if (libraryWindow_) {
    libraryWindow_->refresh();  // entries added since it was last shown
  } else {
    libraryWindow_ = new LibraryWindow(
        *library, [this](int64_t id) { openLibraryEntry(id); },
        [this](const std::string& number) { openLoggerHistory(number); }, this);
  }
  libraryWindow_->show();
  libraryWindow_->raise();
  libraryWindow_->activateWindow();
}

bool CMainFrame::openLibraryEntry(int64_t id) {
  RecordLibrary* library = app_.library();
  EntryInfo entry;
  std::vector<uint8_t> bytes;
  std::string error;
  // Both the entry's information and its bytes must be read; a failure in either shows its error
  // under the library's failure text.
  if (library == nullptr || !library->entry(id, entry, error) ||
      !library->entryBytes(id, bytes, error)) {
    ShowWarning(this, QString::fromUtf8(Tr("LibraryText", library_text::kFailed)),
                QString::fromStdString(error));
    return false;
  }
  FileResult opened;
  {
    WaitCursor wait;
    // The bytes are opened with the entry's source path passed along as their path.
    opened = document_.openBytes(bytes, entry.sourcePath);
  }
  if (!opened) {
    ShowWarning(this, QString::fromUtf8(Tr("LibraryText", library_text::kFailed)),
                QString::fromStdString(opened.reason));
    return false;
  }
  showRecordSet();
  return true;
}

bool CMainFrame::openLoggerHistory(const std::string& number) {
  RecordLibrary* library = app_.library();
  // The history is built into a shared table, which is then handed to the document.
  auto table = std::make_shared<SampleTable>();
  std::string error;
  {
    WaitCursor wait;
    if (library == nullptr || !LoggerHistory(*library, number, *table, error)) {
      ShowWarning(this, QString::fromUtf8(Tr("LibraryText", library_text::kFailed)),
                  QString::fromStdString(error));
      return false;
    }
  }
  // The table is shown under a name formatted from the history text and the logger number.
  document_.showTable(std::move(table),
                      Format(Tr("LibraryText", library_text::kHistoryName), number.c_str()));
  showRecordSet();
  return true;
}

void CMainFrame::showRecordSet() {
  // From the instrument view the frame switches to the data view, and SwitchView refreshes. On the
  // data or help view it stays put and only refreshes the caption and the commands.
  if (active_ == kInstrumentView) {
    SwitchView(cmd::kViewFirst + kDataView);
  } else {
    RefreshCaption();
    updateCommandStates();
  }
}

bool CMainFrame::openAndRemember(const std::string& path) {
  // Only a successful open enters the recent list.
  if (!OpenRecordFile(path)) return false;
  addRecentFile(path);
  return true;
}

void CMainFrame::addRecentFile(const std::string& path) {
  recent_.add(path);
  updateRecentMenu();
}

void CMainFrame::openRecent(int index) {
  if (index < 0 || static_cast<size_t>(index) >= recent_.paths().size()) return;
  const std::string path = recent_.paths()[index];  // the list changes as it opens
  // A path that fails to open is dropped from the list; a failure adds nothing, so `index` still
  // names that path.
  if (!openAndRemember(path)) {
    recent_.remove(index);
    updateRecentMenu();
  }
}

void CMainFrame::updateRecentMenu() {
  const std::vector<std::string>& paths = recent_.paths();
  // Slot i is shown for each i below the list's size, with the shortened text and the full path as
  // its tool tip; the remaining slots are hidden.
  recentEmpty_->setVisible(paths.empty());
  for (int i = 0; i < RecentFileList::kSize; ++i) {
    QAction* a = action(cmd::kRecentFirst + i);
    const bool listed = static_cast<size_t>(i) < paths.size();
    a->setVisible(listed);
    if (listed) {
      a->setText(RecentEntryText(i, paths[i]));
      a->setToolTip(QFile::decodeName(paths[i].c_str()));
    }
  }
}

void CMainFrame::setInstrumentStatus(const InstrumentStatus& status) {
  status_ = status;
  const QString text =
      StatusPaneText(status.deviceType, status.connected, status.commOk, status.deviceIndex);
  // The label and the pane's geometry are touched only when the latch's set returns true.
  if (statusLatch_.set(text)) {
    statusTextLabel_->setText(text);
    // The status bar lays its panes out again only when a pane itself says its size
    // changed; a longer text widens the pane beyond its minimum.
    statusTextLabel_->parentWidget()->updateGeometry();
  }
  // The instrument commands' enabled states come from the controller, so they are recomputed with
  // each status.
  updateCommandStates();
}

QString CMainFrame::statusText() const { return statusTextLabel_->text(); }

void CMainFrame::SetStatusImage(int index) {
  // Indices above 9 and the image already shown are ignored.
  if (index > 9 || index == statusImage_) return;
  statusImage_ = index;
  statusImageLabel_->setPixmap(StatusImage(index, devicePixelRatio()));
  // Only the instrument view's caption uses the status image.
  if (active_ == kInstrumentView) RefreshCaption();
}

void CMainFrame::BlinkStatusImage() {
  // Without auto read the image stays still; otherwise the blinker picks it from the communication
  // state, the connection and the elapsed time.
  if (!app_.enAutoReadParam) return;
  SetStatusImage(blinker_.next(status_.commOk, status_.connected, clock_.elapsedMs()));
}

void CMainFrame::addCommandTarget(CommandTarget* target) {
  // Targets are asked in the order they were added; the frame does not own them.
  targets_.push_back(target);
  updateCommandStates();
}

CommandTarget* CMainFrame::activeTarget() const {
  // Null when the active view is not a CommandTarget, e.g. the help view or the plain instrument
  // widget.
  return dynamic_cast<CommandTarget*>(views_[active_]);
}

void CMainFrame::updateCommandStates() {
  if (!stack_) return;  // still building
  for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
    const int id = it.key();
    std::optional<bool> enabled;
    // Same order as runCommand: the active view, then the frame, then the targets. The first
    // answer wins, and no answer at all disables the action. For example, kFilePrint on the data
    // view: neither the view nor the frame answers, so FramePrint decides.
    if (CommandTarget* view = activeTarget()) enabled = view->commandEnabled(id);
    if (!enabled) enabled = frameCommandEnabled(id);
    for (auto target = targets_.begin(); !enabled && target != targets_.end(); ++target) {
      enabled = (*target)->commandEnabled(id);
    }
    it.value()->setEnabled(enabled.value_or(false));
  }
  // The caption bar's toggle follows whether the bar is hidden.
  action(cmd::kViewCaptionBar)->setChecked(!captionBar_->isHidden());
}

void CMainFrame::runCommand(int id) {
  if (CommandTarget* view = activeTarget()) {
    // A target that answers ends the search even when it answers false, so a command disabled in
    // the view never reaches a later target.
    if (std::optional<bool> enabled = view->commandEnabled(id)) {
      if (*enabled) view->runCommand(id);
      return;
    }
  }
  // runFrameCommand returns true for the frame's own ids, which it has handled.
  if (runFrameCommand(id)) return;
  for (CommandTarget* target : targets_) {
    if (std::optional<bool> enabled = target->commandEnabled(id)) {
      if (*enabled) target->runCommand(id);
      return;
    }
  }
}

std::optional<bool> CMainFrame::frameCommandEnabled(int id) const {
  // Recent, look and view ids are enabled as whole ranges, hidden recent slots included.
  if (id >= cmd::kRecentFirst && id <= cmd::kRecentLast) return true;
  if (id >= cmd::kLookFirst && id <= cmd::kLookLast) return true;
  if (id >= cmd::kViewFirst && id <= cmd::kViewLast) return true;
  switch (id) {
    case cmd::kLibrary:
      // The library command is enabled only while the program has a library.
      return app_.hasLibrary();
    case cmd::kFileOpen:
    case cmd::kAppExit:
    case cmd::kAppAbout:
    case cmd::kViewToolbar:
    case cmd::kViewStatusBar:
    case cmd::kViewCaptionBar:
    case cmd::kToolbarCustomize:
      return true;
    default:
      return std::nullopt;
  }
}

bool CMainFrame::runFrameCommand(int id) {
  if (id >= cmd::kRecentFirst && id <= cmd::kRecentLast) {
    openRecent(id - cmd::kRecentFirst);
  } else if (id >= cmd::kLookFirst && id <= cmd::kLookLast) {
    applyLook(id);
  } else if (id >= cmd::kViewFirst && id <= cmd::kViewLast) {
    SwitchView(id);
  } else {
    switch (id) {
      case cmd::kFileOpen:
        onOpen();
        break;
      case cmd::kLibrary:
        showLibrary();
        break;
      case cmd::kAppExit:
        close();
        break;
      case cmd::kAppAbout:
        CAboutDlg(this).exec();
        break;
      case cmd::kViewToolbar:
        // The trigger has already flipped the action's check, so the toolbar and status bar follow
        // the check; the caption bar instead flips its own visibility.
        toolbar_->setVisible(action(id)->isChecked());
        break;
      case cmd::kViewStatusBar:
        statusBar()->setVisible(action(id)->isChecked());
        break;
      case cmd::kViewCaptionBar:
        captionBar_->setVisible(captionBar_->isHidden());
        break;
      case cmd::kToolbarCustomize:
        onCustomizeToolbar();
        break;
      default:
        return false;
    }
  }
  return true;
}

void CMainFrame::onOpen() {
  // The dialog starts at the loaded record file, or at the data folder when none is loaded.
  QString initial = QFile::decodeName(document_.path().c_str());
  if (initial.isEmpty()) initial = app_.dataFolder();
  const QUrl url = QFileDialog::getOpenFileUrl(
      this, tr("打开记录文件"), QUrl::fromLocalFile(initial), tr("记录文件 (*.QuorRec)"));
  // A cancelled dialog gives an empty URL, which is not a local file, so nothing opens.
  if (url.isLocalFile()) openAndRemember(LocalPathOfUrl(url));
}

void CMainFrame::onCustomizeToolbar() {
  ToolbarDialog dialog(
      toolbarLayout_,
      [this](int id) {
        // Builds each list item of the dialog from the command's icon and icon text.
        QAction* a = action(id);
        return new QListWidgetItem(a->icon(), a->iconText());
      },
      this);
  // Only an accepted dialog changes the layout.
  if (dialog.exec() == QDialog::Accepted) setToolbarLayout(dialog.toolbarLayout());
}

void CMainFrame::applyLook(int look) {
  WaitCursor wait;
  // The look is kept in the settings and saved to the store even when no action has its id; in
  // that case every look action is unchecked.
  app_.settings().applicationLook = look;
  ApplyLook(look);
  if (QAction* a = action(look)) {
    a->setChecked(true);
  } else {
    for (QAction* a : lookGroup_->actions()) a->setChecked(false);
  }
  SaveApplicationLook(app_.store(), look);
}

void CMainFrame::chooseLanguage(std::optional<Language> language) {
  // The choice is only saved; main reads it at the next start.
  SaveLanguageSetting(app_.store(), language);
  ShowInfo(this, tr("语言的改变在程序下次启动时生效。"));
}

void CMainFrame::restoreWorkspace() {
  QSettings& s = app_.store();
  // Loads the recent list, the toolbar layout and the bars' state from the store.
  recent_.load(s);
  updateRecentMenu();
  setToolbarLayout(ToolbarLayoutFromStrings(s.value(kWorkspace + "ToolbarButtons").toStringList()));
  // restoreState matches bars by object name; data it cannot read leaves the current arrangement.
  restoreState(s.value(kWorkspace + "BarState").toByteArray());
}

void CMainFrame::saveWorkspace() {
  QSettings& s = app_.store();
  recent_.save(s);
  s.setValue(kWorkspace + "ToolbarButtons", ToolbarLayoutToStrings(toolbarLayout_));
  s.setValue(kWorkspace + "BarState", saveState());
}

QMenu* CMainFrame::createPopupMenu() {
  QMenu* menu = QMainWindow::createPopupMenu();
  // Qt gives the toggles for the toolbars and docks, or null when there are none; the customize
  // entry is added either way.
  if (!menu) menu = new QMenu(this);
  menu->addSeparator();
  menu->addAction(action(cmd::kToolbarCustomize));
  return menu;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Cancel keeps the window open and saves nothing.
  if (!AskOkCancel(this, tr("确定退出吗?"), windowTitle())) {
    event->ignore();
    return;
  }
  // The outer size, window frame included, as the settings hold it.
  app_.settings().cx = frameGeometry().width();
  app_.settings().cy = frameGeometry().height();
  saveWorkspace();
  // Blinking stops with the close.
  blinkTimer_->stop();
  event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show resizes the window.
  if (sizedToSettings_) return;
  sizedToSettings_ = true;
  // The settings hold the outer size; the window's frame is known once the window is on
  // the screen, after this event.
  QTimer::singleShot(0, this, [this] {
    const QSize frame = frameGeometry().size() - size();
    // For example, a stored 800x600 with a frame adding 10 by 40 pixels gives a 790x560 client
    // size.
    resize(app_.settings().cx - frame.width(), app_.settings().cy - frame.height());
  });
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Any local file among the URLs accepts the drag; a drag that holds only other URLs is refused.
  if (std::any_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); })) {
    event->acceptProposedAction();
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  activateWindow();
  event->acceptProposedAction();
  // Each local file is opened in turn, so the last one that opens is shown; each failure shows its
  // own warning.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) openAndRemember(LocalPathOfUrl(url));
  }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // Only the active view's title change refreshes the caption; other views' titles are read when
  // SwitchView shows them. The event is passed on, never consumed.
  if (event->type() == QEvent::WindowTitleChange && watched == views_[active_]) RefreshCaption();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace quor
