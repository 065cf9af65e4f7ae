#include "cli/data_format.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "model/platform.h"
#include "model/text_helpers.h"

namespace quor::cli {

Option FormatOption(OutputFormat& target) {
  return {"--format", true, [&target](const std::string& value) {
            if (value == "text") target = OutputFormat::Text;
            else if (value == "csv") target = OutputFormat::Csv;
            else if (value == "json") target = OutputFormat::Json;
            else return false;
            return true;
          }};
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  return out + "\r\n";
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || u == 0x7F) {
      out += Format("\\u%04x", u);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(std::string_view text) {
  // -?(0|[1-9][0-9]*)(\.[0-9]+)?, the forms the lists write.
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  bool ok = i > digits && !(text[digits] == '0' && i - digits > 1);
  if (ok && i < text.size() && text[i] == '.') {
    const size_t fraction = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    ok = i > fraction;
  }
  return ok && i == text.size() ? std::string(text) : "null";
}

JsonObject& JsonObject::add(std::string_view key, std::string_view json) {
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
  const long minutes = local.tm_gmtoff / 60;
  const long size = minutes < 0 ? -minutes : minutes;
  return Format("%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, minutes < 0 ? '-' : '+', size / 60,
                size % 60);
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
  gmtime_r(&shown, &fields);
  fields.tm_isdst = -1;
  return IsoLocalTime(FromLocalTime(fields));
}

bool WriteStdout(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return true;
  std::fprintf(stderr, "quorctl: cannot write the output: %s\n", std::strerror(errno));
  return false;
}

}  // namespace quor::cli
