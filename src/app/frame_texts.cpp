/*
 * Turns view indices and the record file's path into the names shown in the caption bar and the
 * window title, translated through the FrameTexts context.
 */
#include "app/frame_texts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quor {

QString ViewName(int view) {
  switch (view) {
    case kInstrumentView:
      return QCoreApplication::translate("FrameTexts", "仪器通讯");
    case kDataView:
      return QCoreApplication::translate("FrameTexts", "记录查询");
    case kHelpView:
      return QCoreApplication::translate("FrameTexts", "操作说明");
    default:
      return {};
  }
}

QString CaptionText(int view, const QString& windowText) {
  // For example, view 0 with window text "A" gives "仪器通讯  A".
  return ViewName(view) + QStringLiteral("  ") + windowText;
}

QString DocumentTitle(int view, bool hasRecordSet, const QString& recordFilePath) {
  if (view != kDataView || !hasRecordSet) return ViewName(view);
  // completeBaseName keeps inner dots: "/d/a.b.QuorRec" gives "记录查询[a.b]".
  return QStringLiteral("%1[%2]").arg(ViewName(view), QFileInfo(recordFilePath).completeBaseName());
}

}  // namespace quor
