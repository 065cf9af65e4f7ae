// Input and output report lengths from a HID report descriptor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quor {

struct HidReportLengths {
  int input = 0;   // longest input report in bytes, id byte included; 0 when none
  int output = 0;  // longest output report, likewise
};

// Adds up report size × report count of the Input and Output main items per report id
// (global items with Push and Pop honoured). A length counts one byte for the report
// id, as the lengths a device reports always do. A truncated or malformed descriptor
// yields the reports read up to the fault.
HidReportLengths ParseReportLengths(const uint8_t* descriptor, size_t size);

}  // namespace quor
