/*
 * Runs the start-up and shut-down of the application object. InitInstance loads the settings and
 * the record document, builds and shows the main frame with its instrument side, and starts
 * opening the record library on a separate thread. Only after that does it open a record file
 * given on the command line. The library is handed over by takeOpenedLibrary, reached either from
 * the thread's finished signal or from library() when the library is first needed; both wait on
 * the thread, so the members it writes are read only after it ends. ExitInstance writes the
 * current document path back into the settings before saving them.
 */
#include "app/quor_a1_app.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <ctime>

#include "app/data_folder.h"
#include "app/frame_instrument_view.h"
#include "app/main_frame.h"
#include "app/message_box.h"
#include "document/record_document.h"
#include "front/logger_options.h"
#include "library/library_location.h"
#include "library/library_texts.h"
#include "library/record_library.h"
#include "link/hid/clock.h"
#include "link/hid/composite_backend.h"
#include "model/tr_text.h"

namespace quor {

CQuorA1App::CQuorA1App()
    : store_(QStringLiteral("Pellam"), QStringLiteral("Quor_CHN")),
      timeZoneMinutes_(ComputeTimeZoneMinutes(std::time(nullptr))),
      clock_(std::make_unique<SystemClock>()) {}

CQuorA1App::~CQuorA1App() {
  // Waits so that the opening thread, which writes into this object, has ended before the members
  // are destroyed.
  if (libraryOpening_) libraryOpening_->wait();
}

void CQuorA1App::loadSettings(const QString& appFolder) {
  settings_ = LoadAppSettings(store_);
  appFolder_ = appFolder;
  dataFolder_ = ChooseDataFolder(appFolder,
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  // The document starts at the file named in the settings just loaded, so this must come after
  // LoadAppSettings.
  document_ =
      std::make_unique<RecordDocument>(QFile::encodeName(settings_.datRecFile).toStdString());
}

void CQuorA1App::InitInstance(const QString& appFolder, const StartOptions& options) {
  loadSettings(appFolder);
  startOptions_ = options;
  frame_ = std::make_unique<CMainFrame>(*this, *document_, *clock_);
  // The frame owns the instrument side.
  new FrameInstrumentView(*frame_, *this, *clock_, MakeBackend(options.loggers.choices, *clock_));
  frame_->show();
  if (settings_.libraryEnabled && !options.library.off) {
    // The default file where the desktop keeps its data (XDG_DATA_HOME honoured).
    std::string location = options.library.location.empty()
                               ? settings_.libraryLocation.toStdString()
                               : options.library.location;
    if (location.empty()) {
      const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/Pellam/Quor_CHN");
      QDir().mkpath(folder);
      location = QFile::encodeName(folder + QStringLiteral("/library.sqlite")).toStdString();
    }
    // The location is captured by value; the result and any error land in members that are read
    // only after the thread ends.
    libraryOpening_.reset(QThread::create(
        [this, location] { openedLibrary_ = OpenLibrary(location, libraryError_); }));
    // With the frame as context, the handover runs in the frame's thread when the opening ends.
    QObject::connect(libraryOpening_.get(), &QThread::finished, frame_.get(),
                     [this] { takeOpenedLibrary(); });
    libraryOpening_->start();
  }
  if (!options.recordFile.empty()) frame_->openAndRemember(options.recordFile);
}

RecordLibrary* CQuorA1App::library() {
  takeOpenedLibrary();
  return library_.get();
}

void CQuorA1App::takeOpenedLibrary() {
  if (!libraryOpening_) return;  // taken over already, or never opened
  libraryOpening_->wait();
  // Resetting the thread makes later calls return at once, so the finished signal that arrives
  // after library() has already taken over does nothing.
  libraryOpening_.reset();
  library_ = std::move(openedLibrary_);
  if (!library_) {
    ShowWarning(frame_.get(), QString::fromStdString(libraryError_),
                QString::fromUtf8(Tr("LibraryText", library_text::kWorkingWithout)));
  }
  frame_->updateCommandStates();  // the library's window is offered from now on
}

void CQuorA1App::addToLibrary(const std::string& path, EntrySource source,
                              const std::string& product) {
  RecordLibrary* open = library();
  if (!open) return;
  Recording recording;
  std::string reason;
  AddOutcome outcome;
  if (ReadRecording(path, {source, path, product}, recording, reason)) {
    outcome = open->add(recording);
  } else {
    outcome.reason = reason;
  }
  if (outcome.kind == AddOutcome::Kind::Failed)
    ShowWarning(frame_.get(), QString::fromStdString(AddOutcomeText(outcome)));
}

void CQuorA1App::ExitInstance() {
  if (document_) settings_.datRecFile = QFile::decodeName(document_->path().c_str());
  SaveAppSettings(store_, settings_);
}

}  // namespace quor
