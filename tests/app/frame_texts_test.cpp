/*
 * Checks the caption and window-title texts the frame builds for each view. The caption is the
 * view name, two spaces, then the window text; the title names the record file only in the data
 * view and only when a file is open.
 */
#include "app/frame_texts.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

// An empty window text still leaves the two separating spaces.
TEST(FrameTextsTest, CaptionIsViewNameAndWindowText) {
  EXPECT_EQ(CaptionText(kInstrumentView, ""), "仪器通讯  ");
  EXPECT_EQ(CaptionText(kDataView, "QuorA4Meter 总记录数:10"), "记录查询  QuorA4Meter 总记录数:10");
  EXPECT_EQ(CaptionText(kHelpView, ""), "操作说明  ");
}

TEST(FrameTextsTest, DocumentTitleNamesTheRecordFileInTheDataViewOnly) {
  // Only the last suffix is removed, so "a.b.QuorRec" gives "a.b", and spaces in the name are
  // kept.
  EXPECT_EQ(DocumentTitle(kDataView, true, "/home/u/DAT/log 1.QuorRec"), "记录查询[log 1]");
  EXPECT_EQ(DocumentTitle(kDataView, true, "/home/u/DAT/a.b.QuorRec"), "记录查询[a.b]");
  // With the flag false the data view shows only its name, and the other views ignore the path
  // either way.
  EXPECT_EQ(DocumentTitle(kDataView, false, "/home/u/DAT/log 1.QuorRec"), "记录查询");
  EXPECT_EQ(DocumentTitle(kHelpView, true, "/home/u/DAT/log 1.QuorRec"), "操作说明");
  EXPECT_EQ(DocumentTitle(kInstrumentView, true, "/home/u/DAT/log 1.QuorRec"), "仪器通讯");
}

}  // namespace
}  // namespace quor
