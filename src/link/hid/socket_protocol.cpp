/*
 * Builds and checks the single lines of the socket protocol: requests are formatted by the client
 * and parsed by the server, and replies go the other way. Reports travel as hex, ids and lengths
 * as plain decimal, and vendor and product ids as four hex digits. Each parser builds its result
 * in a local and assigns `out` only once the whole line has passed, so a rejected line leaves
 * `out` as it was. Fixed fields are split on single spaces, so a doubled space makes an empty word
 * that fails its parse.
 */
#include "link/hid/socket_protocol.h"

#include <algorithm>
#include <cstdio>

namespace quor {
namespace {

// Value of one hex digit in either case, or -1, which FromHex takes as a rejection of the whole
// text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits off the text up to the next single space; `rest` keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
  // Without a space the whole of `rest` is the word and `rest` becomes empty; "GET 1 8" yields
  // "GET", then "1", then "8".
  size_t space = rest.find(' ');
  std::string_view word = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  return word;
}

// Exactly four hex digits, most significant byte first: "82cd" gives the bytes 0x82 and 0xCD and
// the id 0x82CD.
bool ParseId16(std::string_view text, uint16_t& out) {
  std::vector<uint8_t> bytes;
  if (text.size() != 4 || !FromHex(text, bytes)) return false;
  out = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  return true;
}

// Keeps a free text on one line: control characters become spaces.
std::string OneLine(std::string_view text, size_t maxLength) {
  // The text is cut by bytes before replacing, so the result is never longer than `maxLength`;
  // tab, CR and LF all become spaces, which keeps a reason or product name from ending the line
  // early.
  std::string line(text.substr(0, maxLength));
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return line;
}

// IsBusyReply matches the whole formatted "ERR busy" line, not just this word.
constexpr char kBusyReason[] = "busy";

bool ValidReportSize(size_t length) {
  return length >= 1 && length <= static_cast<size_t>(kSocketMaxReportLength);
}

}  // namespace

std::string ToHex(const uint8_t* data, size_t length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    // High nibble first, so the byte 0x0A becomes "0a".
    hex.push_back(kDigits[data[i] >> 4]);
    hex.push_back(kDigits[data[i] & 0x0F]);
  }
  return hex;
}

bool FromHex(std::string_view hex, std::vector<uint8_t>& out) {
  // An odd count can't be split into byte pairs; an empty text is accepted and yields no bytes,
  // which callers that need a report reject by size.
  if (hex.size() % 2 != 0) return false;
  std::vector<uint8_t> bytes(hex.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    int high = HexDigit(hex[2 * i]);
    int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  // `out` is replaced only once every pair has been read.
  out = std::move(bytes);
  return true;
}

bool ParseDecimal(std::string_view text, int low, int high, int& out) {
  // Five digits keep the value at most 99999, so the sum can't overflow before the range check;
  // leading zeros pass, and "007" reads as 7.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  out = value;
  return true;
}

std::string FormatHelloRequest() { return "HELLO"; }

std::string FormatGetRequest(int reportId, int length) {
  return "GET " + std::to_string(reportId) + " " + std::to_string(length);
}

std::string FormatSetRequest(const uint8_t* data, size_t length) {
  return "SET " + ToHex(data, length);
}

bool ParseSocketRequest(std::string_view line, SocketRequest& out) {
  if (line.size() > kSocketMaxLineLength) return false;
  std::string_view rest = line;
  std::string_view verb = NextWord(rest);
  SocketRequest request;
  // The verb check alone would accept "HELLO x"; comparing the whole line allows nothing after it.
  if (verb == "HELLO" && line == "HELLO") {
    request.kind = SocketRequestKind::Hello;
  } else if (verb == "GET") {
    request.kind = SocketRequestKind::Get;
    std::string_view id = NextWord(rest);
    std::string_view length = NextWord(rest);
    // NextWord empties `rest` after a final word, so "GET 1 8 " would pass the `rest` check; the
    // last-character test rejects that trailing space. Ids run from 0 to 255 and lengths from 1 to
    // kSocketMaxReportLength.
    if (!rest.empty() || line.back() == ' ' || !ParseDecimal(id, 0, 255, request.reportId) ||
        !ParseDecimal(length, 1, kSocketMaxReportLength, request.length)) {
      return false;
    }
  } else if (verb == "SET") {
    request.kind = SocketRequestKind::Set;
    // A bare "SET" gives empty hex, which FromHex accepts, so the size check is what rejects it.
    if (!FromHex(rest, request.data) || !ValidReportSize(request.data.size())) return false;
  } else {
    return false;
  }
  out = std::move(request);
  return true;
}

std::string FormatHelloReply(const SocketHello& hello) {
  char head[64];
  // The head ends in a space even when there is no product, and the product is cut so that the
  // whole line stays within kSocketMaxLineLength.
  std::snprintf(head, sizeof head, "OK %04x %04x %d %d ", hello.vendorId, hello.productId,
                hello.inputLength, hello.outputLength);
  std::string line = head;
  return line + OneLine(hello.product, kSocketMaxLineLength - line.size());
}

std::string FormatDataReply(const uint8_t* data, size_t length) {
  return "OK " + ToHex(data, length);
}

std::string FormatOkReply() { return "OK"; }

std::string FormatBusyReply() { return FormatErrorReply(kBusyReason); }

std::string FormatErrorReply(std::string_view reason) {
  // The four characters of "ERR " are taken from the line limit before the reason is cut.
  return "ERR " + OneLine(reason, kSocketMaxLineLength - 4);
}

bool ParseHelloReply(std::string_view line, SocketHello& out) {
  if (line.size() > kSocketMaxLineLength) return false;
  std::string_view rest = line;
  SocketHello hello;
  if (NextWord(rest) != "OK" || !ParseId16(NextWord(rest), hello.vendorId) ||
      !ParseId16(NextWord(rest), hello.productId) ||
      !ParseDecimal(NextWord(rest), 1, kSocketMaxReportLength, hello.inputLength) ||
      !ParseDecimal(NextWord(rest), 1, kSocketMaxReportLength, hello.outputLength)) {
    return false;
  }
  // The product is everything after the fifth word, spaces included; a line that ends right after
  // the output length gives an empty product.
  hello.product = std::string(rest);
  out = std::move(hello);
  return true;
}

bool ParseDataReply(std::string_view line, uint8_t* out, size_t length) {
  // A bare "OK" or any "ERR" line fails the prefix test.
  if (line.size() > kSocketMaxLineLength || line.substr(0, 3) != "OK ") return false;
  std::string_view hex = line.substr(3);
  std::vector<uint8_t> bytes;
  // The hex must match `length` exactly: for a length of 3 only six digits pass, so a short or
  // long report is rejected rather than padded.
  if (hex.size() != 2 * length || !FromHex(hex, bytes)) return false;
  std::copy(bytes.begin(), bytes.end(), out);
  return true;
}

bool IsOkReply(std::string_view line) { return line == "OK"; }

bool IsBusyReply(std::string_view line) { return line == FormatBusyReply(); }

}  // namespace quor
