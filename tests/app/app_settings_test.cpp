/*
 * Tests loading and saving AppSettings through an INI QSettings file in a temporary folder. The
 * cases cover defaults when keys are absent, a round trip whose keys sit under the
 * application-title group, the raising of a small MaxN, the fallback for unparsable numbers, a
 * look value that is saved but never loaded, and the optional language setting.
 */
#include "app/app_settings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace quor {
namespace {

class AppSettingsTest : public testing::Test {
 protected:
  // Each call opens a fresh QSettings on the same file, so a store destroyed earlier has already
  // written its values for the next one to read.
  QSettings Store() { return QSettings(dir_.filePath("Quor_CHN.conf"), QSettings::IniFormat); }
  QTemporaryDir dir_;
};

TEST_F(AppSettingsTest, DefaultsWithoutStoredValues) {
  QSettings store = Store();
  const AppSettings v = LoadAppSettings(store);
  EXPECT_EQ(v.cx, 1000);
  EXPECT_EQ(v.cy, 700);
  EXPECT_EQ(v.deviceType, 6);
  EXPECT_EQ(v.readParamInterval, 1);
  EXPECT_EQ(v.trendPos, 1);
  EXPECT_EQ(v.maxN, 432000);
  EXPECT_TRUE(v.datRecFile.isEmpty());
  EXPECT_EQ(v.applicationLook, 215);
}

TEST_F(AppSettingsTest, RoundTripUnderTheApplicationTitle) {
  AppSettings written;
  written.cx = 1234;
  written.cy = 567;
  written.deviceType = 8;
  written.readParamInterval = 3;
  written.trendPos = 0;
  written.maxN = 20000;
  written.datRecFile = QStringLiteral("/home/u/DAT/记录 1.QuorRec");
  {
    // The inner scope destroys this store before the reading store opens, which syncs the written
    // values to the file.
    QSettings store = Store();
    SaveAppSettings(store, written);
  }
  QSettings store = Store();
  // The keys are read raw to pin the group and key names that SaveAppSettings writes.
  EXPECT_EQ(store.value("Quor软件/WINSIZE/Cx").toInt(), 1234);
  EXPECT_EQ(store.value("Quor软件/READPARAM/EnAutoReadParam").toInt(), 1);
  const AppSettings read = LoadAppSettings(store);
  EXPECT_EQ(read.cx, written.cx);
  EXPECT_EQ(read.cy, written.cy);
  EXPECT_EQ(read.deviceType, written.deviceType);
  EXPECT_EQ(read.readParamInterval, written.readParamInterval);
  EXPECT_EQ(read.trendPos, written.trendPos);
  EXPECT_EQ(read.maxN, written.maxN);
  EXPECT_EQ(read.datRecFile, written.datRecFile);
}

TEST_F(AppSettingsTest, SmallMaxNIsWrittenBackAs14400) {
  QSettings store = Store();
  // 100 is below the range kept, so loading yields 14400, and saving the loaded value stores 14400
  // in place of 100.
  store.setValue("Quor软件/RECORD/MaxN", 100);
  const AppSettings v = LoadAppSettings(store);
  EXPECT_EQ(v.maxN, 14400);
  SaveAppSettings(store, v);
  EXPECT_EQ(store.value("Quor软件/RECORD/MaxN").toInt(), 14400);
}

TEST_F(AppSettingsTest, UnreadableNumbersKeepTheirDefaults) {
  QSettings store = Store();
  // Text that toInt cannot parse leaves Cx at its default of 1000 rather than 0.
  store.setValue("Quor软件/WINSIZE/Cx", "wide");
  EXPECT_EQ(LoadAppSettings(store).cx, 1000);
}

TEST_F(AppSettingsTest, ApplicationLookIsWrittenButNotRead) {
  QSettings store = Store();
  // 216 differs from the default 215, so reading back 215 shows that the stored key is ignored on
  // load.
  SaveApplicationLook(store, 216);
  EXPECT_EQ(store.value("Quor软件/Workspace/ApplicationLook").toInt(), 216);
  EXPECT_EQ(LoadAppSettings(store).applicationLook, 215);
}

TEST_F(AppSettingsTest, LanguageIsKeptOrFollowsTheSystem) {
  QSettings store = Store();
  // With no stored key the language is unset, which means the system language is followed.
  EXPECT_EQ(LoadLanguageSetting(store), std::nullopt);
  SaveLanguageSetting(store, Language::English);
  EXPECT_EQ(store.value("Quor软件/LANGUAGE/Language").toString(), "en");
  EXPECT_EQ(LoadLanguageSetting(store), Language::English);
  SaveLanguageSetting(store, Language::Chinese);
  EXPECT_EQ(LoadLanguageSetting(store), Language::Chinese);
  // Saving nullopt removes the key instead of storing an empty value.
  SaveLanguageSetting(store, std::nullopt);
  EXPECT_FALSE(store.contains("Quor软件/LANGUAGE/Language"));
  store.setValue("Quor软件/LANGUAGE/Language", "klingon");  // an unknown value follows the system
  EXPECT_EQ(LoadLanguageSetting(store), std::nullopt);
}

}  // namespace
}  // namespace quor
