#include "link/hid/hid_report_descriptor.h"

#include <gtest/gtest.h>

#include <vector>

namespace quor {
namespace {

// A vendor-defined collection with numbered reports like the loggers': input reports of
// 60 and 31 data bytes, output reports of 60 bytes, with Push/Pop around one of them.
const std::vector<uint8_t> kDescriptor = {
    0x06, 0x00, 0xFF,        // Usage Page (vendor)
    0x09, 0x01,              // Usage
    0xA1, 0x01,              // Collection (application)
    0x75, 0x08,              //   Report Size 8
    0x85, 0x05,              //   Report ID 5
    0x95, 0x1F,              //   Report Count 31
    0x09, 0x01, 0x81, 0x02,  // Input
    0x85, 0x08,              //   Report ID 8
    0x95, 0x3C,              //   Report Count 60
    0x09, 0x01, 0x81, 0x02,  // Input
    0xA4,                    //   Push
    0x85, 0x02,              //   Report ID 2
    0x96, 0x3C, 0x00,        //   Report Count 60 (two data bytes)
    0x09, 0x01, 0x91, 0x02,  // Output
    0xB4,                    //   Pop: back to report 8
    0x75, 0x01,              //   Report Size 1
    0x95, 0x08,              //   Report Count 8
    0x09, 0x01, 0x81, 0x02,  // Input: one more byte for report 8
    0xC0,                    // End Collection
};

TEST(HidReportDescriptor, LongestReportsCountTheIdByte) {
  HidReportLengths lengths = ParseReportLengths(kDescriptor.data(), kDescriptor.size());
  EXPECT_EQ(lengths.input, 62);  // report 8: 60 + 1 bytes, plus the id
  EXPECT_EQ(lengths.output, 61);
}

TEST(HidReportDescriptor, NoReportsAndTruncatedDescriptors) {
  HidReportLengths none = ParseReportLengths(nullptr, 0);
  EXPECT_EQ(none.input, 0);
  EXPECT_EQ(none.output, 0);
  // Every prefix parses without reading past its end (checked under the sanitizers).
  for (size_t n = 0; n <= kDescriptor.size(); ++n) {
    std::vector<uint8_t> prefix(kDescriptor.begin(), kDescriptor.begin() + n);
    HidReportLengths lengths = ParseReportLengths(prefix.data(), prefix.size());
    EXPECT_LE(lengths.input, 62);
  }
  const std::vector<uint8_t> longItem = {0xFE, 0x10, 0x00, 0x01};  // claims 16 data bytes
  EXPECT_EQ(ParseReportLengths(longItem.data(), longItem.size()).input, 0);
  const std::vector<uint8_t> huge = {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02};
  EXPECT_GT(ParseReportLengths(huge.data(), huge.size()).input, 256);
}

}  // namespace
}  // namespace quor
