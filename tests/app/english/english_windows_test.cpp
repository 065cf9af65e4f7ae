// quor in English: every window, dialog, menu and header shows English texts (the
// record file's own texts aside), and the data view exports English headers. A program
// of its own, since the language is installed once for the whole process.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/about_dialog.h"
#include "app/app_setup.h"
#include "app/command_ids.h"
#include "app/frame_instrument_view.h"
#include "app/frame_texts.h"
#include "app/help_view.h"
#include "app/main_frame.h"
#include "app/quor_a1_app.h"
#include "app/toolbar_dialog.h"
#include "browser/export_choice.h"
#include "library/library_location.h"
#include "link/hid/clock.h"
#include "link/scripted_ui.h"
#include "model/record_set.h"
#include "sim/record_generator.h"
#include "sim/sim_backend.h"
#include "ui/data_view/data_view.h"
#include "ui/instrument/select_dialog.h"
#include "ui/instrument/set_param_dlg.h"
#include "ui/library/library_window.h"
#include "ui/line_edit_check.h"
#include "ui/print/sel_print_dlg.h"

namespace quor {
namespace {

// Every text `root` and the widgets in it show or name: titles, labels, buttons, group
// boxes, list entries, menus and actions, list headers, accessible names, tool tips.
QStringList WidgetTexts(QWidget* root) {
  QStringList texts;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    texts << w->windowTitle() << w->accessibleName() << w->toolTip();
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
    if (auto* list = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
      for (int c = 0; c < view->model()->columnCount(); ++c)
        texts << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    for (QAction* action : w->actions()) {
      texts << action->text() << action->toolTip();
      if (QMenu* menu = action->menu()) texts << WidgetTexts(menu);
    }
  }
  return texts;
}

// The texts holding a Chinese character, but for the View menu's language entries,
// which name Chinese in Chinese in every language.
QStringList Chinese(const QStringList& texts) {
  static const QRegularExpression kHan(QStringLiteral("\\p{Han}"));
  QStringList chinese = texts.filter(kHan);
  chinese.removeAll(QStringLiteral("语言/Language"));
  chinese.removeAll(QStringLiteral("中文"));
  return chinese;
}

std::string Joined(const QStringList& texts) { return texts.join('\n').toStdString(); }

// The labels, buttons and group boxes of the shown window `root` smaller than their
// texts need (their size hints), by their texts: a text cut at a side or at the bottom.
QStringList CutTexts(QWidget* root) {
  QStringList cut;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root)) continue;
    QString text;
    QSize needed = w->minimumSizeHint();
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
      text = label->text();
      needed = label->sizeHint();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = button->text();
      needed = button->sizeHint();
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) text = box->title();
    if (!text.isEmpty() && (w->width() < needed.width() || w->height() < needed.height())) {
      cut << QStringLiteral("%1 (%2x%3, needs %4x%5)")
                 .arg(text)
                 .arg(w->width())
                 .arg(w->height())
                 .arg(needed.width())
                 .arg(needed.height());
    }
  }
  return cut;
}

// Shows `window`, saves its picture as docs/screenshots keeps it (named with "_200" at
// twice the scale, QT_SCALE_FACTOR=2), and lists its cut texts.
QStringList ShowAndShoot(QWidget* window, const QString& name) {
  window->show();
  QApplication::processEvents();
  QDir().mkpath(SCREENSHOT_DIR);
  const QString scale = window->devicePixelRatio() == 2 ? QStringLiteral("_200") : QString();
  EXPECT_TRUE(window->grab().save(QStringLiteral(SCREENSHOT_DIR "/") + name + scale + ".png"));
  return CutTexts(window);
}

class EnglishWindows : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetUpApplication();
    InstallLanguage(Language::English);
  }
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    app_ = std::make_unique<CQuorA1App>();
    app_->loadSettings(dir_.filePath("bin"));
    frame_ = std::make_unique<CMainFrame>(*app_, *app_->document(), clock_);
  }

  // A record file of made-up records of `type` whose texts are ASCII, so that any
  // Chinese the windows show is their own.
  std::string RecordFile(DeviceType type) {
    GeneratorOptions options;
    options.type = type;
    options.records = 30;
    RecordSet set = GenerateRecordSet(options);
    ParamBlock params = set.params();
    params.setMeasurementName("Store 7");
    set.setParams(params);
    const std::string path = QFile::encodeName(dir_.filePath("log.QuorRec")).toStdString();
    EXPECT_TRUE(SaveRecordFile(path, set, type));
    return path;
  }

  QTemporaryDir dir_;
  ManualClock clock_;
  test::ScriptedUi ui_;  // the instrument view's dialogs, outliving the frame
  std::unique_ptr<CQuorA1App> app_;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(EnglishWindows, EveryViewMenuAndHeaderIsEnglish) {
  for (DeviceType type : {1, 6, 11}) {
    ASSERT_TRUE(frame_->OpenRecordFile(RecordFile(type)));
    for (int view = 0; view < kViewCount; ++view) {
      frame_->SwitchView(cmd::kViewFirst + view);
      EXPECT_TRUE(Chinese(WidgetTexts(frame_.get())).isEmpty())
          << "type " << type << ", view " << view << ":\n"
          << Joined(Chinese(WidgetTexts(frame_.get())));
    }
  }
  EXPECT_TRUE(frame_->windowTitle().endsWith(" - Quor")) << frame_->windowTitle().toStdString();
  QStringList menus;
  for (QAction* a : frame_->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Communication", "&View", "&Help"}));
  auto* view = dynamic_cast<CDataView*>(frame_->view(kDataView));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->dataList()->model()->headerData(2, Qt::Horizontal).toString(),
            QStringLiteral("Temp.(℃)"));
}

TEST_F(EnglishWindows, EveryDialogIsEnglish) {
  ParamBlock block;
  std::vector<std::unique_ptr<QWidget>> dialogs;
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type)
    dialogs.push_back(std::make_unique<CSetParamDlg>(type, 480, block));
  dialogs.push_back(std::make_unique<CSelPrintDlg>(PrintSelection{PrintChoice::Chart},
                                                   CSelPrintDlg::Purpose::Preview));
  dialogs.push_back(std::make_unique<CSelPrintDlg>(PrintSelection{PrintChoice::Report},
                                                   CSelPrintDlg::Purpose::Print));
  dialogs.push_back(
      std::make_unique<CSelectDialog>(std::vector<LoggerEntry>{{"QUORA1", 0}, {"QUORP7", 1}}));
  dialogs.push_back(std::make_unique<CAboutDlg>());
  dialogs.push_back(std::make_unique<ToolbarDialog>(frame_->toolbarLayout(), [this](int id) {
    return new QListWidgetItem(frame_->action(id)->iconText());
  }));
  for (const auto& dialog : dialogs) {
    EXPECT_TRUE(Chinese(WidgetTexts(dialog.get())).isEmpty())
        << dialog->metaObject()->className() << ":\n"
        << Joined(Chinese(WidgetTexts(dialog.get())));
  }
}

// At the scale the test runs at (ctest runs it at 1 and at QT_SCALE_FACTOR=2).
TEST_F(EnglishWindows, EveryWindowShowsItsTextsWhole) {
  ASSERT_TRUE(frame_->OpenRecordFile(RecordFile(6)));
  frame_->resize(1000, 700);
  frame_->SwitchView(cmd::kViewFirst + kDataView);
  const QStringList cut = ShowAndShoot(frame_.get(), "en_data_view");
  EXPECT_TRUE(cut.isEmpty()) << Joined(cut);
  // The instrument view with a logger connected: its button row enabled, its parameter
  // lists filled.
  auto backend = std::make_unique<SimBackend>(clock_);
  SimLoggerOptions logger;
  logger.type = 6;
  backend->add(logger);
  auto* instrument = new FrameInstrumentView(*frame_, *app_, clock_, std::move(backend), &ui_);
  frame_->action(cmd::kConnect)->trigger();
  ASSERT_TRUE(instrument->controller().connected());
  frame_->SwitchView(cmd::kViewFirst + kInstrumentView);
  const QStringList instrumentCut = ShowAndShoot(frame_.get(), "en_instrument_view");
  EXPECT_TRUE(instrumentCut.isEmpty()) << Joined(instrumentCut);
  ParamBlock block;
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    CSetParamDlg dialog(type, 480, block);
    const QStringList dialogCut =
        ShowAndShoot(&dialog, QStringLiteral("en_param_dialog_%1").arg(type));
    EXPECT_TRUE(dialogCut.isEmpty()) << "type " << type << ":\n" << Joined(dialogCut);
  }
  CSelPrintDlg print(PrintSelection{PrintChoice::Chart}, CSelPrintDlg::Purpose::Preview);
  const QStringList printCut = ShowAndShoot(&print, "en_print_choice");
  EXPECT_TRUE(printCut.isEmpty()) << Joined(printCut);
  CSelectDialog select(
      std::vector<LoggerEntry>{{"QUORA1 DATA LOGGER", 0}, {"QUORA1 DATA LOGGER", 1}},
      {{"QA0001", "Store 1"}, {"QA0002", "Store 2"}});
  const QStringList selectCut = ShowAndShoot(&select, "en_device_choice");
  EXPECT_TRUE(selectCut.isEmpty()) << Joined(selectCut);
}

TEST_F(EnglishWindows, TheLibraryWindowShowsItsFilterWholeAtItsSmallestSize) {
  std::string error;
  std::unique_ptr<RecordLibrary> library =
      OpenLibrary(QFile::encodeName(dir_.filePath("library.sqlite")).toStdString(), error);
  ASSERT_TRUE(library) << error;
  // Over the frame, as the program opens it: the frame's font is the window's.
  LibraryWindow window(
      *library, [](int64_t) {}, [](const std::string&) {}, frame_.get());
  window.show();
  window.resize(window.minimumSizeHint());
  QApplication::processEvents();
  auto* logger = window.findChild<QLineEdit*>(QStringLiteral("loggerFilter"));
  ASSERT_NE(logger, nullptr);
  EXPECT_EQ(logger->placeholderText(), QStringLiteral("Instrument number"));
  EXPECT_EQ(test::ShownPlaceholder(*logger), logger->placeholderText());
}

TEST_F(EnglishWindows, ExportAndHelpAreEnglish) {
  ASSERT_TRUE(frame_->OpenRecordFile(RecordFile(1)));
  auto* view = dynamic_cast<CDataView*>(frame_->view(kDataView));
  ASSERT_NE(view, nullptr);
  const std::string csv = QFile::encodeName(dir_.filePath("out.csv")).toStdString();
  ASSERT_TRUE(ExportByName(csv, view->model().texts()).result);
  std::ifstream in(csv, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(bytes.find("Record,Time,Temp.(℃),Humidity(%RH),Dew point(℃)"), std::string::npos)
      << bytes.substr(0, 200);
  EXPECT_TRUE(FindHelpDocument(dir_.path()).endsWith("/help_en.html"));
  // Qt's own buttons are English too.
  QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "OK");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancel");
}

}  // namespace
}  // namespace quor
