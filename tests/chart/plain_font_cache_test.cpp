// The plain copies of font faces kept in the cache folder between runs: a kept copy is the
// copy made afresh, a changed font file gets a new copy in place of the old one, a damaged
// copy is made again, and pages come out the same whether the copy was kept, made, mended
// or could not be kept at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/plain_text.h"

namespace quor {
namespace {

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's inode and time of change in nanoseconds: whether it was written again.
std::pair<ino_t, long long> Stamp(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {0, 0};
  return {info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

class PlainFontCache : public testing::Test {
 protected:
  QString Folder(const QString& name) const { return dir_.filePath(name); }

  // A font file of a family no other font has, added to the program's fonts from
  // `path`: a copy of a Latin face's copy (small, and any face will do).
  QFont SourceFont(const QString& path) {
    const QString made =
        KeptPlainFontFile(QFont(QStringLiteral("DejaVu Sans")), "Quor Test Source", Folder("made"));
    EXPECT_FALSE(made.isEmpty());
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    EXPECT_TRUE(QFile::copy(made, path));
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
    EXPECT_EQ(families, QStringList{"Quor Test Source"});
    return QFont(QStringLiteral("Quor Test Source"));
  }

  QTemporaryDir dir_;
};

TEST_F(PlainFontCache, KeptCopyIsTheCopyMadeAfreshAndIsTakenAsItIs) {
  const QFont font(QStringLiteral("Noto Sans CJK SC"));
  const QString kept = KeptPlainFontFile(font, "Quor Plain Test", Folder("cache"));
  ASSERT_FALSE(kept.isEmpty());
  EXPECT_TRUE(kept.startsWith(Folder("cache") + '/')) << kept.toStdString();
  const auto made = Stamp(kept);
  // Asked again: the same file, not written again.
  EXPECT_EQ(KeptPlainFontFile(font, "Quor Plain Test", Folder("cache")), kept);
  EXPECT_EQ(Stamp(kept), made);
  EXPECT_EQ(FilesIn(Folder("cache")).size(), 1);
  // The same bytes as a copy made afresh elsewhere; the copy loads under its name.
  const QString fresh = KeptPlainFontFile(font, "Quor Plain Test", Folder("fresh"));
  ASSERT_FALSE(fresh.isEmpty());
  EXPECT_EQ(Bytes(kept), Bytes(fresh));
  EXPECT_EQ(QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(kept)),
            QStringList{"Quor Plain Test"});
  // Another name for the copy is another file beside it.
  const QString other = KeptPlainFontFile(font, "Quor Plain Other", Folder("cache"));
  EXPECT_NE(other, kept);
  EXPECT_EQ(FilesIn(Folder("cache")).size(), 2);
}

TEST_F(PlainFontCache, ChangedFontFileGetsANewCopyInPlaceOfTheOld) {
  const QString source = Folder("fonts/source.otf");
  const QFont font = SourceFont(source);
  QString kept = KeptPlainFontFile(font, "Quor Plain Test", Folder("cache"));
  ASSERT_FALSE(kept.isEmpty());
  const QByteArray copy = Bytes(kept);
  const std::vector<std::pair<const char*, std::function<bool(QFile&)>>> changes = {
      {"touched",
       [](QFile& f) {
         return f.open(QIODevice::ReadWrite) &&
                f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(60),
                              QFileDevice::FileModificationTime);
       }},
      {"grown, its time kept",
       [](QFile& f) {
         if (!f.open(QIODevice::Append)) return false;
         const QDateTime time = f.fileTime(QFileDevice::FileModificationTime);
         return f.write(QByteArray(4, '\0')) == 4 && f.flush() &&
                f.setFileTime(time, QFileDevice::FileModificationTime);
       }},
  };
  for (const auto& [change, apply] : changes) {
    SCOPED_TRACE(change);
    QFile file(source);
    ASSERT_TRUE(apply(file));
    file.close();
    const QString renewed = KeptPlainFontFile(font, "Quor Plain Test", Folder("cache"));
    EXPECT_NE(renewed, kept);
    EXPECT_EQ(Bytes(renewed), copy);
    EXPECT_EQ(FilesIn(Folder("cache")), QStringList{QFileInfo(renewed).fileName()});
    kept = renewed;
  }
}

TEST_F(PlainFontCache, DamagedCopyIsMadeAgain) {
  const QFont font(QStringLiteral("DejaVu Sans"));
  const QString kept = KeptPlainFontFile(font, "Quor Plain Test", Folder("cache"));
  ASSERT_FALSE(kept.isEmpty());
  const QByteArray copy = Bytes(kept);
  const QByteArray otherFont = Bytes(KeptPlainFontFile(QFont(QStringLiteral("Noto Sans CJK SC")),
                                                       "Quor Plain Test", Folder("other")));
  ASSERT_FALSE(otherFont.isEmpty());
  QByteArray changed = copy;
  changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x10);
  const std::vector<std::pair<const char*, QByteArray>> damages = {
      {"empty", {}},
      {"cut short", copy.left(copy.size() / 2)},
      {"cut in its table directory", copy.left(40)},
      {"one byte changed", changed},
      {"longer", copy + QByteArray(4, '\0')},
      {"another font's copy of the same name", otherFont},
  };
  for (const auto& [damage, bytes] : damages) {
    SCOPED_TRACE(damage);
    ASSERT_TRUE(WriteBytes(kept, bytes));
    EXPECT_EQ(KeptPlainFontFile(font, "Quor Plain Test", Folder("cache")), kept);
    EXPECT_EQ(Bytes(kept), copy);
  }
  EXPECT_EQ(FilesIn(Folder("cache")).size(), 1);
}

TEST_F(PlainFontCache, FolderThatCannotBeMadeKeepsNothing) {
  ASSERT_TRUE(WriteBytes(Folder("file"), "not a folder"));
  EXPECT_TRUE(KeptPlainFontFile(QFont(QStringLiteral("DejaVu Sans")), "Quor Plain Test",
                                Folder("file/fonts"))
                  .isEmpty());
}

// What `program` writes to its standard output.
QByteArray Output(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  return process.readAllStandardOutput();
}

// Starts the writing of a PDF of plain texts to `pdf` by a process of its own, with the
// cache folder under `cacheHome`.
std::unique_ptr<QProcess> StartPlainTextPdf(const QString& cacheHome, const QString& pdf) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CACHE_HOME", cacheHome);
  // Qt's PDF writer lists the fonts in the order of a hash table, which differs from
  // process to process unless the hash seed is fixed.
  env.insert("QT_HASH_SEED", "0");
  process->setProcessEnvironment(env);
  process->start(PLAIN_TEXT_PDF, {pdf});
  return process;
}

// The PDF once `process` has written it, its creation time blanked (the rest of it is
// the same in every run).
QByteArray FinishedPdf(QProcess& process, const QString& pdf) {
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QByteArray bytes = Bytes(pdf);
  const QByteArray created = "/CreationDate (D:";
  const qsizetype at = bytes.indexOf(created);
  EXPECT_GE(at, 0);
  if (at >= 0) bytes.replace(at + created.size(), 14, QByteArray(14, '0'));
  return bytes;
}

QByteArray PlainTextPdf(const QString& cacheHome, const QString& pdf) {
  return FinishedPdf(*StartPlainTextPdf(cacheHome, pdf), pdf);
}

TEST_F(PlainFontCache, PagesAreTheSameWithACopyKeptMadeMendedOrNotKept) {
  const QString home = Folder("home"), fonts = Folder("home/Pellam/Quor_CHN/fonts");
  const QByteArray made = PlainTextPdf(home, Folder("made.pdf"));
  ASSERT_FALSE(made.isEmpty());
  const QStringList kept = FilesIn(fonts);
  ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();  // the regular and the bold face
  std::vector<std::pair<ino_t, long long>> stamps;
  std::vector<QByteArray> copies;
  for (const QString& name : kept) {
    stamps.push_back(Stamp(fonts + '/' + name));
    copies.push_back(Bytes(fonts + '/' + name));
  }
  // Kept: taken as they are.
  EXPECT_EQ(PlainTextPdf(home, Folder("kept.pdf")), made);
  for (qsizetype i = 0; i < kept.size(); ++i) EXPECT_EQ(Stamp(fonts + '/' + kept[i]), stamps[i]);
  // Damaged: made again.
  for (qsizetype i = 0; i < kept.size(); ++i) {
    QByteArray damaged = copies[i];
    damaged[damaged.size() / 3] = static_cast<char>(~damaged[damaged.size() / 3]);
    ASSERT_TRUE(WriteBytes(fonts + '/' + kept[i], i == 0 ? damaged : damaged.left(1000)));
  }
  EXPECT_EQ(PlainTextPdf(home, Folder("mended.pdf")), made);
  EXPECT_EQ(FilesIn(fonts), kept);
  for (qsizetype i = 0; i < kept.size(); ++i) EXPECT_EQ(Bytes(fonts + '/' + kept[i]), copies[i]);
  // No cache folder to be had: made for the run. The copies' other paths order the
  // fonts otherwise in the file, so the page is compared as drawn and as read back.
  ASSERT_TRUE(WriteBytes(Folder("file"), "not a folder"));
  ASSERT_FALSE(PlainTextPdf(Folder("file/cache"), Folder("unkept.pdf")).isEmpty());
  EXPECT_EQ(Output("pdftoppm", {"-r", "50", "-gray", Folder("unkept.pdf")}),
            Output("pdftoppm", {"-r", "50", "-gray", Folder("made.pdf")}));
  for (const char* pdf : {"made.pdf", "unkept.pdf"}) {
    const QString read = QString::fromUtf8(Output("pdftotext", {Folder(pdf), "-"}));
    EXPECT_TRUE(read.contains("气压 1013.2hPa 温度 21.5℃")) << pdf << read.toStdString();
    EXPECT_TRUE(read.contains("检测数据记录表 No.7")) << pdf << read.toStdString();
  }
}

// Two runs at once that both make the copies: each ends with whole copies, the second
// replacing the first's by the same bytes, and no half-written file stays behind.
TEST_F(PlainFontCache, TwoRunsAtOnceBothEndWithWholeCopies) {
  const QString home = Folder("home"), fonts = Folder("home/Pellam/Quor_CHN/fonts");
  const auto first = StartPlainTextPdf(home, Folder("first.pdf"));
  const auto second = StartPlainTextPdf(home, Folder("second.pdf"));
  const QByteArray firstPdf = FinishedPdf(*first, Folder("first.pdf"));
  ASSERT_FALSE(firstPdf.isEmpty());
  EXPECT_EQ(FinishedPdf(*second, Folder("second.pdf")), firstPdf);
  const QStringList kept = FilesIn(fonts);
  ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
  std::vector<std::pair<ino_t, long long>> stamps;
  for (const QString& name : kept) stamps.push_back(Stamp(fonts + '/' + name));
  // Whole: the next run takes them as they are.
  EXPECT_EQ(PlainTextPdf(home, Folder("next.pdf")), firstPdf);
  for (qsizetype i = 0; i < kept.size(); ++i) EXPECT_EQ(Stamp(fonts + '/' + kept[i]), stamps[i]);
}

}  // namespace
}  // namespace quor
