#include "app/quor_a1_app.h"

#include <QStandardPaths>

#include <ctime>

#include "app/data_folder.h"
#include "app/frame_document.h"
#include "app/main_frame.h"
#include "link/clock.h"

namespace quor {

CQuorA1App::CQuorA1App()
    : store_(QStringLiteral("Pellam"), QStringLiteral("Quor_CHN")),
      timeZoneMinutes_(ComputeTimeZoneMinutes(std::time(nullptr))),
      clock_(std::make_unique<SystemClock>()) {}

CQuorA1App::~CQuorA1App() = default;

void CQuorA1App::LoadSettings(const QString& appFolder) {
  settings_ = LoadAppSettings(store_);
  appFolder_ = appFolder;
  dataFolder_ = ChooseDataFolder(
      appFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void CQuorA1App::InitInstance(const QString& appFolder, const QString& recordFile) {
  LoadSettings(appFolder);
  document_ = MakeRecordFileDocument();
  frame_ = std::make_unique<CMainFrame>(*this, *document_, *clock_);
  frame_->show();
  if (!recordFile.isEmpty()) frame_->OpenAndRemember(recordFile);
}

void CQuorA1App::ExitInstance() { SaveAppSettings(store_, settings_); }

}  // namespace quor
