/*
 * Implements the machine-readable output helpers: the --format option, CSV lines escaped only on a
 * terminal, JSON strings, and JSON objects and arrays joined from values already written as JSON.
 * It also writes ISO 8601 local times with their UTC offset and writes to standard output,
 * reporting a failure on stderr. StdoutStream gathers added text and hands it to WriteStdout in
 * large pieces, keeping the first failure so that later text is dropped.
 */
#include "cli/data_format.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

#include "browser/csv_text.h"
#include "cli/terminal_text.h"
#include "model/platform.h"
#include "model/text_helpers.h"

namespace quor::cli {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace

Option FormatOption(OutputFormat& target) {
  return {"--format", true, [&target](const std::string& value) {
            if (value == "text")
              target = OutputFormat::Text;
            else if (value == "csv")
              target = OutputFormat::Csv;
            else if (value == "json")
              target = OutputFormat::Json;
            else
              return false;
            return true;
          }};
}

std::string CsvOutputLine(const std::vector<std::string>& fields) {
  // Checked once per process, so every line of one run is escaped the same way.
  static const bool terminal = isatty(STDOUT_FILENO) != 0;
  if (!terminal) return CsvLine(fields);
  std::vector<std::string> shown;
  shown.reserve(fields.size());
  for (const std::string& field : fields) shown.push_back(TerminalText(field));
  return CsvLine(shown);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const char32_t c = NextCodePoint(text, pos);
    // The code point's own bytes, so that valid text is copied unchanged.
    const std::string_view bytes = text.substr(start, pos - start);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += bytes;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out += Format("\\u%04x", static_cast<unsigned>(c));
    } else if (c == kReplacementCharacter && bytes != "\xEF\xBF\xBD") {
      out += "\\ufffd";  // not UTF-8
    } else {
      out += bytes;
    }
  }
  return out + "\"";
}

std::string JsonNumber(std::string_view text) {
  return IsListNumber(text) ? std::string(text) : "null";
}

JsonObject& JsonObject::add(std::string_view key, std::string_view json) {
  // A comma goes before every member but the first.
  if (!members_.empty()) members_ += ',';
  members_ += JsonString(key);
  members_ += ':';
  members_ += json;
  return *this;
}

std::string JsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += values[i];
  }
  return out + "]";
}

namespace {

std::string IsoOf(const std::tm& local) {
  // tm_gmtoff is the offset east of UTC in seconds: -18000 gives -300 minutes, written "-05:00".
  const long minutes = local.tm_gmtoff / 60;
  const long size = minutes < 0 ? -minutes : minutes;
  return Format("%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                minutes < 0 ? '-' : '+', size / 60, size % 60);
}

}  // namespace

std::string IsoLocalTime(int64_t seconds) {
  std::tm local{};
  if (!ToLocalTime(seconds, local)) return {};
  return IsoOf(local);
}

std::string IsoClockTime(uint32_t clockSeconds) {
  const time_t shown = clockSeconds;
  std::tm fields{};
  // gmtime_r splits the count without any zone, giving the date and time the logger's clock shows.
  gmtime_r(&shown, &fields);
  // -1 leaves daylight saving to be decided from the zone when the fields are converted back.
  fields.tm_isdst = -1;
  return IsoLocalTime(FromLocalTime(fields));
}

bool WriteStdout(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return true;
  std::fprintf(stderr, "quorctl: cannot write the output: %s\n", std::strerror(errno));
  return false;
}

bool StdoutStream::add(std::string_view text) {
  constexpr size_t kPiece = 64 * 1024;
  buffer_ += text;
  // Below 64 KiB text only accumulates; at or above it finish writes the whole buffer, so a piece
  // can exceed 64 KiB by the size of the last text added.
  return buffer_.size() < kPiece ? ok_ : finish();
}

bool StdoutStream::finish() {
  // Once a write has failed, ok_ stays false and later buffers are cleared without being written.
  ok_ = ok_ && WriteStdout(buffer_);
  buffer_.clear();
  return ok_;
}

}  // namespace quor::cli
