/*
 * Tests file replacement, regular-file reading and local-time conversion against real files in a
 * scratch folder. ReplaceFile hands a writer callback a temporary path in the target's folder, and
 * ReplaceFileBytes feeds it a byte vector. The tests check the mode of new and kept files,
 * following symbolic links, and refusing links in shared sticky folders. They also check refusing
 * non-regular targets, failing writes and leftovers. Umask, file-size limit, SIGXFSZ handler and
 * alarm are process-wide, so each test puts them back before it finishes.
 */
#include "model/platform.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model_test_support.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A missing or unreadable file gives an empty string, because the stream fails before yielding any
// character.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The mask keeps the permission bits plus setuid, setgid and sticky, so the comparison sees those
// too. EXPECT is used because ASSERT cannot return a value.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Names in a folder, to see that no temporary file is left.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets the umask for one test and puts the old one back.
class UmaskGuard {
 public:
  // umask returns the previous mask, which is kept so the destructor can put it back.
  explicit UmaskGuard(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskGuard() { ::umask(previous_); }
  UmaskGuard(const UmaskGuard&) = delete;
  UmaskGuard& operator=(const UmaskGuard&) = delete;

 private:
  mode_t previous_;
};

// Each test gets its own scratch folder, which is removed with everything in it afterwards.
class ReplaceFileTest : public testing::Test {
 protected:
  test::ScratchDir dir_;
};

TEST_F(ReplaceFileTest, NewFileGetsTheModeOfTheUmask) {
  // A new file gets 0666 & ~mask: 022 gives 0644, 077 gives 0600 and 002 gives 0664.
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    SCOPED_TRACE(mask);
    const UmaskGuard umask(mask);
    const std::string path = dir_.file("new.txt");
    ASSERT_TRUE(ReplaceFileBytes(path, Bytes("new")));
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(ModeOf(path), 0666 & ~mask);
    // The routine never changes the process's umask.
    EXPECT_EQ(::umask(mask), mask);
    // The file is removed so the next mask creates it anew rather than keeping the old mode.
    fs::remove(path);
  }
}

// The existing file's bits are kept even where they differ from what umask 022 would give a new
// file, such as 0604 or 0755.
TEST_F(ReplaceFileTest, ReplacedFileKeepsItsPermissionBits) {
  const UmaskGuard umask(022);
  const std::string path = dir_.file("kept.txt");
  WriteFile(path, "old");
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(ReplaceFileBytes(path, Bytes("replaced")));
    EXPECT_EQ(ReadFile(path), "replaced");
    EXPECT_EQ(ModeOf(path), mode);
  }
  // After four replacements no temporary file is left in the folder.
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"kept.txt"});
}

// The links cover an absolute target, a relative target resolved against the link's own folder,
// and a link to another link.
TEST_F(ReplaceFileTest, SymbolicLinkIsReplacedThroughTheLink) {
  fs::create_directory(dir_.path() / "real");
  fs::create_directory(dir_.path() / "links");
  const std::string target = dir_.file("real/data.txt");
  WriteFile(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const std::string absolute = dir_.file("links/absolute.txt");
  const std::string relative = dir_.file("links/relative.txt");
  const std::string chained = dir_.file("links/chained.txt");
  fs::create_symlink(target, absolute);
  fs::create_symlink("../real/data.txt", relative);
  fs::create_symlink("relative.txt", chained);

  // Each write must reach the target and keep its 0640 mode, while the link itself stays a link.
  for (const std::string& link : {absolute, relative, chained}) {
    SCOPED_TRACE(link);
    const std::string content = "through " + link;
    ASSERT_TRUE(ReplaceFileBytes(link, Bytes(content)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), content);
    EXPECT_EQ(ModeOf(target), 0640);
  }
  EXPECT_EQ(Names(dir_.path() / "real"), std::vector<std::string>{"data.txt"});
  EXPECT_EQ(Names(dir_.path() / "links"),
            (std::vector<std::string>{"absolute.txt", "chained.txt", "relative.txt"}));

  // A link to a file not yet there creates that file.
  const std::string dangling = dir_.file("links/dangling.txt");
  // The dangling link's relative target lies in real/, so the new file must appear there.
  fs::create_symlink("../real/later.txt", dangling);
  ASSERT_TRUE(ReplaceFileBytes(dangling, Bytes("later")));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadFile(dir_.file("real/later.txt")), "later");
}

// A link in a sticky folder that anyone may write to is followed only when this user or
// the folder's owner made it, as the kernel follows links on open; another user's link
// must not make us replace the file it points to. Setting owners needs the superuser.
TEST_F(ReplaceFileTest, LinkOfAnotherUserInASharedStickyFolderIsNotFollowed) {
  // Any uid different from the current one works as the other user.
  const uid_t me = ::geteuid();
  const uid_t other = me + 4242;
  const std::string victim = dir_.file("victim.txt");
  const struct {
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  } cases[] = {
      {01777, me, other, false},    // someone else's link in /tmp
      {01777, other, other, true},  // the folder owner's own link
      {01777, other, me, true},     // this user's link
      {00777, me, other, true},     // not sticky: the kernel follows it too
      {01775, me, other, true},     // sticky but not writable by anyone
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.folderMode << std::dec << " folder "
                                    << c.folderOwner << " link " << c.linkOwner);
    // Each case gets a fresh folder, so owners and modes from one case never carry over to the
    // next.
    const fs::path shared = dir_.path() / ("shared" + std::to_string(index++));
    fs::create_directory(shared);
    const std::string link = (shared / "out.txt").string();
    const std::string dangling = (shared / "new.txt").string();
    const std::string later = dir_.file("later" + std::to_string(index) + ".txt");
    fs::create_symlink(victim, link);
    fs::create_symlink(later, dangling);
    WriteFile(victim, "victim");
    // Changing a link's owner to another uid fails without privileges. The first such failure
    // skips the whole test.
    if (::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)) != 0) {
      GTEST_SKIP() << "setting the owner of a link needs the superuser";
    }
    ASSERT_EQ(::lchown(dangling.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);

    // Both an existing target and a not-yet-existing one are tried, and they must be followed or
    // refused alike.
    const FileResult existing = ReplaceFileBytes(link, Bytes("new"));
    const FileResult created = ReplaceFileBytes(dangling, Bytes("new"));
    if (c.followed) {
      EXPECT_TRUE(existing) << existing.reason;
      EXPECT_TRUE(created) << created.reason;
      EXPECT_EQ(ReadFile(victim), "new");
      EXPECT_EQ(ReadFile(later), "new");
    } else {
      EXPECT_FALSE(existing);
      EXPECT_EQ(existing.reason, "不跟随公共文件夹中他人的符号链接");
      EXPECT_FALSE(created);
      EXPECT_EQ(created.reason, existing.reason);
      EXPECT_EQ(ReadFile(victim), "victim");
      // A refused link must not create the file it points to.
      EXPECT_FALSE(fs::exists(later));
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(dangling));
    // The shared folder still holds only the two links, so nothing was written or left behind in
    // it.
    EXPECT_EQ(Names(shared), (std::vector<std::string>{"new.txt", "out.txt"}));
    fs::remove(later);
  }
}

// The rename would delete a FIFO or device node and put a plain file in its place.
TEST_F(ReplaceFileTest, OnlyARegularFileOrANewNameIsATarget) {
  // A FIFO, a link to it, and a character device are tried. The device is added only when mknod
  // succeeds.
  const std::string fifo = dir_.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = dir_.file("to-fifo");
  fs::create_symlink("fifo", link);
  std::vector<std::string> targets = {fifo, link};
  const std::string device = dir_.file("null");
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) targets.push_back(device);

  for (const std::string& path : targets) {
    SCOPED_TRACE(path);
    const FileResult result = ReplaceFileBytes(path, Bytes("x"));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "不是普通文件");
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  if (targets.size() > 2) {
    EXPECT_TRUE(fs::is_character_file(device));
  }
  // The folder's entry count equals the targets', so no temporary file remains.
  EXPECT_EQ(Names(dir_.path()).size(), targets.size());
}

// The name is 254 characters long. The save must still succeed and leave only that one file.
TEST_F(ReplaceFileTest, NameNearTheFileSystemLimitSaves) {
  const std::string path = dir_.file(std::string(250, 'n') + ".txt");
  WriteFile(path, "old");
  ASSERT_TRUE(ReplaceFileBytes(path, Bytes("new")));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(Names(dir_.path()).size(), 1u);
}

// Capping the file size at 1024 bytes makes the 5000-byte write fail with the system's "File too
// large" text. SIGXFSZ is ignored because its default action would end the test process. The limit
// and the handler are restored straight after the call.
TEST_F(ReplaceFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string path = dir_.file("old.txt");
  WriteFile(path, "old content");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const FileResult result = ReplaceFileBytes(path, std::vector<uint8_t>(5000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(result);
  EXPECT_EQ(result.reason, "File too large");
  EXPECT_EQ(ReadFile(path), "old content");
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"old.txt"});
}

TEST_F(ReplaceFileTest, WriterFailureAndBadTargetsLeaveNothingBehind) {
  const std::string path = dir_.file("old.txt");
  WriteFile(path, "old content");
  std::string seenTemp;
  // The writer leaves half-written data and reports failure. Its reason must come back unchanged,
  // and the old file must survive. The temporary file sits in the same folder with a name under 20
  // characters and is removed.
  const FileResult failed = ReplaceFile(path, [&seenTemp](const std::string& tempPath) {
    seenTemp = tempPath;
    WriteFile(tempPath, "half");
    return FileResult::Failure("writer failed");
  });
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.reason, "writer failed");
  EXPECT_EQ(fs::path(seenTemp).parent_path(), dir_.path());
  EXPECT_LT(fs::path(seenTemp).filename().string().size(), 20u);
  EXPECT_EQ(ReadFile(path), "old content");
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"old.txt"});

  // The reasons are the system error texts. A missing folder, a directory target and an empty path
  // must all fail without leaving anything in the scratch folder.
  EXPECT_EQ(ReplaceFileBytes(dir_.file("missing/new.txt"), Bytes("x")).reason,
            "No such file or directory");
  fs::create_directory(dir_.path() / "folder");
  EXPECT_EQ(ReplaceFileBytes(dir_.file("folder"), Bytes("x")).reason, "Is a directory");
  EXPECT_FALSE(ReplaceFileBytes("", Bytes("x")));
  EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"folder", "old.txt"}));
  EXPECT_TRUE(fs::is_empty(dir_.path() / "folder"));
}

// The limit caps how many bytes are read. The second call replaces the vector's content rather
// than appending to it.
TEST(ReadRegularFile, ReadsUpToTheLimit) {
  test::ScratchDir dir;
  const std::string path = dir.file("data.bin");
  WriteFile(path, "0123456789");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadRegularFile(path, 4, bytes));
  EXPECT_EQ(bytes, Bytes("0123"));
  ASSERT_TRUE(ReadRegularFile(path, 100, bytes));
  EXPECT_EQ(bytes, Bytes("0123456789"));
}

// A FIFO without a writer would block an ordinary open for ever; the alarm turns
// such a hang into a failure.
TEST(ReadRegularFile, RefusesAnythingButARegularFileWithoutBlocking) {
  test::ScratchDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::alarm(10);
  // A FIFO, a directory and a device file must all be refused, and on refusal the output vector
  // keeps its old content.
  for (const std::string& path : {fifo, dir.path().string(), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    std::vector<uint8_t> bytes = Bytes("kept");
    const FileResult result = ReadRegularFile(path, 100, bytes);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "不是普通文件");
    EXPECT_EQ(bytes, Bytes("kept"));
  }
  ::alarm(0);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(ReadRegularFile(dir.file("missing"), 100, bytes).reason, "No such file or directory");
}

// 1273629600 is 2010-05-12 10:00 at +08. tm_year counts from 1900 and tm_mon from 0, hence 110 and
// 4.
TEST(LocalTime, RoundTripsAndRollsOver) {
  const test::TzGuard zone("Asia/Shanghai");
  std::tm local{};
  ASSERT_TRUE(ToLocalTime(1273629600, local));  // 2010-05-12 10:00:00 +08
  EXPECT_EQ(local.tm_year, 110);
  EXPECT_EQ(local.tm_mon, 4);
  EXPECT_EQ(local.tm_mday, 12);
  EXPECT_EQ(local.tm_hour, 10);
  EXPECT_EQ(FromLocalTime(local), 1273629600);
  local.tm_mon = 3;
  // April 31 normalizes to May 1, eleven days before May 12. tm_isdst of -1 lets the library work
  // out daylight saving itself.
  local.tm_mday = 31;  // 31 April is 1 May
  local.tm_isdst = -1;
  EXPECT_EQ(FromLocalTime(local), 1273629600 - 11 * 86400);
}

}  // namespace
}  // namespace quor
