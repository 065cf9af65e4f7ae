// The main frame: menus, the toolbar "标准", the status bar, the caption bar, the
// shortcut bar and the three views, of which one is shown at a time.
#pragma once

#include <QMainWindow>
#include <QMap>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/lock_keys.h"
#include "app/recent_files.h"
#include "app/status_display.h"
#include "app/toolbar_layout.h"
#include "front/language.h"
#include "link/instrument/instrument_listener.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace quor {

class CaptionBar;
class LibraryWindow;
class Clock;
class CommandTarget;
class CQuorA1App;
class RecordDocument;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kBlinkTimerMs = 100;  // timer 2

  CMainFrame(CQuorA1App& app, RecordDocument& document, Clock& clock, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Views: 0 the instrument view, 1 the data view, 2 the help view. The frame starts
  // with an empty form as view 0 and the help view; the data view is made when first
  // asked for (shown, or by view()), as the first frame does not show it. setView puts
  // a view in place (the frame owns it). A view's window title is its window text, shown
  // in the caption bar; the caption follows its changes. A view that is also a
  // CommandTarget gets the commands first while it is shown.
  void setView(int index, QWidget* view);
  // View `index`, made at the first call; the view shown is always made.
  QWidget* view(int index);
  int activeView() const { return active_; }
  // Shows view id - 312 (commands 312..314); nothing happens when it is shown already.
  void SwitchView(int id);
  void RefreshCaption();

  // Opens a record file through the document, which tells the views: on failure warns
  // "文件:%s\n不能打开!" (with the system's reason) and changes nothing; on success the
  // instrument view gives way to the data view, and then a file shorter than its record
  // count is warned of. Returns whether the file was opened.
  // Paths are the bytes the system gives, which need not be UTF-8.
  bool OpenRecordFile(const std::string& path);
  // OpenRecordFile, and on success the file heads the recent-file list.
  bool openAndRemember(const std::string& path);
  // Puts a record file at the head of the recent-file list.
  void addRecentFile(const std::string& path);
  // The document holds a new record set: the instrument view gives way to the data view,
  // and the title and the commands follow.
  void showRecordSet();
  // "记录库(L)...": shows the record library's window (made at the first call).
  void showLibrary();
  // Shows entry `id` of the record library in the data view; a failure is warned of.
  bool openLibraryEntry(int64_t id);
  // Shows the records of the logger with instrument number `number` across the library's
  // recordings in the data view, as one table that is not saved.
  bool openLoggerHistory(const std::string& number);
  // Opens entry `index` of the recent-file list; a file that fails leaves the list.
  void openRecent(int index);
  const RecentFileList& recentFiles() const { return recent_; }

  // The state of the logger link for the status pane and the status image.
  void setInstrumentStatus(const InstrumentStatus& status);
  void SetStatusImage(int index);
  // Timer 2: the status image by the blinking rule, while periodic reading is on.
  void BlinkStatusImage();
  int statusImage() const { return statusImage_; }
  QString statusText() const;
  // The caps lock, num lock and scroll lock panes; the frame reads the keys itself
  // where the platform tells them.
  void setLockKeys(const LockKeys& keys);
  QString captionText() const;

  // Commands: each menu entry and button carries its id.
  QAction* action(int id) const { return actions_.value(id); }
  // Targets asked after the view shown and the frame (e.g. the instrument commands).
  void addCommandTarget(CommandTarget* target);
  // Recomputes which commands are enabled and marked; targets call it when their
  // state changes.
  void updateCommandStates();

  void setToolbarLayout(const ToolbarLayout& layout);
  const ToolbarLayout& toolbarLayout() const { return toolbarLayout_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The bars' menu, with "自定义...".
  QMenu* createPopupMenu() override;

 private:
  QAction* makeAction(int id, const QString& text);
  void createMenus();
  void createToolbar();
  void createStatusBar();
  void createCaptionBar();
  void createOutlookBar();
  void createViews();
  // The data view, made and put in place.
  void makeDataView();
  void restoreWorkspace();
  void saveWorkspace();
  void updateRecentMenu();

  void runCommand(int id);
  bool runFrameCommand(int id);
  std::optional<bool> frameCommandEnabled(int id) const;
  CommandTarget* activeTarget() const;

  void onOpen();
  void onCustomizeToolbar();
  void applyLook(int look);
  // Keeps the View menu's language for the next start (none: follow the system).
  void chooseLanguage(std::optional<Language> language);

  CQuorA1App& app_;
  RecordDocument& document_;
  Clock& clock_;

  QMap<int, QAction*> actions_;
  QActionGroup* lookGroup_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* recentEmpty_ = nullptr;
  QAction* recentEnd_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  CaptionBar* captionBar_ = nullptr;
  QLabel* statusImageLabel_ = nullptr;
  QLabel* statusTextLabel_ = nullptr;
  std::array<QLabel*, 3> lockPanes_{};
  QStackedWidget* stack_ = nullptr;
  QTimer* blinkTimer_ = nullptr;

  std::array<QWidget*, 3> views_{};
  int active_ = 0;
  std::vector<CommandTarget*> targets_;
  ToolbarLayout toolbarLayout_;
  RecentFileList recent_;

  InstrumentStatus status_;
  StatusTextLatch statusLatch_;
  StatusBlinker blinker_;
  int statusImage_ = -1;
  LibraryWindow* libraryWindow_ = nullptr;  // owned by the frame as its child
  bool sizedToSettings_ = false;  // the outer size was set from the settings at first show
};

}  // namespace quor
