#include "app/quor_a1_app.h"

#include <QFile>
#include <QStandardPaths>

#include <ctime>

#include "app/data_folder.h"
#include "app/frame_instrument_view.h"
#include "app/main_frame.h"
#include "document/record_document.h"
#include "front/logger_options.h"
#include "link/hid/clock.h"
#include "link/hid/composite_backend.h"

namespace quor {

CQuorA1App::CQuorA1App()
    : store_(QStringLiteral("Pellam"), QStringLiteral("Quor_CHN")),
      timeZoneMinutes_(ComputeTimeZoneMinutes(std::time(nullptr))),
      clock_(std::make_unique<SystemClock>()) {}

CQuorA1App::~CQuorA1App() = default;

void CQuorA1App::loadSettings(const QString& appFolder) {
  settings_ = LoadAppSettings(store_);
  appFolder_ = appFolder;
  dataFolder_ = ChooseDataFolder(appFolder,
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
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
  if (!options.recordFile.empty()) frame_->openAndRemember(options.recordFile);
}

void CQuorA1App::ExitInstance() {
  if (document_) settings_.datRecFile = QFile::decodeName(document_->path().c_str());
  SaveAppSettings(store_, settings_);
}

}  // namespace quor
