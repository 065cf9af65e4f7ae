/*
 * Checks the line protocol spoken over the socket. Requests are HELLO, "GET <id> <length>" and
 * "SET <hex bytes>"; replies begin with OK or ERR. Each Format function builds a line and the
 * matching Parse function reads it back. The tests cover round trips, exact field counts, numeric
 * ranges, hex handling and the sanitising of text that could break a line.
 */
#include "link/hid/socket_protocol.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(SocketProtocol, RequestsRoundTrip) {
  SocketRequest request;
  ASSERT_TRUE(ParseSocketRequest(FormatHelloRequest(), request));
  EXPECT_EQ(request.kind, SocketRequestKind::Hello);

  // GET carries the report id and the length in decimal, separated by single spaces.
  EXPECT_EQ(FormatGetRequest(5, 65), "GET 5 65");
  ASSERT_TRUE(ParseSocketRequest("GET 5 65", request));
  EXPECT_EQ(request.kind, SocketRequestKind::Get);
  EXPECT_EQ(request.reportId, 5);
  EXPECT_EQ(request.length, 65);

  const uint8_t report[] = {4, 0x01, 0x2C, 0xAB};
  // SET writes lowercase hex, two digits per byte, and parsing also takes uppercase.
  EXPECT_EQ(FormatSetRequest(report, 4), "SET 04012cab");
  ASSERT_TRUE(ParseSocketRequest("SET 04012CAB", request));
  EXPECT_EQ(request.kind, SocketRequestKind::Set);
  EXPECT_EQ(request.data, (std::vector<uint8_t>{4, 0x01, 0x2C, 0xAB}));

  // 256 bytes is the longest SET that parses. The 257-byte one below is refused.
  std::vector<uint8_t> longest(256, 0x5A);
  ASSERT_TRUE(ParseSocketRequest(FormatSetRequest(longest.data(), longest.size()), request));
  EXPECT_EQ(request.data, longest);
}

TEST(SocketProtocol, MalformedRequestsAreRejected) {
  // Each line is refused for one reason: a trailing or doubled space, a lowercase verb, an id
  // above 255 or below 0, a length of 0 or above 256, a sign, a non-digit, an odd or non-hex digit
  // count, an extra field, or an unknown verb.
  const char* lines[] = {
      "",           "HELLO ",  "hello",     "GET",       "GET 5",     "GET 5 65 ", "GET  5 65",
      "GET 256 65", "GET 5 0", "GET 5 257", "GET -5 65", "GET 5 +65", "GET 5 6x",  "GET 5 123456",
      "SET",        "SET ",    "SET 0",     "SET 0g",    "SET 01 02", "PUT 01",
  };
  for (const char* line : lines) {
    SocketRequest request;
    EXPECT_FALSE(ParseSocketRequest(line, request)) << '"' << line << '"';
  }
  SocketRequest request;
  std::vector<uint8_t> tooLong(257, 0);
  EXPECT_FALSE(ParseSocketRequest(FormatSetRequest(tooLong.data(), tooLong.size()), request));
  EXPECT_FALSE(ParseSocketRequest(std::string(2000, 'A'), request));
}

TEST(SocketProtocol, HelloReplyRoundTripsWithASpacedProductString) {
  // The greeting reply is OK, then the vendor and product ids as four lowercase hex digits, then
  // the input and output lengths in decimal. Everything after that is the product string, spaces
  // and all.
  SocketHello hello{0x10C4, 0x82CD, 64, 65, "QuorA1 Data Logger"};
  std::string line = FormatHelloReply(hello);
  EXPECT_EQ(line, "OK 10c4 82cd 64 65 QuorA1 Data Logger");
  SocketHello back;
  ASSERT_TRUE(ParseHelloReply(line, back));
  EXPECT_EQ(back.vendorId, 0x10C4);
  EXPECT_EQ(back.productId, 0x82CD);
  EXPECT_EQ(back.inputLength, 64);
  EXPECT_EQ(back.outputLength, 65);
  EXPECT_EQ(back.product, "QuorA1 Data Logger");

  // The product string may be absent, and the ids also parse in uppercase hex.
  ASSERT_TRUE(ParseHelloReply("OK 10C4 82CD 2 2", back));
  EXPECT_EQ(back.product, "");
  // A product string cannot break the line.
  hello.product = "Bad\nLine";
  ASSERT_TRUE(ParseHelloReply(FormatHelloReply(hello), back));
  // The newline becomes a space when formatted, so "Bad\nLine" comes back as "Bad Line".
  EXPECT_EQ(back.product, "Bad Line");
}

TEST(SocketProtocol, MalformedHelloRepliesAreRejected) {
  // Refused for: no fields, ERR, a missing length, a three-digit id, an input length of 0, an
  // output length of 257, junk fused to an id, and a non-hex digit.
  const char* lines[] = {
      "OK",
      "ERR busy",
      "OK 10c4 82cd 64",
      "OK 10c 82cd 64 64 x",
      "OK 10c4 82cd 0 64 x",
      "OK 10c4 82cd 64 257 x",
      "OK 10c4 82cdx 64 64",
      "OK 10g4 82cd 64 64",
  };
  for (const char* line : lines) {
    SocketHello hello;
    EXPECT_FALSE(ParseHelloReply(line, hello)) << line;
  }
}

TEST(SocketProtocol, DataRepliesNeedExactlyTheByteCount) {
  const uint8_t report[] = {5, 0, 0xFF};
  // A data reply is OK followed by the bytes in hex: {5, 0, 0xFF} becomes "OK 0500ff".
  std::string line = FormatDataReply(report, 3);
  EXPECT_EQ(line, "OK 0500ff");
  uint8_t out[3] = {};
  ASSERT_TRUE(ParseDataReply(line, out, 3));
  EXPECT_EQ(out[2], 0xFF);
  uint8_t wide[4] = {9, 9, 9, 9};
  // The hex must match the buffer exactly. Three bytes fail into a buffer of 4 or of 2, and an odd
  // digit count fails.
  EXPECT_FALSE(ParseDataReply(line, wide, 4));
  EXPECT_EQ(wide[0], 9);  // untouched on failure
  EXPECT_FALSE(ParseDataReply(line, out, 2));
  EXPECT_FALSE(ParseDataReply("OK 0500f", out, 3));
  EXPECT_FALSE(ParseDataReply("ERR no such report", out, 3));
  EXPECT_FALSE(ParseDataReply("OK", out, 0 + 3));

  EXPECT_TRUE(IsOkReply(FormatOkReply()));
  // An OK reply is bare "OK"; any payload makes IsOkReply false.
  EXPECT_FALSE(IsOkReply("OK 00"));
  // CR and LF each become a space, so "unplugged\r\n" ends in two spaces.
  EXPECT_EQ(FormatErrorReply("unplugged\r\n"), "ERR unplugged  ");
}

}  // namespace
}  // namespace quor
