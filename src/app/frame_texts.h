// Texts of the frame that follow from the view shown and the record file.
#pragma once

#include <QString>

namespace quor {

inline constexpr int kInstrumentView = 0;
inline constexpr int kDataView = 1;
inline constexpr int kHelpView = 2;
inline constexpr int kViewCount = 3;

// "仪器通讯", "记录查询", "操作说明"; empty outside 0..2.
QString ViewName(int view);
// Caption bar: the view name and the view's window text, two blanks between.
QString CaptionText(int view, const QString& windowText);
// Document title: "记录查询[log 1]" while the data view shows a record set (the record
// file's name without folder and extension), otherwise the view name.
QString DocumentTitle(int view, bool hasRecordSet, const QString& recordFilePath);

}  // namespace quor
