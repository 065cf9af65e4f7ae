// Text protocol of a logger served over a Unix domain stream socket: one ASCII line
// per request and per reply, ending in "\n". These functions format and parse single
// lines (without the "\n") and check every count and range; the client backend and
// the simulated logger's server share them.
//
//   HELLO                  -> OK <vid:4 hex> <pid:4 hex> <input len> <output len> <product>
//   GET <report id> <len>  -> OK <hex of len bytes, byte 0 the report id> | ERR <reason>
//   SET <hex>              -> OK | ERR <reason>
//
// A server serves one client at a time; to any other it answers "ERR busy" and hangs up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Longest line either side sends, "\n" excluded.
inline constexpr size_t kSocketMaxLineLength = 1024;
// Largest report, id byte included, that a GET or SET carries.
inline constexpr int kSocketMaxReportLength = 256;

enum class SocketRequestKind { Hello, Get, Set };

struct SocketRequest {
  SocketRequestKind kind = SocketRequestKind::Hello;
  int reportId = 0;           // Get
  int length = 0;             // Get: bytes asked for
  std::vector<uint8_t> data;  // Set: the report, byte 0 its id
};

struct SocketHello {
  uint16_t vendorId = 0;
  uint16_t productId = 0;
  int inputLength = 0;   // id byte included
  int outputLength = 0;  // id byte included
  std::string product;
};

// Requests (client side formats, server side parses).
std::string FormatHelloRequest();
std::string FormatGetRequest(int reportId, int length);
std::string FormatSetRequest(const uint8_t* data, size_t length);
bool ParseSocketRequest(std::string_view line, SocketRequest& out);

// Replies (server side formats, client side parses).
std::string FormatHelloReply(const SocketHello& hello);
std::string FormatDataReply(const uint8_t* data, size_t length);  // "OK <hex>"
std::string FormatOkReply();                                      // "OK"
std::string FormatErrorReply(std::string_view reason);            // "ERR <reason>"
std::string FormatBusyReply();                                    // "ERR busy"
bool ParseHelloReply(std::string_view line, SocketHello& out);
// "OK <hex>" with exactly `length` bytes into `out`; false for ERR or a malformed line.
bool ParseDataReply(std::string_view line, uint8_t* out, size_t length);
// True only for the bare "OK" that answers a SET.
bool IsOkReply(std::string_view line);
// True for the reply of a server that is serving another client.
bool IsBusyReply(std::string_view line);

// Hex of two lower-case digits per byte, and its strict inverse (either case).
std::string ToHex(const uint8_t* data, size_t length);
bool FromHex(std::string_view hex, std::vector<uint8_t>& out);

// Plain decimal digits (no sign, at most five) within [low, high].
bool ParseDecimal(std::string_view text, int low, int high, int& out);

}  // namespace quor
