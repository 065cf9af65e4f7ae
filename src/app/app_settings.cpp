/*
 * Reads and writes the application settings in a QSettings store, every key under one group.
 * Loading keeps each field's default when a key is missing or not an integer, and raises MaxN to
 * at least its minimum. Saving writes the same keys back, with the library location stripped of
 * its password. The language and the visual style have their own keys, written separately.
 */
#include "app/app_settings.h"

#include <QSettings>

#include <algorithm>

#include "library/library_location.h"

namespace quor {

namespace {

// toInt clears ok for a missing or non-numeric value, so the fallback is used instead of 0.
int ReadInt(QSettings& s, const char* key, int fallback) {
  bool ok = false;
  const int value = s.value(key).toInt(&ok);
  return ok ? value : fallback;
}

}  // namespace

AppSettings LoadAppSettings(QSettings& s) {
  AppSettings v;
  s.beginGroup(kSettingsGroup);
  v.cx = ReadInt(s, "WINSIZE/Cx", v.cx);
  v.cy = ReadInt(s, "WINSIZE/Cy", v.cy);
  v.deviceType = ReadInt(s, "READPARAM/DevType", v.deviceType);
  v.readParamInterval = ReadInt(s, "READPARAM/ReadParamInterval", v.readParamInterval);
  v.trendPos = ReadInt(s, "TREND/TrendPos", v.trendPos);
  // Booleans are stored as 0 or 1; any non-zero integer reads back as true.
  v.showStats = ReadInt(s, "TREND/ShowStats", v.showStats ? 1 : 0) != 0;
  v.whitePlot = ReadInt(s, "TREND/WhitePlot", v.whitePlot ? 1 : 0) != 0;
  v.maxN = std::max(ReadInt(s, "RECORD/MaxN", v.maxN), kMinMaxN);
  v.datRecFile = s.value("RECORD/DatRecFile", v.datRecFile).toString();
  // The fallback is the literal 1 here rather than the field, which matches the field's default of
  // true.
  v.libraryEnabled = ReadInt(s, "LIBRARY/Enabled", 1) != 0;
  v.libraryLocation = s.value("LIBRARY/Location", v.libraryLocation).toString();
  s.endGroup();
  return v;
}

void SaveAppSettings(QSettings& s, const AppSettings& v) {
  s.beginGroup(kSettingsGroup);
  s.setValue("WINSIZE/Cx", v.cx);
  s.setValue("WINSIZE/Cy", v.cy);
  s.setValue("READPARAM/DevType", v.deviceType);
  s.setValue("READPARAM/ReadParamInterval", v.readParamInterval);
  s.setValue("READPARAM/EnAutoReadParam", 1);
  s.setValue("TREND/TrendPos", v.trendPos);
  s.setValue("TREND/ShowStats", v.showStats ? 1 : 0);
  s.setValue("TREND/WhitePlot", v.whitePlot ? 1 : 0);
  s.setValue("RECORD/MaxN", v.maxN);
  s.setValue("RECORD/DatRecFile", v.datRecFile);
  s.setValue("LIBRARY/Enabled", v.libraryEnabled ? 1 : 0);
  s.setValue("LIBRARY/Location",
             QString::fromStdString(WithoutPassword(v.libraryLocation.toStdString())));
  s.endGroup();
}

void SaveApplicationLook(QSettings& s, int look) {
  s.setValue(QString(kSettingsGroup) + "/Workspace/ApplicationLook", look);
}

namespace {

const QString kLanguageKey = QString(kSettingsGroup) + QStringLiteral("/LANGUAGE/Language");

}  // namespace

std::optional<Language> LoadLanguageSetting(QSettings& s) {
  return ParseLanguage(s.value(kLanguageKey).toString().toStdString());
}

void SaveLanguageSetting(QSettings& s, std::optional<Language> language) {
  if (language) {
    s.setValue(kLanguageKey, QString::fromLatin1(LanguageCode(*language)));
  } else {
    // Removing the key leaves no stored language at all, instead of an empty value.
    s.remove(kLanguageKey);
  }
}

}  // namespace quor
