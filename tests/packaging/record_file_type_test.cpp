// The record file type of the installed MIME package: a file manager recognises record
// files by their extension and, renamed, by the magic each logger type writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include "model/device_types.h"
#include "model/record_set.h"

namespace quor {
namespace {

const QString kRecordType = QStringLiteral("application/x-quorrec");

// A MIME database that holds only our package: Qt reads the XML of
// $XDG_DATA_DIRS/mime/packages when the folder has no compiled cache.
class RecordFileTypeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new QTemporaryDir;
    ASSERT_TRUE(QDir().mkpath(data_->filePath("system/mime/packages")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_MIME_PACKAGE),
                            data_->filePath("system/mime/packages/quor-mime.xml")));
    qputenv("XDG_DATA_HOME", data_->filePath("home").toUtf8());
    qputenv("XDG_DATA_DIRS", data_->filePath("system").toUtf8());
  }
  static void TearDownTestSuite() { delete data_; }

  static QString file(const QString& name) { return data_->filePath(name); }

  static QTemporaryDir* data_;
};

QTemporaryDir* RecordFileTypeTest::data_ = nullptr;

TEST_F(RecordFileTypeTest, EveryLoggerTypesFileIsKnownByNameAndByContent) {
  const QMimeDatabase db;
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    RecordSet set;
    const QString named = file(QStringLiteral("type%1.QuorRec").arg(type));
    ASSERT_TRUE(SaveRecordFile(named.toStdString(), set, type));
    const QString renamed = file(QStringLiteral("type%1.bin").arg(type));
    ASSERT_TRUE(QFile::copy(named, renamed));
    EXPECT_EQ(db.mimeTypeForFile(named).name(), kRecordType);
    EXPECT_EQ(db.mimeTypeForFile(renamed, QMimeDatabase::MatchContent).name(), kRecordType);
  }
}

TEST_F(RecordFileTypeTest, OtherFirstWordsAreNotRecordFiles) {
  const QMimeDatabase db;
  // A word between two magics, a magic in the wrong byte order, a file of 3 bytes.
  const QByteArray header(92, '\0');
  const QByteArray contents[] = {QByteArray("\x27\x23\x22\x20", 4) + header,
                                 QByteArray("\x20\x22\x23\x24", 4) + header,
                                 QByteArray("\x24\x23\x22", 3)};
  int index = 0;
  for (const QByteArray& content : contents) {
    SCOPED_TRACE(content.left(4).toHex().toStdString());
    QFile out(file(QStringLiteral("other%1").arg(index++)));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    EXPECT_NE(db.mimeTypeForFile(out.fileName(), QMimeDatabase::MatchContent).name(), kRecordType);
  }
}

}  // namespace
}  // namespace quor
