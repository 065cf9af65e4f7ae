/*
 * Tests the choice of the DAT data folder. IsInstalledPrefix classifies program folders by path
 * prefix. ChooseDataFolder prefers a DAT folder beside the program and creates it there. When the
 * program sits under an installed prefix, or DAT there is an ordinary file, it creates DAT under
 * the user folder instead.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quor {
namespace {

TEST(DataFolderTest, InstalledPrefixes) {
  struct Case {
    const char* folder;
    bool installed;
  };
  // Prefixes match whole path components, so /usrlocal and /optical do not count, and a path that
  // climbs out of /usr/local with .. is judged by where it leads.
  for (const Case& c :
       {Case{"/usr/bin", true}, Case{"/usr/local/bin", true}, Case{"/opt/quor/bin", true},
        Case{"/usr", true}, Case{"/usrlocal/bin", false}, Case{"/home/u/quor/build", false},
        Case{"/optical", false}, Case{"/usr/local/../../home/u", false}}) {
    EXPECT_EQ(IsInstalledPrefix(c.folder), c.installed) << c.folder;
  }
}

class DataFolderChoice : public testing::Test {
 protected:
  QString AppFolder() const { return dir_.filePath("app"); }
  QString UserFolder() const { return dir_.filePath("user"); }
  QTemporaryDir dir_;
};

TEST_F(DataFolderChoice, BesideTheExecutableIsCreated) {
  QDir().mkpath(AppFolder());
  const QString folder = ChooseDataFolder(AppFolder(), UserFolder());
  EXPECT_EQ(folder, QDir(AppFolder()).filePath("DAT"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // The user folder stays uncreated when the folder beside the program works.
  EXPECT_FALSE(QFileInfo::exists(UserFolder()));
}

TEST_F(DataFolderChoice, FallsBackWhenDatIsNotAFolder) {
  QDir().mkpath(AppFolder());
  // A plain file named DAT blocks creating the folder beside the program.
  QFile blocker(QDir(AppFolder()).filePath("DAT"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString folder = ChooseDataFolder(AppFolder(), UserFolder());
  EXPECT_EQ(folder, QDir(UserFolder()).filePath("DAT"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(DataFolderChoice, InstalledProgramUsesTheUserFolder) {
  EXPECT_EQ(ChooseDataFolder("/usr/bin", UserFolder()), QDir(UserFolder()).filePath("DAT"));
  // The installed location is left untouched, and no DAT appears under /usr/bin.
  EXPECT_FALSE(QFileInfo::exists("/usr/bin/DAT"));
  EXPECT_TRUE(QFileInfo(QDir(UserFolder()).filePath("DAT")).isDir());
}

}  // namespace
}  // namespace quor
