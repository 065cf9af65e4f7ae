/*
 * Checks the default toolbar order and the reading of a stored layout from id strings, including
 * its fallback to the default.
 */
#include "app/toolbar_layout.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"

namespace quor {
namespace {

TEST(ToolbarLayoutTest, DefaultOrder) {
  // The shipped toolbar with the record library's button after the export.
  EXPECT_EQ(DefaultToolbarLayout(), (ToolbarLayout{32790, 32789, 0, 57601, 32795, 32810, 0, 32776,
                                                   32775, 0, 32785, 32788, 0, 57664}));
}

TEST(ToolbarLayoutTest, StoredLayoutKeepsKnownCommandsOnce) {
  const ToolbarLayout layout =
      ToolbarLayoutFromStrings({"57664", "0", "32790", "99999", "x", "32790", "57607", "312"});
  EXPECT_EQ(layout, (ToolbarLayout{57664, 0, 32790, 57607}));
  EXPECT_EQ(ToolbarLayoutFromStrings(ToolbarLayoutToStrings(layout)), layout);
}

TEST(ToolbarLayoutTest, NothingUsableGivesTheDefault) {
  EXPECT_EQ(ToolbarLayoutFromStrings({}), DefaultToolbarLayout());
  // A list of only 0 entries and unreadable text counts as nothing usable.
  EXPECT_EQ(ToolbarLayoutFromStrings({"0", "0", "bad"}), DefaultToolbarLayout());
}

}  // namespace
}  // namespace quor
