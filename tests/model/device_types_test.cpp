/*
 * Checks the per-type constants: model and display names, record size and capacity, file magic
 * looked up both ways, and channel masks. It also checks the display channels derived from a mask,
 * the channel keys, unit-byte decoding and pressure conversion. Types 1 to 11 have entries. Any
 * other type takes type 1's size, capacity and magic, with empty names and mask 1.
 */
#include "model/device_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor {
namespace {

struct TypeCase {
  DeviceType type;
  const char* model;
  int recordSize;
  int capacity;
  uint32_t magic;
  uint8_t mask;
};

// One row for each known type, 1 through 11.
constexpr TypeCase kTypeCases[] = {
    {1, "QuorA1", 3, 21336, 0x20222324, 3},    {2, "QuorA2", 3, 21378, 0x20222325, 3},
    {3, "QuorA3", 3, 21336, 0x20222326, 3},    {4, "QuorA1B", 2, 32512, 0x20222328, 1},
    {5, "QuorA4", 5, 12700, 0x2022232A, 7},    {6, "QuorP7", 9, 14224, 0x2022232C, 63},
    {7, "QuorN2", 2, 32512, 0x2022232E, 16},   {8, "QuorG5", 5, 12700, 0x20222330, 67},
    {9, "QuorA6", 2, 32512, 0x20222332, 16},   {10, "QuorA7", 2, 32512, 0x20222338, 1},
    {11, "QuorF3", 5, 12700, 0x20222331, 131},
};

TEST(DeviceTypes, TableOfEveryType) {
  for (const TypeCase& c : kTypeCases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(GetModelName(c.type), c.model);
    // The display name is the model name with "Meter" appended, for example "QuorA1Meter".
    EXPECT_EQ(GetDisplayName(c.type), std::string(c.model) + "Meter");
    EXPECT_EQ(GetRecordSize(c.type), c.recordSize);
    EXPECT_EQ(GetRecordCapacity(c.type), c.capacity);
    EXPECT_EQ(GetFileMagic(c.type), c.magic);
    // GetTypeFromMagic must invert GetFileMagic for every type in the table.
    EXPECT_EQ(GetTypeFromMagic(c.magic), c.type);
    EXPECT_EQ(GetChannelMask(c.type), c.mask);
  }
}

TEST(DeviceTypes, OutOfRangeTypesUseTypeOneConstantsWithoutName) {
  // Out-of-range types share type 1's size, capacity and magic, but get mask 1 rather than type
  // 1's 3.
  for (DeviceType type : {0, -1, 12, 255}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(GetModelName(type), "");
    EXPECT_EQ(GetDisplayName(type), "");
    EXPECT_EQ(GetRecordSize(type), 3);
    EXPECT_EQ(GetRecordCapacity(type), 21336);
    EXPECT_EQ(GetFileMagic(type), 0x20222324u);
    EXPECT_EQ(GetChannelMask(type), 1);
  }
}

TEST(DeviceTypes, UnknownMagicsNameNoType) {
  // Magics lying between or beyond the table's entries map to 0.
  for (uint32_t magic : {0u, 0x20222327u, 0x20222329u, 0x20222333u, 0x20222339u, 0xFFFFFFFFu}) {
    EXPECT_EQ(GetTypeFromMagic(magic), 0) << std::hex << magic;
  }
}

TEST(DeviceTypes, DisplayChannels) {
  // Bits map to channels: bit 0 to 0, bit 1 to 1, bit 2 to 3, bit 3 to 4, bit 4 to 5, bit 5 to 6,
  // and bits 6 and 7 both to 7. Channel 2 is added only when bits 0 and 1 are both set. For
  // example, 67 has bits 0, 1 and 6, which gives {0, 1, 2, 7}.
  const struct {
    uint8_t mask;
    std::vector<int> channels;
  } cases[] = {
      {1, {0}},
      {3, {0, 1, 2}},
      {7, {0, 1, 2, 3}},
      {16, {5}},
      {63, {0, 1, 2, 3, 4, 5, 6}},
      {67, {0, 1, 2, 7}},
      {131, {0, 1, 2, 7}},
      {2, {1}},
      {0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDisplayChannels(c.mask), c.channels) << int(c.mask);
}

TEST(DeviceTypes, ChannelKeysOfEachTypesDisplayChannels) {
  const struct {
    DeviceType type;
    std::vector<std::string> keys;  // by display channel 0..7, "" where the type has none
  } cases[] = {
      {1, {"temp", "rh", "dew", "", "", "", "", ""}},
      {4, {"temp", "", "", "", "", "", "", ""}},
      {5, {"temp", "rh", "dew", "pressure", "", "", "", ""}},
      {6, {"temp", "rh", "density", "pressure", "dp", "sound", "flow", ""}},
      {7, {"", "", "", "", "", "sound", "", ""}},
      {8, {"temp", "rh", "dew", "", "", "", "", "co2"}},
      {11, {"temp", "rh", "dew", "", "", "", "", "hcho"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Every display channel is checked, and -1 and kDisplayChannelCount, one past the end, both
    // give "".
    for (int channel = 0; channel < kDisplayChannelCount; ++channel)
      EXPECT_EQ(ChannelKey(c.type, channel), c.keys[channel]) << channel;
    EXPECT_STREQ(ChannelKey(c.type, -1), "");
    EXPECT_STREQ(ChannelKey(c.type, kDisplayChannelCount), "");
  }
}

TEST(DeviceTypes, UnitByte) {
  // The low nibble 1 marks Fahrenheit. Bits 4 and 5 give the pressure code, so 0x30 gives 3 and
  // 0xCF gives 0. Bits 6 and 7 pick the flow unit text.
  EXPECT_TRUE(IsFahrenheit(0x11));
  EXPECT_FALSE(IsFahrenheit(0x02));
  EXPECT_FALSE(IsFahrenheit(0x00));
  EXPECT_EQ(PressureUnitCode(0x30), 3);
  EXPECT_EQ(PressureUnitCode(0xCF), 0);
  EXPECT_STREQ(FlowUnitText(0x40), "l/s");
  EXPECT_STREQ(FlowUnitText(0x80), "m3/s");
  EXPECT_FLOAT_EQ(ToFahrenheit(0.0f), 32.0f);
  EXPECT_FLOAT_EQ(ToFahrenheit(-10.0f), 14.0f);
  // The exact float result pins the arithmetic: 25.5 times the float 1.8f in double, plus 32, then
  // narrowed to float.
  EXPECT_EQ(ToFahrenheit(25.5f), static_cast<float>(25.5 * static_cast<double>(1.8f) + 32.0));
}

TEST(DeviceTypes, ConvertPressure) {
  // A raw 10132 in tenths is 1013.2 hPa.
  const float hPa = static_cast<float>(10132 / 10.0);
  // Unit codes depend on the type. For type 6, codes 0 to 3 are kPa, psi, mmHg and hPa; for type 5
  // they are mbar, hPa, psi and mbar. Type 1 with code 3 gives mbar.
  const struct {
    DeviceType type;
    int code;
    const char* unit;
    double expected;
    int decimals;
  } cases[] = {
      {6, 0, "kPa", 101.32, 2},  {6, 1, "psi", 14.6947, 3}, {6, 2, "mmHg", 759.9625, 2},
      {6, 3, "hPa", 1013.2, 1},  {5, 0, "mbar", 1013.2, 1}, {5, 1, "hPa", 1013.2, 1},
      {5, 2, "psi", 14.6947, 3}, {5, 3, "mbar", 1013.2, 1}, {1, 3, "mbar", 1013.2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.code);
    const PressureReading r = ConvertPressure(hPa, c.code, c.type);
    EXPECT_STREQ(r.unit, c.unit);
    EXPECT_EQ(r.decimals, c.decimals);
    EXPECT_NEAR(r.value, c.expected, 0.001);
    EXPECT_STREQ(PressureUnit(c.code, c.type).unit, c.unit);
  }
  // Type 6 psi divides by the float 68.95f widened to double, checked exactly rather than within a
  // tolerance.
  EXPECT_EQ(ConvertPressure(hPa, 1, 6).value,
            static_cast<float>(hPa / static_cast<double>(68.95f)));
}

}  // namespace
}  // namespace quor
