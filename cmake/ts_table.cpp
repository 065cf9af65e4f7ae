// Build tool: writes the finished translations of a Qt Linguist file (.ts, as lupdate
// writes it) as the entries of a C++ table, {"context", "source", "translation"}, sorted
// by context and source, for a program that loads no Qt (quorctl). Fails on a
// translation whose printf conversions or Qt place markers differ from its source's.
// Usage: ts_table IN.ts OUT.inc
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Entry = std::tuple<std::string, std::string, std::string>;

// The text between `open` and the next `close` at or after `pos`; pos moves past it.
bool Between(const std::string& xml, const std::string& open, const std::string& close, size_t& pos,
             std::string& out) {
  const size_t start = xml.find(open, pos);
  if (start == std::string::npos) return false;
  const size_t end = xml.find(close, start + open.size());
  if (end == std::string::npos) return false;
  out = xml.substr(start + open.size(), end - start - open.size());
  pos = end + close.size();
  return true;
}

std::string Unescape(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    for (const auto& [name, c] : kEntities) {
      const std::string entity = name;
      if (text.compare(i, entity.size(), entity) == 0) {
        out += c;
        i += entity.size() - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i];
  }
  return out;
}

std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
      out += octal;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The printf conversions of `text` in order ("%s", "%d", "%zu"; not "%%"), and its Qt
// place markers ("%1".."%99") sorted, since Qt fills those by number.
std::pair<std::vector<std::string>, std::vector<std::string>> Conversions(const std::string& text) {
  std::vector<std::string> printf, numbered;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) continue;
    if (text[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t end = i + 1;
    if (std::isdigit(static_cast<unsigned char>(text[end])) && text[end] != '0') {
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      numbered.push_back(text.substr(i, end - i));
      i = end - 1;
      continue;
    }
    end = text.find_first_of("diouxXeEfgGcsp", i + 1);
    if (end == std::string::npos) continue;
    printf.push_back(text.substr(i, end - i + 1));
    i = end;
  }
  std::sort(numbered.begin(), numbered.end());
  return {printf, numbered};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ts_table IN.ts OUT.inc\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "ts_table: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string xml = buffer.str();
  std::vector<Entry> entries;
  std::string context;
  size_t pos = 0;
  while (Between(xml, "<context>", "</context>", pos, context)) {
    size_t at = 0;
    std::string name, message;
    if (!Between(context, "<name>", "</name>", at, name)) continue;
    while (Between(context, "<message>", "</message>", at, message)) {
      size_t m = 0;
      std::string source, translation;
      // Only finished translations: an unfinished or vanished one carries a type.
      if (!Between(message, "<source>", "</source>", m, source) ||
          !Between(message, "<translation>", "</translation>", m, translation))
        continue;
      entries.emplace_back(Unescape(name), Unescape(source), Unescape(translation));
      // A translation that formats other values than its source would misprint or crash.
      const auto& [context, text, english] = entries.back();
      if (Conversions(text) != Conversions(english)) {
        std::fprintf(stderr, "ts_table: %s: the English of \"%s\" (%s) formats other values\n",
                     context.c_str(), text.c_str(), english.c_str());
        return 1;
      }
    }
  }
  std::sort(entries.begin(), entries.end());
  std::ofstream out(argv[2], std::ios::binary);
  out << "// Generated from " << argv[1] << " by ts_table: do not edit.\n";
  for (const auto& [name, source, translation] : entries)
    out << '{' << Literal(name) << ", " << Literal(source) << ", " << Literal(translation)
        << "},\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "ts_table: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
