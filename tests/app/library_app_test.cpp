// quor and the record library: files opened and downloads are added, an entry opens in
// the data view, and a library that cannot be opened leaves the program without one.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/quor_a1_app.h"
#include "document/record_document.h"
#include "library/library_texts.h"
#include "library/record_library.h"
#include "message_box_answer.h"
#include "model/param_block.h"
#include "model/record_set.h"
#include "sim/record_generator.h"
#include "ui/library/library_window.h"

namespace quor {
namespace {

// Fixture that points settings at a temporary directory and creates the app without starting it,
// so each test calls InitInstance or loadSettings itself.
class LibraryAppTest : public testing::Test {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    app_ = std::make_unique<CQuorA1App>();
  }
  void TearDown() override {
    // Tests that never start the app have no main frame to close.
    if (!app_->mainFrame()) return;
    // The answerer is armed before close because the frame's question is a modal box. Holding it
    // in ok keeps it alive through the close call.
    auto ok = test::AnswerNextBox(QMessageBox::Ok);  // the frame asks before it closes
    app_->mainFrame()->close();
  }

  // Saves 30 generated records with the given seed under the temporary directory. EXPECT is used
  // instead of ASSERT because the helper returns a value.
  std::string RecordFile(const std::string& name, uint32_t seed) {
    GeneratorOptions options;
    options.records = 30;
    options.seed = seed;
    RecordSet set = GenerateRecordSet(options);
    const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
    EXPECT_TRUE(SaveRecordFile(path, set, 1));
    return path;
  }
  // Lists all library entries using an empty filter, reporting the library's error text on
  // failure.
  std::vector<EntryInfo> Entries() {
    std::vector<EntryInfo> entries;
    std::string error;
    EXPECT_TRUE(app_->library()->list({}, entries, error)) << error;
    return entries;
  }

  QTemporaryDir dir_;
  std::unique_ptr<CQuorA1App> app_;
};

// Each opened file is added once as an imported entry, and reopening a held file adds nothing. The
// library window shows both entries, a logger's history merges its files, and opening an entry
// loads that file.
TEST_F(LibraryAppTest, OpenedFilesAreAddedAndEntriesOpenInTheDataView) {
  const std::string first = RecordFile("first.QuorRec", 1);
  const std::string second = RecordFile("second.QuorRec", 2);
  StartOptions start;
  start.recordFile = first;
  start.library.location = dir_.filePath("library.sqlite").toStdString();
  // start.recordFile makes startup open the first file, which adds it to the library.
  app_->InitInstance(dir_.filePath("bin"), start);
  CMainFrame& frame = *app_->mainFrame();
  ASSERT_NE(app_->library(), nullptr);
  ASSERT_TRUE(frame.OpenRecordFile(second));
  ASSERT_TRUE(frame.OpenRecordFile(first));  // held already: nothing new
  const std::vector<EntryInfo> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  for (const EntryInfo& e : entries) EXPECT_EQ(e.source, EntrySource::Imported);

  // Command states are refreshed explicitly, so the Library action reflects the library that is
  // now open.
  frame.updateCommandStates();
  EXPECT_TRUE(frame.action(cmd::kLibrary)->isEnabled());
  frame.showLibrary();
  auto* window = frame.findChild<LibraryWindow*>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->shownIds().size(), 2u);

  // The entry of the second file opens in the data view, its path as the file's.
  const int64_t id = entries[0].sourcePath == second ? entries[0].id : entries[1].id;
  // The logger's history: both files are QA0001's from the same start, so their records
  // come once; then a later recording of 30 records follows.
  GeneratorOptions later;
  later.records = 30;
  later.seed = 3;
  // One day, 86400 s, after 1,600,000,000, which the test treats as the start time shared by the
  // first two files.
  later.startTime = 1'600'000'000 + 86400;
  RecordSet set = GenerateRecordSet(later);
  ParamBlock params = set.params();
  // Giving this file the same instrument number puts it in the same logger history.
  params.setInstrumentNumber("QA0001");
  set.setParams(params);
  const std::string third = dir_.filePath("third.QuorRec").toStdString();
  ASSERT_TRUE(SaveRecordFile(third, set, 1));
  ASSERT_TRUE(frame.OpenRecordFile(third));
  ASSERT_TRUE(frame.openLoggerHistory("QA0001"));
  const auto& history = *app_->document()->table();
  // 60 is the 30 records shared by the first two files, counted once, plus the 30 later ones.
  ASSERT_EQ(history.recordCount(), 60);
  // Records are one minute apart. If record 0 is at T, record 29 is at T+1740, and T+1740+60
  // equals T+1800, which is T+30*60.
  EXPECT_EQ(history.recordTime(29) + 60, history.recordTime(0) + 30 * 60);
  // Record 30 is the first of the later recording, at its start time.
  EXPECT_EQ(history.recordTime(30), 1'600'000'000 + 86400);
  // A history document has a generated name as its path, not a file path.
  EXPECT_EQ(app_->document()->path(), "QA0001_历史记录");
  EXPECT_EQ(frame.activeView(), 1);

  // Opening the entry loads its file, so the document path becomes the second file's path.
  ASSERT_TRUE(frame.openLibraryEntry(id));
  EXPECT_EQ(app_->document()->path(), second);
  EXPECT_EQ(frame.activeView(), 1);
  // The file's bytes must equal the leading bytes of the loaded record set; only as many bytes as
  // the file holds are compared.
  std::ifstream in(second, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(std::vector<uint8_t>(app_->document()->recordSet().bytes.begin(),
                                 app_->document()->recordSet().bytes.begin() +
                                     static_cast<std::ptrdiff_t>(bytes.size())),
            bytes);
}

// The library opens beside the shown window, which does not wait for it: its window is
// offered once it is open, with no file opened or command asked for.
TEST_F(LibraryAppTest, TheLibraryOpensBesideTheWindowAndIsOfferedOnceOpen) {
  // InitInstance returns with the window shown before the library is ready. QTRY_VERIFY runs the
  // event loop until the library becomes available.
  StartOptions start;
  start.library.location = dir_.filePath("library.sqlite").toStdString();
  app_->InitInstance(dir_.filePath("bin"), start);
  EXPECT_TRUE(app_->mainFrame()->isVisible());
  QTRY_VERIFY(app_->hasLibrary());
  EXPECT_TRUE(app_->mainFrame()->action(cmd::kLibrary)->isEnabled());
  EXPECT_NE(app_->library(), nullptr);
}

// With the library turned off there is no library, opening a file still works, and the Library
// command stays disabled.
TEST_F(LibraryAppTest, NoLibraryAddsNothingAndDisablesTheWindow) {
  StartOptions start;
  start.library.off = true;
  app_->InitInstance(dir_.filePath("bin"), start);
  EXPECT_EQ(app_->library(), nullptr);
  ASSERT_TRUE(app_->mainFrame()->OpenRecordFile(RecordFile("a.QuorRec", 1)));
  app_->mainFrame()->updateCommandStates();
  EXPECT_FALSE(app_->mainFrame()->action(cmd::kLibrary)->isEnabled());
}

// A file that is not a usable library is reported in a box and left byte for byte as it was, and
// the program carries on without a library.
TEST_F(LibraryAppTest, ALibraryThatCannotBeOpenedIsReportedAndLeftAlone) {
  const QString path = dir_.filePath("library.sqlite");
  const QByteArray garbage(4096, 'g');
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
  }
  StartOptions start;
  start.library.location = path.toStdString();
  // The answerer is armed before startup because the report may appear during InitInstance or
  // later. QTRY_VERIFY then waits until the box has been seen.
  auto box = test::AnswerNextBox(QMessageBox::Ok);
  app_->InitInstance(dir_.filePath("bin"), start);
  QTRY_VERIFY(box->seen);
  EXPECT_TRUE(box->text.startsWith(QString::fromUtf8("记录库:"))) << box->text.toStdString();
  EXPECT_EQ(box->reason, QString::fromUtf8(library_text::kWorkingWithout));
  EXPECT_EQ(app_->library(), nullptr);
  ASSERT_TRUE(app_->mainFrame()->OpenRecordFile(RecordFile("a.QuorRec", 1)));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The unusable file is neither replaced nor rewritten.
  EXPECT_EQ(file.readAll(), garbage);
}

// ExitInstance writes the settings. The stored location keeps the user, host, path and query of
// the address but drops the password from its user part.
TEST_F(LibraryAppTest, TheSettingsKeepTheLocationWithoutItsPassword) {
  app_->loadSettings(dir_.filePath("bin"));
  app_->settings().libraryLocation =
      QStringLiteral("postgresql://anna:secret@db/quor?sslmode=require");
  app_->ExitInstance();
  EXPECT_EQ(app_->store().value(QStringLiteral("Quor软件/LIBRARY/Location")).toString(),
            QStringLiteral("postgresql://anna@db/quor?sslmode=require"));
}

}  // namespace
}  // namespace quor
