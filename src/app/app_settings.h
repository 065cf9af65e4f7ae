// The application's persistent settings: read once at start, written at exit.
#pragma once

#include <QString>

#include <optional>

#include "front/language.h"
#include "model/device_types.h"

class QSettings;

namespace quor {

// Group of every value: the application title.
inline constexpr const char* kSettingsGroup = "Quor软件";
inline constexpr int kMinMaxN = 14400;  // smaller stored "MaxN" values are raised to this

struct AppSettings {
  int cx = 1000;  // main frame outer width in pixels
  int cy = 700;   // main frame outer height in pixels
  int deviceType = kDefaultDeviceType;
  int readParamInterval = 1;
  int trendPos = 1;        // arrangement of the data view
  bool showStats = false;  // the data view's statistics pane
  bool whitePlot = false;  // the chart's white plot ("白底"), for screen and print
  int maxN = 432000;       // kept and written back, not used otherwise
  QString datRecFile;      // the record file last saved or opened
  // Visual style command in use. Written whenever a style is applied but never read:
  // every start begins with the blue style.
  int applicationLook = 215;
  // The record library: whether downloads and opened files are added, and where it is
  // (a SQLite file or a PostgreSQL URI without password; empty for the default file).
  bool libraryEnabled = true;
  QString libraryLocation;
};

// Reads the values of the sections "WINSIZE", "READPARAM", "TREND", "RECORD" and
// "LIBRARY" below the group; missing or unreadable values keep their defaults.
AppSettings LoadAppSettings(QSettings& settings);
// Writes the values read at start; "EnAutoReadParam" is always written as 1, the library
// location without a password (libpq finds it in ~/.pgpass). The
// visual style is written on its own when applied (SaveApplicationLook).
void SaveAppSettings(QSettings& settings, const AppSettings& values);
void SaveApplicationLook(QSettings& settings, int look);

// The language chosen in the View menu ("LANGUAGE/Language": "zh" or "en"); none to
// follow the system. A change applies at the next start.
std::optional<Language> LoadLanguageSetting(QSettings& settings);
void SaveLanguageSetting(QSettings& settings, std::optional<Language> language);

}  // namespace quor
