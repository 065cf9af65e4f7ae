// Machine-readable output of the quorctl commands (--format csv|json): CSV lines safe
// on a terminal, JSON values, and times as ISO 8601 with the local UTC offset, so
// that the repeated hour of a daylight-saving change reads unambiguously.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "front/arguments.h"

namespace quor::cli {

enum class OutputFormat { Text, Csv, Json };

// "--format text|csv|json".
Option FormatOption(OutputFormat& target);

// A CSV line (CsvLine) for standard output. On a terminal the control characters of
// the fields are shown as TerminalText's escapes, so that text from a logger or a file
// cannot drive the terminal; into a pipe or a file the fields go as they are.
std::string CsvOutputLine(const std::vector<std::string>& fields);

// A JSON string with its quotes. Control characters (C0, DEL and C1) are written as
// \u escapes and each byte that is not part of valid UTF-8 as \ufffd, so the result is
// valid JSON that is safe on a terminal; other text is kept as it is.
std::string JsonString(std::string_view text);
// A displayed number as a JSON value: the text when it is a JSON number, else null
// ("--", the dew point without a value, or an empty text).
std::string JsonNumber(std::string_view text);
inline std::string JsonBool(bool value) { return value ? "true" : "false"; }

// Members of a JSON object, each value already written as JSON.
class JsonObject {
 public:
  JsonObject& add(std::string_view key, std::string_view json);
  std::string str() const { return "{" + members_ + "}"; }
  // The members without the braces, comma-separated, for an object written in pieces.
  const std::string& members() const { return members_; }

 private:
  std::string members_;
};
// A JSON array of values already written as JSON.
std::string JsonArray(const std::vector<std::string>& values);

// Seconds since 1970 as local "YYYY-MM-DDTHH:MM:SS+HH:MM" in the zone of TZ.
std::string IsoLocalTime(int64_t seconds);
// A logger clock that counts local time (types 2, 7, 8, 11) read as the local date
// and time it shows, with the offset the zone has then.
std::string IsoClockTime(uint32_t clockSeconds);

// Writes `text` to standard output; false when it could not be written (a closed
// pipe or a full disk), with the system's reason on stderr.
bool WriteStdout(std::string_view text);

// Standard output written in pieces of about 64 KiB as a long output is made, so that
// it is never held whole. Each piece goes as WriteStdout writes it; after a failed
// write the rest is dropped.
class StdoutStream {
 public:
  // Adds `text`, writing the pieces that are full; false once a write has failed.
  bool add(std::string_view text);
  // Writes what is left; false when this or an earlier write failed.
  bool finish();

 private:
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace quor::cli
