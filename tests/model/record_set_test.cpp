/*
 * Checks record files on disk. SaveRecordFile writes the type's magic and capped stored count into
 * the set, keeping type 2's stored count as it is. It cuts the records to the type's capacity, or
 * to the effective count for circular type 2, and writes header plus records through a temporary
 * file that then replaces the target. A failure leaves the old file in place and no temporary
 * behind. LoadRecordFile recovers the type from the magic, copies at most the type's capacity and
 * leaves the set untouched when it rejects a file.
 */
#include "model/record_set.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "model_test_support.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// Reads the whole file byte for byte, with no newline translation.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file and writes the bytes as given, to build old or malformed files for
// the save and load to meet.
void WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A record set whose bytes follow a recognisable pattern, with the given counts.
RecordSet PatternSet(uint16_t stored, uint16_t configured = 100, uint16_t wraps = 0) {
  // Every byte is (i × 7 + 3) mod 256, so byte 0 is 3 and byte 40 is 27, and a shifted or
  // misplaced copy shows as a mismatch. The counts are then written over the pattern in the
  // parameter block.
  RecordSet set;
  for (size_t i = 0; i < set.bytes.size(); ++i) set.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  ParamBlock p = set.params();
  p.setU16(param::kStoredCount, stored);
  p.setU16(param::kConfiguredCount, configured);
  p.setU16(param::kWord81, wraps);
  set.setParams(p);
  return set;
}

// True when the file is a prefix of the set's buffer; a file longer than the buffer fails.
bool SameBytes(const std::vector<uint8_t>& file, const RecordSet& set) {
  return file.size() <= set.bytes.size() && std::equal(file.begin(), file.end(), set.bytes.begin());
}

class RecordFileTest : public testing::Test {
 protected:
  // Each test gets a fresh folder, so counting its entries finds any leftover temporary file.
  test::ScratchDir dir_;
};

TEST_F(RecordFileTest, SaveCapsCountAndWritesHeaderPlusRecords) {
  // Each case pairs a type and stored count with the magic the save must write and the number of
  // records it must write.
  const struct {
    DeviceType type;
    uint16_t stored;
    uint32_t magic;
    int written;  // records written
  } cases[] = {
      {1, 30000, 0x20222324, 21336}, {1, 500, 0x20222324, 500},      {0, 10, 0x20222324, 10},
      {3, 21337, 0x20222326, 21336}, {4, 65535, 0x20222328, 32512},  {5, 12701, 0x2022232A, 12700},
      {6, 20000, 0x2022232C, 14224}, {7, 100, 0x2022232E, 100},      {8, 0, 0x20222330, 0},
      {9, 40000, 0x20222332, 32512}, {10, 32512, 0x20222338, 32512}, {11, 13000, 0x20222331, 12700},
      {2, 30000, 0x20222325, 21378},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " stored " << c.stored);
    RecordSet set = PatternSet(c.stored);
    const std::string path = dir_.file("t.QuorRec");
    ASSERT_TRUE(SaveRecordFile(path, set, c.type));
    const std::vector<uint8_t> file = ReadFile(path);
    // Type 6 cuts 20000 to 14224 nine-byte records: 96 + 128016 = 128112 bytes. Type 8, with none
    // stored, writes only the 96-byte header.
    EXPECT_EQ(file.size(), 96u + static_cast<size_t>(c.written) * GetRecordSize(c.type));
    // The type's magic overwrites the pattern; type 0 gets the same magic as type 1.
    EXPECT_EQ(set.magic(), c.magic);
    // The save writes the set's own buffer after updating it, so the file and the set agree byte
    // for byte.
    EXPECT_TRUE(SameBytes(file, set));
    // Every type but 2 writes the cap back into the set's block.
    const int expectedStored = c.type == 2 ? c.stored : c.written;
    EXPECT_EQ(set.params().u16(param::kStoredCount), expectedStored);
  }
}

TEST_F(RecordFileTest, SaveType2CircularUsesEffectiveCountAndKeepsStoredCount) {
  // Stored 43, circular, five wraps: the save writes the effective count of 21337 records, 96 +
  // 64011 bytes, but leaves the stored count alone.
  RecordSet set = PatternSet(43, param::kCircular, 5);
  const std::string path = dir_.file("circular.QuorRec");
  ASSERT_TRUE(SaveRecordFile(path, set, 2));
  EXPECT_EQ(ReadFile(path).size(), 96u + 3u * 21337u);
  EXPECT_EQ(set.params().u16(param::kStoredCount), 43);
}

TEST_F(RecordFileTest, SaveReplacesExistingFileAndLeavesNoTemporaryFiles) {
  const std::string path = dir_.file("data.QuorRec");
  // A larger old file shows the target is replaced rather than written over in place: 5000 bytes
  // become 96 + 10 × 2.
  WriteFile(path, std::vector<uint8_t>(5000, 0xAB));
  RecordSet set = PatternSet(10);
  ASSERT_TRUE(SaveRecordFile(path, set, 4));
  EXPECT_EQ(ReadFile(path).size(), 96u + 20u);
  // Exactly one entry remains, so no temporary file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(RecordFileTest, SaveFailsForMissingFolderOrEmptyPath) {
  RecordSet set = PatternSet(10);
  EXPECT_FALSE(SaveRecordFile(dir_.file("missing/x.QuorRec"), set, 1));
  EXPECT_FALSE(SaveRecordFile("", set, 1));
  // The save does not create missing folders.
  EXPECT_FALSE(fs::exists(dir_.file("missing")));
}

TEST_F(RecordFileTest, FailedRenameLeavesTargetAndRemovesTemporaryFile) {
  // A folder of the target's name cannot be replaced by a file.
  const std::string path = dir_.file("taken.QuorRec");
  fs::create_directory(path);
  WriteFile(path + "/inside", {1, 2, 3});
  RecordSet set = PatternSet(10);
  EXPECT_FALSE(SaveRecordFile(path, set, 1));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(ReadFile(path + "/inside"), (std::vector<uint8_t>{1, 2, 3}));
  // Only the folder remains in the scratch folder, so the temporary written before the failed
  // rename was removed.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// The save's temporary file has a short name of its own, and a symbolic link is
// saved through: the file it points to gets the records, the link stays.
TEST_F(RecordFileTest, SaveWithALongNameAndThroughASymbolicLink) {
  RecordSet set = PatternSet(10);
  // 240 characters plus the extension make 248, close to the usual 255-byte name limit, so a
  // temporary name made by lengthening this one would not fit.
  const std::string longName = dir_.file(std::string(240, 'r') + ".QuorRec");
  ASSERT_TRUE(SaveRecordFile(longName, set, 1));
  EXPECT_EQ(fs::file_size(longName), 96u + 10u * 3u);

  const std::string target = dir_.file("target.QuorRec");
  const std::string link = dir_.file("link.QuorRec");
  // The link's relative target resolves against the link's own folder, the scratch folder.
  fs::create_symlink("target.QuorRec", link);
  ASSERT_TRUE(SaveRecordFile(link, set, 1));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::file_size(target), 96u + 10u * 3u);
  // The long-named file, the target and the link: no temporary is left, and the link was not
  // replaced by a regular file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 3);
}

TEST_F(RecordFileTest, FailedWriteKeepsOldFile) {
  const std::string path = dir_.file("old.QuorRec");
  const std::vector<uint8_t> old(300, 0x5C);
  WriteFile(path, old);
  // 1000 type-1 records make 96 + 3000 = 3096 bytes, more than the 1024-byte limit set below.
  RecordSet set = PatternSet(1000);

  // Limit the file size so that the write fails after the file was created.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. With the signal
  // ignored, the write fails with EFBIG instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const FileResult result = SaveRecordFile(path, set, 1);
  // The limit and the handler are restored before any expectation runs, so a failing check cannot
  // leave them in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(result);
  // The reason is the system's text for EFBIG.
  EXPECT_EQ(result.reason, "File too large");
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(RecordFileTest, ReadOnlyFolderFailsAndKeepsOldFile) {
  // Permissions do not stop the superuser, so under it the save would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string path = dir_.file("ro.QuorRec");
  const std::vector<uint8_t> old(200, 0x11);
  WriteFile(path, old);
  // Read and search stay allowed, so the old file can still be read, but no new entry, such as the
  // temporary, can be created.
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  RecordSet set = PatternSet(10);
  EXPECT_FALSE(SaveRecordFile(path, set, 1));
  // Full access is restored right after the save, whatever its result.
  fs::permissions(dir_.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(path), old);
}

TEST_F(RecordFileTest, LoadRoundTripsEveryType) {
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    // 77 records fit every type's capacity, so nothing is capped; for type 6 the file holds 96 +
    // 693 bytes.
    RecordSet saved = PatternSet(77);
    const std::string path = dir_.file("rt.QuorRec");
    ASSERT_TRUE(SaveRecordFile(path, saved, type));
    RecordSet loaded;
    DeviceType loadedType = 0;
    EXPECT_TRUE(LoadRecordFile(path, loaded, loadedType));
    EXPECT_EQ(loadedType, type);
    const size_t length = 96u + 77u * GetRecordSize(type);
    EXPECT_EQ(loaded.validBytes, length);
    EXPECT_TRUE(
        std::equal(saved.bytes.begin(), saved.bytes.begin() + length, loaded.bytes.begin()));
    EXPECT_EQ(loaded.completeRecords(type), 77);
  }
}

TEST_F(RecordFileTest, LoadRejectsMissingShortAndUnknownFilesLeavingSetAlone) {
  const std::string missing = dir_.file("none.QuorRec");
  const std::string empty = dir_.file("empty.QuorRec");
  const std::string three = dir_.file("three.QuorRec");
  const std::string unknown = dir_.file("unknown.QuorRec");
  WriteFile(empty, {});
  // Three bytes, shorter than the four-byte magic.
  WriteFile(three, {0x24, 0x23, 0x22});
  std::vector<uint8_t> unknownBytes(500, 0);
  unknownBytes[0] = 0x27;  // 0x20222327 lies between two magics
  unknownBytes[1] = 0x23;
  unknownBytes[2] = 0x22;
  unknownBytes[3] = 0x20;
  WriteFile(unknown, unknownBytes);

  // Both short files share one reason, the folder path fails as not a regular file, and the
  // missing file's reason is the system's error text.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {missing, "No such file or directory"}, {empty, "文件太短,不是记录文件"},
      {three, "文件太短,不是记录文件"},       {unknown, "文件标志不对,不是记录文件"},
      {dir_.path().string(), "不是普通文件"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The set is pre-filled and given an odd validBytes, so any write made before the file is
    // rejected would show.
    RecordSet set = PatternSet(5);
    set.validBytes = 111;
    const std::vector<uint8_t> before = set.bytes;
    DeviceType loadedType = 0;
    const FileResult loaded = LoadRecordFile(c.path, set, loadedType);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.reason, c.reason);
    EXPECT_EQ(set.bytes, before);
    EXPECT_EQ(set.validBytes, 111u);
  }
  RecordSet set;
  DeviceType unusedType = 0;
  // An empty path is rejected too; its reason is not checked here.
  EXPECT_FALSE(LoadRecordFile("", set, unusedType));
}

TEST_F(RecordFileTest, LoadCapsOversizeFile) {
  std::vector<uint8_t> big(200000);
  // A fill of i mod 251 differs from PatternSet's fill, so copied bytes can be told from untouched
  // ones.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i % 251);
  big[0] = 0x2C, big[1] = 0x23, big[2] = 0x22, big[3] = 0x20;  // type 6
  const std::string path = dir_.file("big.QuorRec");
  WriteFile(path, big);
  RecordSet set = PatternSet(0);
  // The first byte past type 6's cap, 96 + 14224 × 9 = 128112, must keep its old value.
  const uint8_t beyond = set.bytes[128112];
  DeviceType loadedType = 0;
  EXPECT_TRUE(LoadRecordFile(path, set, loadedType));
  EXPECT_EQ(loadedType, 6);
  EXPECT_EQ(set.validBytes, 128112u);
  EXPECT_TRUE(std::equal(big.begin(), big.begin() + 128112, set.bytes.begin()));
  EXPECT_EQ(set.bytes[128112], beyond);

  // Type 1's cap is 96 + 21336 × 3 = 64104.
  big[0] = 0x24;  // type 1: at most 64104 bytes
  WriteFile(path, big);
  EXPECT_TRUE(LoadRecordFile(path, set, loadedType));
  EXPECT_EQ(loadedType, 1);
  EXPECT_EQ(set.validBytes, 64104u);
}

TEST_F(RecordFileTest, LoadOfShortFileKeepsItsLength) {
  RecordSet saved = PatternSet(100);
  const std::string path = dir_.file("short.QuorRec");
  ASSERT_TRUE(SaveRecordFile(path, saved, 5));
  // Type 5 records are 5 bytes, so 203 record bytes are 40 whole records and 3 over.
  fs::resize_file(path, 96 + 5 * 40 + 3);  // 40 whole records and a part
  RecordSet loaded;
  DeviceType loadedType = 0;
  EXPECT_TRUE(LoadRecordFile(path, loaded, loadedType));
  EXPECT_EQ(loadedType, 5);
  // validBytes keeps the file's true length, partial record included; completeRecords drops the
  // part.
  EXPECT_EQ(loaded.validBytes, 96u + 203u);
  EXPECT_EQ(loaded.completeRecords(5), 40);
  // The header still says 100; loading does not rewrite it to match the file.
  EXPECT_EQ(loaded.params().u16(param::kStoredCount), 100);
}

TEST(RecordSet, HeaderAccessors) {
  RecordSet set;
  set.setMagic(0x2022232C);
  set.setSaveTime(1600000000);
  // The magic is stored little-endian, low byte first.
  EXPECT_EQ(set.bytes[0], 0x2C);
  EXPECT_EQ(set.bytes[3], 0x20);
  EXPECT_EQ(set.magic(), 0x2022232Cu);
  EXPECT_EQ(set.saveTime(), 1600000000u);
  ParamBlock p;
  p.setU8(0, 9);
  p.setU8(87, 4);
  // The parameter block starts at byte 8: its offsets 0 and 87 land on bytes 8 and 95, the end of
  // the 96-byte header.
  set.setParams(p);
  EXPECT_EQ(set.bytes[8], 9);
  EXPECT_EQ(set.bytes[95], 4);
  EXPECT_EQ(set.params().bytes, p.bytes);
  // A fresh set holds no complete record, and 95 bytes are still short of the header.
  EXPECT_EQ(set.completeRecords(1), 0);
  set.validBytes = 95;
  EXPECT_EQ(set.completeRecords(1), 0);
  set.validBytes = 1'000'000;  // never beyond the buffer
  // A validBytes beyond the buffer is cut to kBufferSize, so the count covers every whole record
  // after the header.
  EXPECT_EQ(set.completeRecords(6), static_cast<int>((RecordSet::kBufferSize - 96) / 9));
}

}  // namespace
}  // namespace quor
