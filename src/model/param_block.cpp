/*
 * Reads and writes fields of the 88-byte parameter block and turns it into the labelled rows of
 * the parameter list. Accessors decode the text fields, the recording interval, the temperature
 * limits and the 20-bit flow coefficients, with matching encoders for the names, the interval and
 * the flow coefficients. FormatParamTexts fills all 27 row texts using the type's behaviour
 * queries, then keeps only the rows ParamRowsForType names. ParamRows pairs those rows with their
 * translated labels in the same order.
 */
#include "model/param_block.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {

// Each nonzero byte becomes one UTF-16 unit, so bytes above 0x7F read as U+0080..U+00FF. The loop
// stops at the first zero byte or after 10 bytes.
std::string ParamBlock::instrumentNumber() const {
  std::u16string units;
  for (size_t i = 0; i < param::kInstrumentNumberLen; ++i) {
    const uint8_t c = bytes[param::kInstrumentNumber + i];
    if (c == 0) break;
    units += static_cast<char16_t>(c);
  }
  return Utf16ToUtf8(units);
}

void ParamBlock::setInstrumentNumber(const std::string& text) {
  const std::u16string units = Utf8ToUtf16(text);
  // Characters above U+00FF keep only their low byte when stored.
  const size_t length = std::min(units.size(), param::kInstrumentNumberLen);
  for (size_t i = 0; i < length; ++i) {
    bytes[param::kInstrumentNumber + i] = static_cast<uint8_t>(units[i]);
  }
  // A full 10-character number gets no terminator; the reader stops after 10 bytes anyway.
  if (length < param::kInstrumentNumberLen) bytes[param::kInstrumentNumber + length] = 0;
}

std::string ParamBlock::measurementName() const {
  std::u16string units;
  for (size_t i = 0; i < param::kMeasurementNameLen; ++i) {
    // Unit i is the 16-bit word at offset 11 + 2·i.
    const char16_t unit = static_cast<char16_t>(u16(param::kMeasurementName + 2 * i));
    if (unit == 0) break;
    units += unit;
  }
  return Utf16ToUtf8(units);
}

void ParamBlock::setMeasurementName(const std::string& utf8) {
  std::u16string units = Utf8ToUtf16(utf8);
  if (units.size() > param::kMeasurementNameLen) {
    units.resize(param::kMeasurementNameLen);
    // Do not keep the first half of a surrogate pair that was cut.
    if (units.back() >= 0xD800 && units.back() <= 0xDBFF) units.back() = 0;
  }
  // All 18 units are written, padded with zeros after the name, so nothing of an older, longer
  // name remains.
  for (size_t i = 0; i < param::kMeasurementNameLen; ++i) {
    setU16(param::kMeasurementName + 2 * i, i < units.size() ? units[i] : 0);
  }
}

int GetIntervalSeconds(const ParamBlock& p) {
  const int value = p.u8(param::kIntervalValue);
  // Unit codes other than 1 and 2 count as seconds.
  switch (p.u8(param::kIntervalUnit)) {
    case 1:
      return value * 60;
    case 2:
      return value * 3600;
    default:
      return value;
  }
}

std::optional<IntervalCode> EncodeInterval(int seconds) {
  static constexpr int kUnitSeconds[3] = {1, 60, 3600};
  // Hours are tried first, so the largest exact unit wins. 7200 s gives 2 hours and 300 s gives 5
  // minutes. 90 s is not a whole number of minutes, so it stays 90 seconds. 1000 s fits no unit
  // and gives none.
  for (int unit = 2; unit >= 0; --unit) {
    const int value = seconds / kUnitSeconds[unit];
    if (seconds % kUnitSeconds[unit] == 0 && value >= 1 && value <= 255) {
      return IntervalCode{static_cast<uint8_t>(value), static_cast<uint8_t>(unit)};
    }
  }
  return std::nullopt;
}

TempAlarmLimits GetTempAlarmLimits(const ParamBlock& p) {
  // Codes are tenths of a degree above −40 ℃: 650 gives 25.0 ℃.
  TempAlarmLimits limits{static_cast<float>(p.u16(param::kLowLimit) / 10.0 - 40.0),
                         static_cast<float>(p.u16(param::kHighLimit) / 10.0 - 40.0), 0};
  if (IsFahrenheit(p.u8(param::kUnitByte))) {
    limits.low = ToFahrenheit(limits.low);
    limits.high = ToFahrenheit(limits.high);
    limits.unitIndex = 1;
  }
  return limits;
}

namespace {

// Sign-extends a 20-bit two's complement value.
int32_t FromBits20(uint32_t bits) {
  bits &= 0xFFFFF;
  // 0xFFFFF gives −1 and 0x80000 gives −524288, while 0x7FFFF stays 524287.
  return bits & 0x80000 ? static_cast<int32_t>(bits) - 0x100000 : static_cast<int32_t>(bits);
}

// value × scale in double, truncated toward zero. Values far outside any code
// (and NaN) are limited first so that the conversion stays defined.
int64_t TruncatedCode(float value, double scale) {
  const double product = static_cast<double>(value) * scale;
  if (std::isnan(product)) return 0;
  // NaN gives code 0, and the clamp keeps the cast to int64_t within range for huge or infinite
  // values.
  return static_cast<int64_t>(std::clamp(product, -1e15, 1e15));
}

}  // namespace

FlowCoefficients GetFlowCoefficients(const ParamBlock& p) {
  const uint8_t high = p.u8(param::kFlowHigh);
  // B is 20 bits: the low 16 come from offset 83 and bits 16..19 from the low nibble of byte 87; C
  // takes its top bits from the high nibble.
  const int32_t b = FromBits20(p.u16(param::kWord83) | static_cast<uint32_t>(high & 0x0F) << 16);
  const int32_t c = FromBits20(p.u16(param::kWord85) | static_cast<uint32_t>(high >> 4) << 16);
  // A is a signed word in thousandths, B in ten-thousandths and C in thousandths: a word of −1500
  // reads as A = −1.5.
  return {static_cast<float>(p.s16(param::kWord81) / 1000.0), static_cast<float>(b / 10000.0),
          static_cast<float>(c / 1000.0)};
}

void SetFlowCoefficients(ParamBlock& p, float a, float b, float c) {
  // Codes wrap to 20 bits, so negatives keep their two's complement form: b = −0.0001 gives code
  // −1, stored as 0xFFFFF.
  const auto bits = [](int64_t code) { return static_cast<uint32_t>(code) & 0xFFFFF; };
  const uint32_t bCode = bits(TruncatedCode(b, 10000.0));
  const uint32_t cCode = bits(TruncatedCode(c, 1000.0));
  // A keeps only the low 16 bits of its truncated code.
  p.setU16(param::kWord81, static_cast<uint16_t>(TruncatedCode(a, 1000.0)));
  p.setU16(param::kWord83, static_cast<uint16_t>(bCode));
  p.setU16(param::kWord85, static_cast<uint16_t>(cCode));
  p.setU8(param::kFlowHigh, static_cast<uint8_t>((bCode >> 16) | ((cCode >> 16) << 4)));
}

int GetEffectiveRecordCount(const ParamBlock& p, DeviceType type) {
  const int stored = p.u16(param::kStoredCount);
  // Circular counting applies only to a ring logger set to circular recording whose wrap word is
  // nonzero.
  const bool circular = HasRecordRing(type) && p.u16(param::kConfiguredCount) == param::kCircular &&
                        p.u16(param::kWord81) != 0;
  if (!circular) return stored;
  // Stored 0 means a full line of 21336. Stored 1 gives 21337, stored 42 gives 21378, and stored
  // 43 gives 21337 again.
  return stored == 0 ? kRingLineCapacity : kRingLineCapacity + (stored - 1) % kRingClearStep + 1;
}

int RoundLimit(float value) {
  // Halves round up: 2.5 gives 3 and −2.5 gives −2.
  return static_cast<int>(std::floor(static_cast<double>(value) + 0.5));
}

namespace {

// Indexed by row; ParamRowsForType picks which of these 27 rows a type shows.
constexpr const char* kLabels[kParamRowCount] = {
    TrNoop("ParamBlock", "仪器地址"),      TrNoop("ParamBlock", "仪器编号"),
    TrNoop("ParamBlock", "测量名称"),      TrNoop("ParamBlock", "固件版本"),
    TrNoop("ParamBlock", "设置时间"),      TrNoop("ParamBlock", "设定记录总数"),
    TrNoop("ParamBlock", "采样间隔"),      TrNoop("ParamBlock", "工作LED闪烁"),
    TrNoop("ParamBlock", "立即/手动"),     TrNoop("ParamBlock", "温度报警值"),
    TrNoop("ParamBlock", "湿度报警值"),    TrNoop("ParamBlock", "噪声报警值"),
    TrNoop("ParamBlock", "CO2报警值"),     TrNoop("ParamBlock", "甲醛报警值"),
    TrNoop("ParamBlock", "报警方式"),      TrNoop("ParamBlock", "采样速度"),
    TrNoop("ParamBlock", "声级"),          TrNoop("ParamBlock", "记录开始时间"),
    TrNoop("ParamBlock", "实际记录数"),    TrNoop("ParamBlock", "有无温度报警"),
    TrNoop("ParamBlock", "有无湿度报警"),  TrNoop("ParamBlock", "有无噪声报警"),
    TrNoop("ParamBlock", "有无CO2报警"),   TrNoop("ParamBlock", "有无甲醛报警"),
    TrNoop("ParamBlock", "流量计算参数1"), TrNoop("ParamBlock", "流量计算参数2"),
    TrNoop("ParamBlock", "流量计算参数3")};

constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

// A parameter-block time as local date and time; the loggers whose clock the host
// shifts by the zone store the zone offset beside it.
std::string FormatBlockTime(const ParamBlock& p, DeviceType type, uint32_t seconds) {
  int64_t time = seconds;
  // The stored zone minutes are turned into seconds and added before local formatting.
  if (ShiftsClockByZone(type)) time += p.s16(param::kTimeZone) * 60;
  return FormatLocalTime(time, kTimeFormat);
}

std::string LimitPairText(float low, float high, const char* unit) {
  return Format("L:%d H:%d %s", RoundLimit(low), RoundLimit(high), unit);
}

float Scaled(uint16_t code, double scale) { return static_cast<float>(code / scale); }

// Reads the low flag byte and the high flag byte right after it; either text, both or none may
// appear.
std::string AlarmFlagsText(const ParamBlock& p, size_t lowOffset, const char* lowText,
                           const char* highText) {
  std::string text;
  if (p.u8(lowOffset) != 0) text += lowText;
  if (p.u8(lowOffset + 1) != 0) text += highText;
  return text;
}

// A value missing from the table gives an empty text.
std::string LedText(uint8_t value) {
  static constexpr struct {
    uint8_t value;
    const char* text;
  } kLed[] = {{0, TrNoop("ParamBlock", "无")},       {1, TrNoop("ParamBlock", "检测时闪")},
              {5, TrNoop("ParamBlock", "每隔5s")},   {10, TrNoop("ParamBlock", "每隔10s")},
              {20, TrNoop("ParamBlock", "每隔20s")}, {30, TrNoop("ParamBlock", "每隔30s")},
              {60, TrNoop("ParamBlock", "每隔60s")}};
  for (const auto& led : kLed) {
    if (led.value == value) return Tr("ParamBlock", led.text);
  }
  return {};
}

}  // namespace

const char* ParamLabel(int row) {
  return row >= 0 && row < kParamRowCount ? Tr("ParamBlock", kLabels[row]) : "";
}

std::vector<std::pair<std::string, std::string>> ParamRows(const ParamTexts& texts,
                                                           DeviceType type) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int row : ParamRowsForType(type)) rows.emplace_back(ParamLabel(row), texts.text[row]);
  return rows;
}

ParamTexts FormatParamTexts(const ParamBlock& p, DeviceType type) {
  std::array<std::string, kParamRowCount> all;
  const uint8_t address = p.u8(param::kAddress);
  // Address 255 means not set and leaves the row empty.
  if (address != 255) all[0] = Format("%d", address);
  all[1] = p.instrumentNumber();
  all[2] = p.measurementName();
  if (HasFirmwareVersion(type)) {
    // The word's high byte is the major number and its low byte the minor: bytes 83 = 5 and 84 = 2
    // give "V2.5".
    all[3] = Format("V%d.%d", p.u8(param::kWord83 + 1), p.u8(param::kWord83));
  }
  all[4] = FormatBlockTime(p, type, p.u32(param::kSettingTime));

  const bool circular = HasRecordRing(type) && p.u16(param::kConfiguredCount) == param::kCircular;
  all[5] = circular ? Tr("ParamBlock", "循环记录") : Format("%d", p.u16(param::kConfiguredCount));

  static constexpr const char* kIntervalUnits[3] = {"sec", "min", "hour"};
  // The unit byte is taken modulo 3, so any value indexes the unit array.
  all[6] =
      Format("%d %s", p.u8(param::kIntervalValue), kIntervalUnits[p.u8(param::kIntervalUnit) % 3]);
  all[7] = LedText(p.u8(param::kLedFlash));

  const uint8_t startMode = p.u8(param::kStartMode);
  if (HasStartDelay(type)) {
    // The delay word is divided by 60 with integer division before it is shown.
    all[8] = Format("%s %d Min.",
                    startMode == 1 ? Tr("ParamBlock", "立即测量") : Tr("ParamBlock", "手动测量"),
                    p.u16(param::kWord81) / 60);
  } else {
    // Without a start delay any nonzero mode reads as immediate; with one, only mode 1 does.
    all[8] = startMode != 0 ? Tr("ParamBlock", "立即测量") : Tr("ParamBlock", "手动测量");
  }

  const TempAlarmLimits temp = GetTempAlarmLimits(p);
  all[9] = LimitPairText(temp.low, temp.high, TempUnitText(temp.unitIndex == 1));
  all[10] = LimitPairText(Scaled(p.u16(param::kLowHumLimit), 10),
                          Scaled(p.u16(param::kHighHumLimit), 10), "%RH");
  // The sound row reads the same limit words as the temperature row, as tenths of a decibel; the
  // type's row list decides which one is shown.
  all[11] = LimitPairText(Scaled(p.u16(param::kLowLimit), 10), Scaled(p.u16(param::kHighLimit), 10),
                          "dB");
  // Gas-limit types show ppm unless they measure formaldehyde, whose code is hundredths of mg/m3:
  // 12 gives "0.12 mg/m3".
  if (HasGasLimit(type) && !MeasuresFormaldehyde(type))
    all[12] = Format("%d ppm", p.u16(param::kGasLimit));
  if (MeasuresFormaldehyde(type)) {
    all[13] = FormatDecimals(2, Scaled(p.u16(param::kGasLimit), 100)) + " mg/m3";
  }

  static constexpr const char* kIndication[3] = {
      TrNoop("ParamBlock", "不闪"), TrNoop("ParamBlock", "慢闪"), TrNoop("ParamBlock", "快闪")};
  const uint8_t indication = p.u8(param::kAlarmIndication);
  // Indication codes of 3 and above leave the row empty.
  if (indication < 3) all[14] = Tr("ParamBlock", kIndication[indication]);
  all[15] = p.u8(param::kUnitByte) == 0 ? Tr("ParamBlock", "快速") : Tr("ParamBlock", "慢速");
  all[16] = p.u8(param::kLowHumLimit) == 0 ? Tr("ParamBlock", "A级") : Tr("ParamBlock", "C级");

  const uint32_t start = p.u32(param::kStartTime);
  // A start time of 0 means none and leaves the row empty.
  if (start != 0) all[17] = FormatBlockTime(p, type, start);
  const int stored = p.u16(param::kStoredCount);
  if (circular && p.u16(param::kWord81) != 0) {
    // The circular count is shown with the wrap count and the stored count: 3 wraps and 10 stored
    // give "21346(3:10)".
    all[18] = Format("%d(%d:%d)", GetEffectiveRecordCount(p, type), p.u16(param::kWord81), stored);
  } else {
    all[18] = Format("%d", stored);
  }

  all[19] =
      AlarmFlagsText(p, param::kLowAlarm, Tr("ParamBlock", "低温 "), Tr("ParamBlock", "高温 "));
  all[20] =
      AlarmFlagsText(p, param::kLowHumAlarm, Tr("ParamBlock", "低湿 "), Tr("ParamBlock", "高湿 "));
  // The sound alarm flags share bytes 77 and 78 with the temperature alarm flags.
  all[21] =
      AlarmFlagsText(p, param::kLowAlarm, Tr("ParamBlock", "低噪 "), Tr("ParamBlock", "高噪 "));
  // Rows 22 and 23 stay empty: where these loggers report a gas alarm is not known.

  const FlowCoefficients flow = GetFlowCoefficients(p);
  all[24] = FormatGeneral(flow.a);
  all[25] = FormatGeneral(flow.b);
  all[26] = FormatGeneral(flow.c);

  // Keep only the rows the type shows.
  ParamTexts texts;
  // Rows worked out but not shown are dropped, so texts of rows outside the type's list stay
  // empty.
  for (int row : ParamRowsForType(type)) texts.text[row] = std::move(all[row]);
  return texts;
}

}  // namespace quor
