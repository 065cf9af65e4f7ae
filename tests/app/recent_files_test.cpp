/*
 * Checks RecentFileList: newest entry first, no repeats, at most eight entries, removal by index
 * that ignores positions outside the list, and a round trip through a QSettings store under
 * Quor软件/Workspace/RecentFiles.
 */
#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace quor {
namespace {

TEST(RecentFileListTest, LatestFirstWithoutRepeatsAndAtMostEight) {
  RecentFileList list;
  // Adding f0 to f9 keeps f9 down to f2, eight entries in all; re-adding f5 moves it to the front
  // without growing the list or repeating it.
  for (int i = 0; i < 10; ++i) list.add("/d/f" + std::to_string(i) + ".QuorRec");
  ASSERT_EQ(list.paths().size(), 8);
  EXPECT_EQ(list.paths().front(), "/d/f9.QuorRec");
  EXPECT_EQ(list.paths().back(), "/d/f2.QuorRec");
  list.add("/d/f5.QuorRec");
  EXPECT_EQ(list.paths().size(), 8);
  EXPECT_EQ(list.paths().front(), "/d/f5.QuorRec");
  EXPECT_EQ(std::count(list.paths().begin(), list.paths().end(), "/d/f5.QuorRec"), 1);
}

TEST(RecentFileListTest, RemoveOutsideTheListDoesNothing) {
  RecentFileList list;
  list.add("/d/a.QuorRec");
  list.add("/d/b.QuorRec");
  // Indexes 5 and -1 lie outside the two entries and change nothing; index 1 removes the older
  // entry, a.
  list.remove(5);
  list.remove(-1);
  EXPECT_EQ(list.paths().size(), 2);
  list.remove(1);
  EXPECT_EQ(list.paths(), std::vector<std::string>{"/d/b.QuorRec"});
}

TEST(RecentFileListTest, SavedInTheWorkspace) {
  QTemporaryDir dir;
  QSettings store(dir.filePath("s.conf"), QSettings::IniFormat);
  RecentFileList saved;
  saved.add("/d/a.QuorRec");
  saved.add("/d/记录 b.QuorRec");
  saved.add("/d/\xb2\xe2\xca\xd4.QuorRec");  // a GBK name: no UTF-8
  saved.save(store);
  // Entries are written from File1 onward in list order, newest first, so File2 holds the
  // second-latest entry, the name with a space.
  EXPECT_EQ(store.value("Quor软件/Workspace/RecentFiles/File2").toString(), "/d/记录 b.QuorRec");
  RecentFileList loaded;
  loaded.load(store);
  // The non-UTF-8 bytes load back equal to what was saved.
  EXPECT_EQ(loaded.paths(), saved.paths());
  RecentFileList shorter;
  shorter.add("/d/c.QuorRec");
  shorter.save(store);  // the later entries of the earlier list go
  loaded.load(store);
  EXPECT_EQ(loaded.paths(), std::vector<std::string>{"/d/c.QuorRec"});
}

}  // namespace
}  // namespace quor
