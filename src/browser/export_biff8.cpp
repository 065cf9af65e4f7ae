#include "browser/export_biff8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "browser/utf_text.h"
#include "browser/workbook_module.h"

namespace quor {

namespace {

// Record types.
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kFont = 0x0031;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kStyle = 0x0293;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kSst = 0x00FC;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kExtSst = 0x00FF;
constexpr uint16_t kColInfo = 0x007D;
constexpr uint16_t kDimensions = 0x0200;
constexpr uint16_t kLabelSst = 0x00FD;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kWindow2 = 0x023E;
constexpr uint16_t kPane = 0x0041;

constexpr size_t kMaxRecordBody = 8224;  // longer data goes on in CONTINUE records
constexpr uint16_t kCellXf = 15;         // the first cell format, after 15 style formats
constexpr size_t kMaxNameUnits = 31;     // names of sheets and fonts

void PutU8(std::string& out, uint8_t value) { out.push_back(static_cast<char>(value)); }

void PutU16(std::string& out, uint16_t value) {
  PutU8(out, static_cast<uint8_t>(value));
  PutU8(out, static_cast<uint8_t>(value >> 8));
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

void PutDouble(std::string& out, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, static_cast<uint32_t>(bits));
  PutU32(out, static_cast<uint32_t>(bits >> 32));
}

void AppendRecord(std::string& out, uint16_t type, std::string_view body) {
  PutU16(out, type);
  PutU16(out, static_cast<uint16_t>(body.size()));
  out.append(body);
}

// An Excel string: its count of UTF-16 units (one byte for a short string, else two),
// a flag byte and the characters: only the low bytes (flag 0) when every unit is
// below 256, else whole UTF-16LE units (flag 1).
std::string EncodeString(std::string_view utf8, size_t maxUnits, bool shortCount) {
  std::string units;
  AppendUtf16Le(utf8, maxUnits, units);
  const size_t count = units.size() / 2;
  bool narrow = true;
  for (size_t i = 1; i < units.size() && narrow; i += 2) narrow = units[i] == 0;
  std::string out;
  if (shortCount) {
    PutU8(out, static_cast<uint8_t>(count));
  } else {
    PutU16(out, static_cast<uint16_t>(count));
  }
  PutU8(out, narrow ? 0 : 1);
  if (!narrow) return out + units;
  for (size_t i = 0; i < units.size(); i += 2) out.push_back(units[i]);
  return out;
}

std::string Bof(uint16_t substream) {
  std::string body;
  PutU16(body, 0x0600);  // BIFF8
  PutU16(body, substream);
  PutU16(body, 0x0DBB);  // build and year of the writing application, as Excel 97 writes
  PutU16(body, 0x07CC);
  PutU32(body, 0);       // file history
  PutU32(body, 0x0006);  // lowest BIFF version able to read every record
  return body;
}

std::string Window1() {
  std::string body;
  for (uint16_t value : {0, 0, 0x4000, 0x2000}) PutU16(body, value);  // position, size
  PutU16(body, 0x0038);  // scroll bars and sheet tabs shown
  PutU16(body, 0);       // active sheet
  PutU16(body, 0);       // first tab shown
  PutU16(body, 1);       // selected sheets
  PutU16(body, 600);     // tab bar width, per mille
  return body;
}

std::string Font() {
  std::string body;
  PutU16(body, 200);     // height in twips: 10 points
  PutU16(body, 0);       // plain
  PutU16(body, 0x7FFF);  // automatic colour
  PutU16(body, 400);     // normal weight
  PutU16(body, 0);       // no super- or subscript
  PutU8(body, 0);        // not underlined
  PutU8(body, 0);        // family
  PutU8(body, 0);        // character set
  PutU8(body, 0);
  body += EncodeString("Arial", kMaxNameUnits, true);
  return body;
}

// A format of font 0 and the general number format; style formats name no parent,
// the cell format takes style 0 as its parent.
std::string Xf(bool style) {
  std::string body;
  PutU16(body, 0);                        // font
  PutU16(body, 0);                        // number format "General"
  PutU16(body, style ? 0xFFF5 : 0x0001);  // locked; a style without parent
  PutU8(body, 0x20);                      // aligned to the bottom
  PutU8(body, 0);                         // not rotated
  PutU8(body, 0);                         // no indent
  PutU8(body, style ? 0xF4 : 0xF8);       // the attributes this format sets
  PutU32(body, 0);                        // no borders
  PutU32(body, 0);
  PutU16(body, 0x20C0);  // pattern colours: window text on window
  return body;
}

std::string NormalStyle() {
  std::string body;
  PutU16(body, 0x8000);  // built-in style on format 0
  PutU8(body, 0);        // "Normal"
  PutU8(body, 0xFF);
  return body;
}

}  // namespace

void Biff8Workbook::addSheet(const std::string& name) {
  sheets_.push_back({});
  sheets_.back().name = name;
}

bool Biff8Workbook::inSheet(int row, int col) const {
  return !sheets_.empty() && row >= 0 && row < kMaxRows && col >= 0 && col < kMaxColumns;
}

void Biff8Workbook::addCell(uint16_t type, int row, int col, std::string_view value) {
  Sheet& sheet = sheets_.back();
  sheet.rowEnd = std::max(sheet.rowEnd, row + 1);
  sheet.colEnd = std::max(sheet.colEnd, col + 1);
  PutU16(sheet.cells, type);
  PutU16(sheet.cells, static_cast<uint16_t>(6 + value.size()));
  PutU16(sheet.cells, static_cast<uint16_t>(row));
  PutU16(sheet.cells, static_cast<uint16_t>(col));
  PutU16(sheet.cells, kCellXf);
  sheet.cells.append(value);
}

bool Biff8Workbook::number(int row, int col, double value) {
  if (!inSheet(row, col)) return false;
  std::string bytes;
  PutDouble(bytes, value);
  addCell(kNumber, row, col, bytes);
  return true;
}

bool Biff8Workbook::text(int row, int col, const std::string& utf8) {
  if (!inSheet(row, col)) return false;
  if (utf8.empty()) return true;
  const auto [entry, added] =
      stringIndex_.try_emplace(EncodeString(utf8, kMaxTextUnits, false), strings_.size());
  if (added) strings_.push_back(&entry->first);
  std::string index;
  PutU32(index, entry->second);
  addCell(kLabelSst, row, col, index);
  ++textCells_;
  return true;
}

bool Biff8Workbook::setColumnWidth(int col, double characters) {
  if (sheets_.empty() || col < 0 || col >= kMaxColumns || !(characters >= 0)) return false;
  std::vector<uint16_t>& widths = sheets_.back().widths;
  if (static_cast<size_t>(col) >= widths.size()) widths.resize(col + 1, 0);
  widths[col] =
      static_cast<uint16_t>(std::lround(std::min<double>(characters, kMaxColumnWidth) * 256));
  return true;
}

void Biff8Workbook::freezeTopRow() {
  if (!sheets_.empty()) sheets_.back().frozen = true;
}

// SST: the counts of text cells and of distinct texts, then the texts. A text that
// does not fit the record goes on in a CONTINUE record, which starts with the text's
// flag byte again; a text's count and flag byte stay with its first character.
// EXTSST indexes every bucketSize-th text by its stream position and its offset in
// its record.
void Biff8Workbook::appendSharedStrings(std::string& out) const {
  const size_t bucketSize = std::max<size_t>(8, (strings_.size() + 127) / 128);
  std::string index;
  PutU16(index, static_cast<uint16_t>(bucketSize));

  std::string body;
  PutU32(body, textCells_);
  PutU32(body, static_cast<uint32_t>(strings_.size()));
  uint16_t type = kSst;
  auto flush = [&] {
    AppendRecord(out, type, body);
    body.clear();
    type = kContinue;
  };
  constexpr size_t kHeader = 3;  // the count and the flag byte
  for (size_t i = 0; i < strings_.size(); ++i) {
    const std::string& text = *strings_[i];
    const uint8_t flag = static_cast<uint8_t>(text[2]);
    const size_t unit = flag == 0 ? 1 : 2;
    const size_t chars = text.size() - kHeader;
    if (body.size() + kHeader + std::min(chars, unit) > kMaxRecordBody) flush();
    if (i % bucketSize == 0) {
      PutU32(index, static_cast<uint32_t>(out.size() + 4 + body.size()));
      PutU16(index, static_cast<uint16_t>(4 + body.size()));
      PutU16(index, 0);
    }
    body.append(text, 0, kHeader);
    for (size_t done = 0;;) {
      const size_t part = std::min(chars - done, (kMaxRecordBody - body.size()) / unit * unit);
      body.append(text, kHeader + done, part);
      done += part;
      if (done == chars) break;
      flush();
      PutU8(body, flag);
    }
  }
  flush();
  AppendRecord(out, kExtSst, index);
}

void Biff8Workbook::appendSheet(const Sheet& sheet, bool active, std::string& out) const {
  AppendRecord(out, kBof, Bof(0x0010));
  for (size_t col = 0; col < sheet.widths.size(); ++col) {
    if (sheet.widths[col] == 0) continue;
    std::string body;
    PutU16(body, static_cast<uint16_t>(col));
    PutU16(body, static_cast<uint16_t>(col));
    PutU16(body, sheet.widths[col]);
    PutU16(body, kCellXf);
    PutU16(body, 0);
    PutU16(body, 0);
    AppendRecord(out, kColInfo, body);
  }
  std::string dimensions;
  PutU32(dimensions, 0);
  PutU32(dimensions, static_cast<uint32_t>(sheet.rowEnd));
  PutU16(dimensions, 0);
  PutU16(dimensions, static_cast<uint16_t>(sheet.colEnd));
  PutU16(dimensions, 0);
  AppendRecord(out, kDimensions, dimensions);
  out += sheet.cells;

  // Grid, headers, zeros, automatic grid colour and outline symbols shown; the active
  // sheet is selected and shown; a frozen pane is not split.
  uint16_t options = 0x00B6;
  if (active) options |= 0x0600;
  if (sheet.frozen) options |= 0x0108;
  std::string window;
  PutU16(window, options);
  PutU16(window, 0);     // top row
  PutU16(window, 0);     // left column
  PutU32(window, 0x40);  // grid colour: the default
  PutU16(window, 0);     // zoom of the page break preview: default
  PutU16(window, 0);     // zoom of the normal view: default
  PutU32(window, 0);
  AppendRecord(out, kWindow2, window);
  if (sheet.frozen) {
    std::string pane;
    PutU16(pane, 0);  // no columns on the left
    PutU16(pane, 1);  // one row on top
    PutU16(pane, 1);  // the lower pane starts at row 2
    PutU16(pane, 0);
    PutU16(pane, 2);  // the lower pane is active
    AppendRecord(out, kPane, pane);
  }
  AppendRecord(out, kEof, {});
}

std::string Biff8Workbook::stream() const {
  std::string out;
  AppendRecord(out, kBof, Bof(0x0005));
  std::string codePage;
  PutU16(codePage, 1200);  // UTF-16
  AppendRecord(out, kCodePage, codePage);
  AppendRecord(out, kWindow1, Window1());
  // Fonts 0 to 3 (Excel has no font 4); every format uses font 0.
  for (int i = 0; i < 4; ++i) AppendRecord(out, kFont, Font());
  for (int i = 0; i < kCellXf; ++i) AppendRecord(out, kXf, Xf(true));
  AppendRecord(out, kXf, Xf(false));
  AppendRecord(out, kStyle, NormalStyle());

  // Each sheet's position in the stream, filled in once the globals are complete.
  std::vector<size_t> positionAt;
  for (const Sheet& sheet : sheets_) {
    std::string body;
    positionAt.push_back(out.size() + 4);
    PutU32(body, 0);
    PutU8(body, 0);  // visible
    PutU8(body, 0);  // worksheet
    body += EncodeString(sheet.name, kMaxNameUnits, true);
    AppendRecord(out, kBoundSheet, body);
  }
  appendSharedStrings(out);
  AppendRecord(out, kEof, {});

  for (size_t i = 0; i < sheets_.size(); ++i) {
    std::string position;
    PutU32(position, static_cast<uint32_t>(out.size()));
    out.replace(positionAt[i], position.size(), position);
    appendSheet(sheets_[i], i == 0, out);
  }
  return out;
}

std::vector<uint8_t> Biff8Workbook::document(const XlsModule& module) const {
  std::vector<uint8_t> bytes;
  if (!module.compoundDocument(stream(), bytes)) bytes.clear();
  return bytes;
}

}  // namespace quor
