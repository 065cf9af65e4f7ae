/*
 * Backs a device parameter dialog without any window code: ParamForm keeps one text and one list
 * choice per ParamField, and GroupOf and GroupShown tell which fields a device type uses. open,
 * loadDefaults and load fill the fields from a ParamBlock, turning stored codes such as tenths,
 * unit bits, LED bytes and seconds into the texts and list positions the dialog shows. setText and
 * setChoice record edits, run the checks made while typing and keep the duration text current.
 * validate runs the range and order checks over shown, enabled fields, and encode writes the
 * fields back into the block only when validate finds nothing.
 */
#include "panel/param_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// LED flashing byte of each list entry.
constexpr uint8_t kLedValues[] = {0, 1, 5, 10, 20, 30, 60};
// Upper bound for clamping the LED list position in encode.
constexpr int kLedCount = static_cast<int>(std::size(kLedValues));

// Positions 0 to 2 are the stored interval unit byte and index kSecondsPerUnit; load leaves no
// selection for a byte of 3 or more.
constexpr const char* kIntervalUnits[] = {"Sec", "Min", "Hour"};
// Same order as kLedValues: the list position is the index into that table, not the stored byte,
// so position 2 stores byte 5.
constexpr const char* kLedTexts[] = {
    TrNoop("ParamForm", "无"),      TrNoop("ParamForm", "检测时闪"), TrNoop("ParamForm", "每隔5s"),
    TrNoop("ParamForm", "每隔10s"), TrNoop("ParamForm", "每隔20s"),  TrNoop("ParamForm", "每隔30s"),
    TrNoop("ParamForm", "每隔60s")};
// Position 1 is the one treated as Fahrenheit by checkTyped, encode and tempUnitLabel.
constexpr const char* kTempUnits[] = {TrNoop("ParamForm", "℃(摄氏度)"),
                                      TrNoop("ParamForm", "℉(华氏度)")};
// The list position is written straight into the unit byte for types with speed and weighting.
constexpr const char* kSpeeds[] = {TrNoop("ParamForm", "快速"), TrNoop("ParamForm", "慢速")};
// The list position is written into the low humidity byte for types with speed and weighting.
constexpr const char* kWeightings[] = {TrNoop("ParamForm", "A级"), TrNoop("ParamForm", "C级")};
// The list position 0 to 2 is the stored alarm indication byte.
constexpr const char* kIndications[] = {TrNoop("ParamForm", "不闪"), TrNoop("ParamForm", "慢闪"),
                                        TrNoop("ParamForm", "快闪")};
// Position 1 stores start mode byte 1; load maps any nonzero byte to it.
constexpr const char* kStartModes[] = {TrNoop("ParamForm", "手动测量"),
                                       TrNoop("ParamForm", "立即测量")};

// Entries of the pressure unit list: the unit codes in order.
int PressureUnitCount(DeviceType type) {
  // Without a pressure channel the count is 0, so choices() gives an empty list and load leaves no
  // pressure selection.
  return (GetChannelMask(type) & kChPressure) ? PressureUnitCodes(type) : 0;
}

// Indexed by the interval unit position; updateDuration uses 1 for any position outside 1..2,
// including -1.
constexpr int kSecondsPerUnit[] = {1, 60, 3600};

// A whole number, optionally negative, and nothing else.
std::optional<int64_t> ParseInt(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading blanks or plus sign, and a value beyond int64 sets an error code.
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // Text left after the number fails: "12.5" stops at the dot and "-" alone has no digits.
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A decimal number (no exponent), as the dialog's float fields read it.
std::optional<float> ParseDecimal(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // The fixed format takes no exponent, so "1e3" stops at the e and is refused by the end check.
  const auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // isfinite drops infinities and NaN that the parse can yield.
  if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  // Narrowed to float, so 0.29 is held as 0.28999999, which encode then truncates.
  return static_cast<float>(value);
}

// A stored 16-bit code, limited to its range and truncated toward zero.
uint16_t Code(double value) {
  // The negated test sends negatives, zero and NaN to 0.
  if (!(value > 0)) return 0;
  // Capped at 65535 and then truncated by the cast: 12.9 gives 12, 70000 gives 65535.
  return static_cast<uint16_t>(std::min(value, 65535.0));
}

std::string IntText(int value) { return Format("%d", value); }
// "%g" of the value, with a decimal point whatever the locale.
std::string DecimalText(float value) {
  char text[32];
  // Six significant digits in the general format match "%g" in the C locale, so 9.999f gives
  // "9.999" in any locale.
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  // A failed conversion yields an empty text.
  return ec == std::errc() ? std::string(text, end) : std::string();
}

// A whole number from `low` to `high`, else `message`. A number with decimals is told
// that the field takes whole units, not that it is out of range.
std::optional<FieldError> WholeInRange(ParamField field, const std::string& text, int low, int high,
                                       const std::string& message) {
  const std::optional<int64_t> value = ParseInt(text);
  // Bounds are inclusive.
  if (value && *value >= low && *value <= high) return std::nullopt;
  // Only a text that is no whole number but reads as a decimal gets the whole-units message:
  // "12.5" gets it, "abc" and "" get `message`.
  if (!value && ParseDecimal(text))
    return FieldError{field, Tr("ParamForm", "请输入整数,不能带小数!")};
  return FieldError{field, message};
}

// The checks while typing, with the dialog's own message.
std::optional<FieldError> TypedRange(ParamField field, const std::string& text, int low, int high) {
  // Same range as IntRange, but with the wording the dialog shows while typing.
  return WholeInRange(field, text, low, high,
                      Format(Tr("ParamForm", "数值范围应在%d-%d之间!"), low, high));
}

// The range checks at OK (the prompts of the dialog framework).
std::optional<FieldError> IntRange(ParamField field, const std::string& text, int low, int high) {
  // Same range as TypedRange, with the wording shown when OK is pressed.
  return WholeInRange(field, text, low, high,
                      Format(Tr("ParamForm", "请输入一个介于%d和%d之间的整数。"), low, high));
}

// The low and high limit of each alarm pair, with the label naming the pair.
struct LimitPair {
  // Field reported when the pair is out of order.
  ParamField low;
  // Field at which checkOrder tests the pair, after both have passed their ranges.
  ParamField high;
  // Source text, translated through Tr when the message is built.
  const char* name;
};
// Each pair is reached by checkOrder only through its high field.
constexpr LimitPair kLimitPairs[] = {
    {ParamField::TempLow, ParamField::TempHigh, TrNoop("ParamForm", "温度报警域值")},
    {ParamField::HumLow, ParamField::HumHigh, TrNoop("ParamForm", "湿度报警域值")},
    {ParamField::SoundLow, ParamField::SoundHigh, TrNoop("ParamForm", "噪声报警域值")},
};

std::optional<FieldError> DecimalRange(ParamField field, const std::string& text, float limit) {
  const std::optional<float> value = ParseDecimal(text);
  // The range is symmetric and inclusive: limit 9.999 accepts -9.999 through 9.999.
  if (value && *value >= -limit && *value <= limit) return std::nullopt;
  // Both bounds go through DecimalText so the message shows a decimal point in any locale.
  return FieldError{field, Format(Tr("ParamForm", "请输入一个介于%s和%s之间的数字。"),
                                  DecimalText(-limit).c_str(), DecimalText(limit).c_str())};
}

std::optional<FieldError> LengthLimit(ParamField field, const std::string& text, size_t units) {
  // Counts UTF-16 code units, not bytes: a Chinese character is three UTF-8 bytes but one unit,
  // and a character beyond U+FFFF counts as two.
  if (Utf8ToUtf16(text).size() <= units) return std::nullopt;
  return FieldError{field, Format(Tr("ParamForm", "请输入不超过%zu个字符。"), units)};
}

}  // namespace

// Every field not named below (such as Address, RecordCount or IntervalValue) belongs to the
// Always group.
ParamGroup GroupOf(ParamField field) {
  switch (field) {
    case ParamField::PressureUnit:
      return ParamGroup::PressureUnit;
    case ParamField::LedFlash:
    case ParamField::AlarmIndication:
      return ParamGroup::LedAndIndication;
    case ParamField::HumLow:
    case ParamField::HumHigh:
      return ParamGroup::HumidityAlarm;
    case ParamField::FlowUnit:
    case ParamField::FlowA:
    case ParamField::FlowB:
    case ParamField::FlowC:
      return ParamGroup::Flow;
    case ParamField::TempUnit:
    case ParamField::TempLow:
    case ParamField::TempHigh:
      return ParamGroup::Temperature;
    case ParamField::SoundLow:
    case ParamField::SoundHigh:
      return ParamGroup::SoundAlarm;
    case ParamField::SamplingSpeed:
    case ParamField::Weighting:
      return ParamGroup::SpeedAndWeighting;
    case ParamField::GasLimit:
      return ParamGroup::GasAlarm;
    case ParamField::Circular:
      return ParamGroup::Circular;
    case ParamField::StartDelay:
      return ParamGroup::StartDelay;
    default:
      return ParamGroup::Always;
  }
}

bool GroupShown(ParamGroup group, DeviceType type) {
  switch (group) {
    case ParamGroup::Always:
      return true;
    case ParamGroup::PressureUnit:
      return (GetChannelMask(type) & kChPressure) != 0;
    case ParamGroup::LedAndIndication:
      return HasLedAndIndicationChoice(type);
    case ParamGroup::HumidityAlarm:
      return (GetChannelMask(type) & kChHumidity) != 0;
    case ParamGroup::Flow:
      return (GetChannelMask(type) & kChFlow) != 0;
    case ParamGroup::Temperature:
      // Temperature and SoundAlarm test the same condition with opposite results, so a type shows
      // exactly one of them.
      return !IsSoundLevelOnly(type);
    case ParamGroup::SoundAlarm:
      return IsSoundLevelOnly(type);
    case ParamGroup::SpeedAndWeighting:
      return HasSpeedAndWeighting(type);
    case ParamGroup::GasAlarm:
      return HasGasLimit(type);
    case ParamGroup::Circular:
      return HasRecordRing(type);
    case ParamGroup::StartDelay:
      return HasStartDelay(type);
  }
  // Reached only for a value outside the enumerated groups.
  return false;
}

std::string FormatDuration(int64_t seconds) {
  // Days, then hours, minutes and seconds within the next larger unit: 90061 gives 1, 1, 1, 1.
  const int64_t parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  // Source texts, translated through Tr when each part is appended.
  static constexpr const char* kNames[] = {TrNoop("ParamForm", "天"), TrNoop("ParamForm", "小时"),
                                           TrNoop("ParamForm", "分钟"), TrNoop("ParamForm", "秒")};
  std::string text;
  for (size_t i = 0; i < std::size(parts); ++i) {
    // Zero parts are skipped and each part ends with a space, so 3600 gives "1" plus the hour word
    // and a trailing space, and 0 gives an empty text.
    if (parts[i] != 0)
      text += Format("%lld%s ", static_cast<long long>(parts[i]), Tr("ParamForm", kNames[i]));
  }
  return text;
}

ParamForm::ParamForm(DeviceType type, int16_t timeZoneMinutes)
    : type_(type), time_zone_minutes_(timeZoneMinutes), values_(kParamFieldCount) {
  // The form holds the defaults until open is called.
  loadDefaults();
}

void ParamForm::open(const ParamBlock& block) {
  // A zero setting time marks a block that was never configured, which gets the defaults instead
  // of its contents.
  if (block.u32(param::kSettingTime) != 0) {
    load(block);
  } else {
    loadDefaults();
  }
}

void ParamForm::loadDefaults() {
  // The defaults are built as a block and loaded, so they pass through the same conversions as a
  // block read from the device.
  ParamBlock p;
  p.setU8(param::kAddress, 1);
  p.setU16(param::kConfiguredCount, 100);
  p.setU8(param::kIntervalValue, 5);
  p.setU8(param::kLedFlash, 1);
  if (IsSoundLevelOnly(type_)) {
    // Tenths of the shown value: 300 and 1300 load as 30 and 130.
    p.setU16(param::kLowLimit, 300);
    p.setU16(param::kHighLimit, 1300);
  } else {
    // The values encode writes for 0 and 70 as (limit + 40) × 10.
    p.setU16(param::kLowLimit, 400);
    p.setU16(param::kHighLimit, 1100);
    // Tenths: 100 and 950 are what encode writes for 10 and 95.
    p.setU16(param::kLowHumLimit, 100);
    p.setU16(param::kHighHumLimit, 950);
  }
  // Hundredths for formaldehyde, so 10 loads as 0.1.
  if (MeasuresFormaldehyde(type_)) p.setU16(param::kGasLimit, 10);
  load(p);
}

void ParamForm::load(const ParamBlock& p) {
  // Clears every field first, so fields the type does not use hold empty texts and choice Value{}
  // rather than values of an earlier block.
  values_.assign(kParamFieldCount, Value{});
  const int address = p.u8(param::kAddress);
  // An address outside 1..254 is clamped: 0 shows as 1, 255 as 254.
  at(ParamField::Address).text = IntText(std::clamp(address, 1, 254));
  at(ParamField::InstrumentNumber).text = p.instrumentNumber();
  at(ParamField::MeasurementName).text = p.measurementName();

  const int configured = p.u16(param::kConfiguredCount);
  // Clamped into the list's range, so the edit holds a number even when the stored word is the
  // ring marker.
  at(ParamField::RecordCount).text = IntText(std::clamp(configured, 1, lastCountChoice()));
  // The ring is on only for a type that has one and only for the exact marker value.
  at(ParamField::Circular).choice = HasRecordRing(type_) && configured == param::kCircular ? 1 : 0;
  at(ParamField::IntervalValue).text = IntText(p.u8(param::kIntervalValue));
  const int unit = p.u8(param::kIntervalUnit);
  // Unit bytes of 3 or more leave the list without a selection.
  at(ParamField::IntervalUnit).choice = unit < 3 ? unit : -1;

  const uint8_t unitByte = p.u8(param::kUnitByte);
  const int pressure = PressureUnitCode(unitByte);
  // A code beyond the type's list, or any code when the list is empty, leaves no selection.
  at(ParamField::PressureUnit).choice = pressure < PressureUnitCount(type_) ? pressure : -1;
  // The flow unit sits in the top two bits and only 0 or 1 is accepted: 0x40 selects 1, 0x80 gives
  // -1.
  at(ParamField::FlowUnit).choice = (unitByte >> 6) < 2 ? unitByte >> 6 : -1;

  const uint8_t led = p.u8(param::kLedFlash);
  const auto found = std::find(std::begin(kLedValues), std::end(kLedValues), led);
  // A byte not in kLedValues falls back to position 0; byte 10 selects position 3.
  at(ParamField::LedFlash).choice =
      found == std::end(kLedValues) ? 0 : static_cast<int>(found - kLedValues);

  const auto limitText = [&](size_t offset) {
    // Stored tenths become whole numbers through RoundLimit: 1300 shows as 130.
    return IntText(RoundLimit(static_cast<float>(p.u16(offset) / 10.0)));
  };
  // Read before the branch because it is used after it for both kinds of type.
  const int indication = p.u8(param::kAlarmIndication);
  if (IsSoundLevelOnly(type_)) {
    at(ParamField::SoundLow).text = limitText(param::kLowLimit);
    at(ParamField::SoundHigh).text = limitText(param::kHighLimit);
    if (HasSpeedAndWeighting(type_)) {
      // These types reuse the unit byte and the low humidity byte for speed and weighting; values
      // above 1 show as 1.
      at(ParamField::SamplingSpeed).choice = std::min<int>(unitByte, 1);
      at(ParamField::Weighting).choice = std::min<int>(p.u8(param::kLowHumLimit), 1);
    }
  } else {
    // GetTempAlarmLimits supplies the unit position together with both limits already in that
    // unit.
    const TempAlarmLimits temp = GetTempAlarmLimits(p);
    at(ParamField::TempUnit).choice = temp.unitIndex;
    at(ParamField::TempLow).text = IntText(RoundLimit(temp.low));
    at(ParamField::TempHigh).text = IntText(RoundLimit(temp.high));
    at(ParamField::HumLow).text = limitText(param::kLowHumLimit);
    at(ParamField::HumHigh).text = limitText(param::kHighHumLimit);
    if (GetChannelMask(type_) & kChFlow) {
      const FlowCoefficients flow = GetFlowCoefficients(p);
      at(ParamField::FlowA).text = DecimalText(flow.a);
      at(ParamField::FlowB).text = DecimalText(flow.b);
      at(ParamField::FlowC).text = DecimalText(flow.c);
    }
    if (HasGasLimit(type_)) {
      const int gas = p.u16(param::kGasLimit);
      // Formaldehyde limits are stored in hundredths (29 shows as 0.29); other gases show the
      // stored integer.
      at(ParamField::GasLimit).text =
          MeasuresFormaldehyde(type_) ? DecimalText(static_cast<float>(gas / 100.0)) : IntText(gas);
    }
    // Stored in seconds and shown in minutes, truncated: 150 shows as 2.
    if (HasStartDelay(type_)) at(ParamField::StartDelay).text = IntText(p.u16(param::kWord81) / 60);
  }
  // Type 9 shows the alarm indication too, so it is loaded and stored for it as well.
  if (HasAlarmIndication(type_))
    at(ParamField::AlarmIndication).choice = indication < 3 ? indication : -1;
  // Any nonzero start mode byte selects position 1.
  at(ParamField::StartMode).choice = p.u8(param::kStartMode) != 0 ? 1 : 0;
  // Refreshes the duration text from the loaded count, interval and unit.
  updateDuration();
}

bool ParamForm::enabled(ParamField field) const {
  // Only the record count is ever disabled, and only while the ring is selected.
  return field != ParamField::RecordCount || at(ParamField::Circular).choice != 1;
}

std::vector<std::string> ParamForm::choices(ParamField field) const {
  // Translates at each call, so the lists follow the installed translator.
  const auto texts = [](std::span<const char* const> items) {
    std::vector<std::string> shown;
    for (const char* item : items) shown.emplace_back(Tr("ParamForm", item));
    return shown;
  };
  switch (field) {
    case ParamField::RecordCount: {
      std::vector<std::string> counts;
      // Built from the type's count list; choice() finds the position of the current text in it.
      for (int count : RecordCountChoices(type_)) counts.push_back(IntText(count));
      return counts;
    }
    case ParamField::IntervalUnit:
      return texts(kIntervalUnits);
    case ParamField::LedFlash:
      return texts(kLedTexts);
    case ParamField::TempUnit:
      return texts(kTempUnits);
    case ParamField::SamplingSpeed:
      return texts(kSpeeds);
    case ParamField::Weighting:
      return texts(kWeightings);
    case ParamField::AlarmIndication:
      return texts(kIndications);
    case ParamField::StartMode:
      return texts(kStartModes);
    case ParamField::PressureUnit: {
      std::vector<std::string> units;
      for (int code = 0; code < PressureUnitCount(type_); ++code) {
        // List position equals the pressure unit code.
        units.emplace_back(PressureUnit(code, type_).unit);
      }
      return units;
    }
    case ParamField::FlowUnit:
      // Texts for bit 6 clear and set, matching the positions load reads from the unit byte.
      return {FlowUnitText(0), FlowUnitText(0x40)};
    default:
      // Edit-only fields have no list.
      return {};
  }
}

const std::string& ParamForm::text(ParamField field) const { return at(field).text; }

int ParamForm::choice(ParamField field) const {
  if (field != ParamField::RecordCount) return at(field).choice;
  // The record count keeps its value as text, so its position is found by matching that text
  // against the list.
  const std::vector<std::string> counts = choices(field);
  const auto found = std::find(counts.begin(), counts.end(), at(field).text);
  // A typed count that is not a list entry gives -1.
  return found == counts.end() ? -1 : static_cast<int>(found - counts.begin());
}

std::optional<FieldError> ParamForm::setText(ParamField field, std::string text) {
  // The text is stored even when it fails its check; the error goes back to the caller.
  at(field).text = std::move(text);
  // A lone minus sign starts a negative number: nothing to check until a digit
  // follows (OK still refuses it).
  std::optional<FieldError> error = at(field).text == "-" ? std::nullopt : checkTyped(field);
  // The duration is refreshed only from texts that passed the typing check; other fields have no
  // typing check and always return no error.
  if (!error && (field == ParamField::RecordCount || field == ParamField::IntervalValue)) {
    updateDuration();
  }
  return error;
}

std::optional<FieldError> ParamForm::setChoice(ParamField field, int index) {
  // Circular has no list texts, so its two positions, off and on, are fixed here.
  const int count = field == ParamField::Circular ? 2 : static_cast<int>(choices(field).size());
  // An index outside the list, -1 included, is ignored without an error.
  if (index < 0 || index >= count) return std::nullopt;
  if (field == ParamField::RecordCount) {
    // Picking a count writes the list text into the edit, which is where the value lives.
    at(field).text = choices(field)[static_cast<size_t>(index)];
  } else {
    at(field).choice = index;
  }
  if (field == ParamField::RecordCount || field == ParamField::IntervalUnit) updateDuration();
  // Only the temperature unit changes another field's range: its limits are rechecked, low first,
  // without converting their texts, so 100 accepted in Fahrenheit fails when switched to Celsius.
  if (field != ParamField::TempUnit) return std::nullopt;
  if (auto error = checkTyped(ParamField::TempLow)) return error;
  return checkTyped(ParamField::TempHigh);
}

const char* ParamForm::tempUnitLabel() const {
  return TempUnitText(at(ParamField::TempUnit).choice == 1);
}
const char* ParamForm::gasLabel() const {
  return MeasuresFormaldehyde(type_) ? Tr("ParamForm", "甲醛报警域值:")
                                     : Tr("ParamForm", "CO2报警域值:");
}
const char* ParamForm::gasUnitLabel() const {
  // Not passed through Tr; the CO2 text carries trailing blanks.
  return MeasuresFormaldehyde(type_) ? "mg/m3" : "PPM  ";
}

// Takes the last entry of the type's count list, which must therefore not be empty.
int ParamForm::lastCountChoice() const { return RecordCountChoices(type_).back(); }

// The checks made while typing, with the dialog's own messages.
std::optional<FieldError> ParamForm::checkTyped(ParamField field) const {
  const std::string& text = at(field).text;
  switch (field) {
    case ParamField::TempLow:
    case ParamField::TempHigh:
      // -40 to 80 °C, or -40 to 176 °F: 80 °C is 176 °F and -40 is the same in both scales.
      return TypedRange(field, text, -40, at(ParamField::TempUnit).choice == 1 ? 176 : 80);
    case ParamField::RecordCount:
      return TypedRange(field, text, 1, lastCountChoice());
    case ParamField::IntervalValue:
      // Hours (position 2) allow 1 to 24; seconds, minutes and no selection allow 1 to 60.
      return TypedRange(field, text, 1, at(ParamField::IntervalUnit).choice == 2 ? 24 : 60);
    default:
      return std::nullopt;
  }
}

// The range checks of the other edits, made at OK.
std::optional<FieldError> ParamForm::checkRange(ParamField field) const {
  const std::string& text = at(field).text;
  switch (field) {
    case ParamField::Address:
      // The same range load clamps a stored address into.
      return IntRange(field, text, 1, 254);
    case ParamField::InstrumentNumber: {
      // The length is checked first, so an overlong text gets the length message even when it also
      // holds wide characters.
      if (auto error = LengthLimit(field, text, param::kInstrumentNumberLen)) return error;
      // One byte per character: a wider one would be stored as another character.
      const std::u16string units = Utf8ToUtf16(text);
      // Every UTF-16 unit must be at most 0xFF.
      if (std::any_of(units.begin(), units.end(), [](char16_t c) { return c > 0xFF; })) {
        return FieldError{field, Tr("ParamForm", "仪器编号应为<=10个字母或数字!")};
      }
      return std::nullopt;
    }
    case ParamField::MeasurementName:
      return LengthLimit(field, text, param::kMeasurementNameLen);
    case ParamField::HumLow:
    case ParamField::HumHigh:
      return IntRange(field, text, 0, 100);
    case ParamField::SoundLow:
    case ParamField::SoundHigh:
      return IntRange(field, text, 0, 150);
    case ParamField::GasLimit: {
      // CO2 limits are whole numbers 1 to 9999.
      if (!MeasuresFormaldehyde(type_)) return IntRange(field, text, 1, 9999);
      const std::optional<float> value = ParseDecimal(text);
      // Compared in float after ParseDecimal narrows the text.
      if (value && *value >= 0.01f && *value <= 10.0f) return std::nullopt;
      return FieldError{field, Tr("ParamForm", "请输入一个介于0.01和10之间的数字。")};
    }
    case ParamField::FlowA:
      return DecimalRange(field, text, 9.999f);
    case ParamField::FlowB:
      return DecimalRange(field, text, 9.9999f);
    case ParamField::FlowC:
      return DecimalRange(field, text, 99.999f);
    case ParamField::StartDelay:
      // Minutes; 1000 × 60 = 60000 still fits the 16-bit word encode writes.
      return IntRange(field, text, 0, 1000);
    default:
      // The remaining fields get their typing checks, or none at all.
      return checkTyped(field);
  }
}

std::optional<FieldError> ParamForm::validate() const {
  // Fields are checked in enum order and the first error ends the scan.
  for (int i = 0; i < kParamFieldCount; ++i) {
    const auto field = static_cast<ParamField>(i);
    // Hidden fields and the disabled record count are not checked.
    if (!shown(field) || !enabled(field)) continue;
    // The range check comes first, so checkOrder at a high field sees a high text already in
    // range.
    if (auto error = checkRange(field)) return error;
    if (auto error = checkOrder(field)) return error;
  }
  return std::nullopt;
}

// A pair's low limit above its high limit, checked at the high field once both are in
// range (the low field comes first); the low field is the one to fix. Both are in the
// same unit, so a unit change keeps their order.
std::optional<FieldError> ParamForm::checkOrder(ParamField field) const {
  for (const LimitPair& pair : kLimitPairs) {
    if (field != pair.high) continue;
    // Equal limits pass; low 30 with high 20 reports the low field.
    if (ParseInt(text(pair.low)).value_or(0) <= ParseInt(text(pair.high)).value_or(0)) {
      return std::nullopt;
    }
    return FieldError{pair.low,
                      Format(Tr("ParamForm", "%s的低值不能大于高值!"), Tr("ParamForm", pair.name))};
  }
  return std::nullopt;
}

void ParamForm::updateDuration() {
  // A text that is no whole number counts as 0 and yields an empty duration.
  const int64_t count = ParseInt(at(ParamField::RecordCount).text).value_or(0);
  const int64_t interval = ParseInt(at(ParamField::IntervalValue).text).value_or(0);
  const int unit = at(ParamField::IntervalUnit).choice;
  // Computed in 64 bits because the product can pass the 32-bit range: 100 records every 5 minutes
  // give 100 × 5 × 60 = 30000 s, shown as 8 hours 20 minutes.
  duration_ =
      FormatDuration(count * interval * (unit >= 1 && unit <= 2 ? kSecondsPerUnit[unit] : 1));
}

bool ParamForm::encode(ParamBlock& block) const {
  // Any failing field leaves `block` untouched and returns false.
  if (validate()) return false;
  // Whole numbers of the edits; a hidden field holds what was loaded.
  const auto number = [&](ParamField field) { return ParseInt(at(field).text).value_or(0); };
  const auto decimal = [&](ParamField field) {
    return ParseDecimal(at(field).text).value_or(0.0f);
  };
  const auto choice = [&](ParamField field) { return at(field).choice; };
  // Works on a copy so `block` changes only after every write; bytes not written keep their
  // values.
  ParamBlock p = block;

  p.setU8(param::kAddress, static_cast<uint8_t>(number(ParamField::Address)));
  p.setInstrumentNumber(text(ParamField::InstrumentNumber));
  p.setMeasurementName(text(ParamField::MeasurementName));
  const bool circular = HasRecordRing(type_) && choice(ParamField::Circular) == 1;
  // Either the ring marker or the count clamped into the list's range.
  p.setU16(param::kConfiguredCount,
           circular ? param::kCircular
                    : static_cast<uint16_t>(std::clamp<int64_t>(number(ParamField::RecordCount), 1,
                                                                lastCountChoice())));
  p.setU8(param::kIntervalValue, static_cast<uint8_t>(number(ParamField::IntervalValue)));
  // With no unit selected the stored unit byte is kept.
  if (choice(ParamField::IntervalUnit) >= 0) {
    p.setU8(param::kIntervalUnit, static_cast<uint8_t>(choice(ParamField::IntervalUnit)));
  }
  // The position is clamped into kLedValues before lookup: position 3 stores byte 10.
  p.setU8(param::kLedFlash, kLedValues[std::clamp(choice(ParamField::LedFlash), 0, kLedCount - 1)]);

  // Limits ×10, rounded half up; the edits hold whole numbers.
  const auto tenths = [&](ParamField field) { return Code(number(field) * 10.0 + 0.5); };
  if (IsSoundLevelOnly(type_)) {
    p.setU16(param::kLowLimit, tenths(ParamField::SoundLow));
    p.setU16(param::kHighLimit, tenths(ParamField::SoundHigh));
    if (HasSpeedAndWeighting(type_)) {
      // Mirrors load: speed in the unit byte, weighting in the low humidity byte.
      p.setU8(param::kUnitByte, static_cast<uint8_t>(choice(ParamField::SamplingSpeed)));
      p.setU8(param::kLowHumLimit, static_cast<uint8_t>(choice(ParamField::Weighting)));
    }
  } else {
    // The temperature unit fills the low bits of the unit byte.
    int unitByte = choice(ParamField::TempUnit);
    if (!UnitByteHoldsTempUnitOnly(type_)) {
      // Flow unit in bit 6, pressure code in bits 4-5; a list without a selection
      // counts as -1, as the empty pressure list of most types does.
      const int units = choice(ParamField::FlowUnit) * 4 + choice(ParamField::PressureUnit);
      // Masked to four bits and shifted to bits 4 to 7: flow 1 with pressure 2 gives 6, so 0x60
      // plus the temperature unit.
      unitByte = (unitByte & 0x0F) | (units & 0x0F) << 4;
    }
    p.setU8(param::kUnitByte, static_cast<uint8_t>(unitByte));
    const bool fahrenheit = choice(ParamField::TempUnit) == 1;
    for (const auto& [field, offset] : {std::pair{ParamField::TempLow, param::kLowLimit},
                                        std::pair{ParamField::TempHigh, param::kHighLimit}}) {
      float celsius = static_cast<float>(number(field));
      // Fahrenheit is converted back to Celsius: 176 °F gives 80 °C.
      if (fahrenheit) celsius = (celsius - 32) * 5 / 9;
      // Stored as (°C + 40) × 10 rounded half up: 80 °C stores 1200 and -40 °C stores 0.
      p.setU16(offset, Code(static_cast<double>((celsius + 40) * 10) + 0.5));
    }
    p.setU16(param::kLowHumLimit, tenths(ParamField::HumLow));
    p.setU16(param::kHighHumLimit, tenths(ParamField::HumHigh));
    if (GetChannelMask(type_) & kChFlow) {
      // Written from the parsed edits; a hidden flow edit is not reached because types without the
      // flow channel skip this.
      SetFlowCoefficients(p, decimal(ParamField::FlowA), decimal(ParamField::FlowB),
                          decimal(ParamField::FlowC));
    }
    // CO2 limits are stored as entered; formaldehyde limits are scaled by GasScale.
    if (HasGasLimit(type_)) {
      // Truncated, not rounded: 0.29 mg/m3 is held as 0.28999999 and stores 28.
      p.setU16(param::kGasLimit,
               MeasuresFormaldehyde(type_)
                   ? Code(static_cast<double>(decimal(ParamField::GasLimit)) * GasScale(type_))
                   : Code(static_cast<double>(number(ParamField::GasLimit))));
    }
    // Minutes back to seconds: 1000 stores 60000.
    if (HasStartDelay(type_)) p.setU16(param::kWord81, Code(number(ParamField::StartDelay) * 60.0));
  }
  if (KeepsLocalClockTime(type_))
    p.setU16(param::kTimeZone, static_cast<uint16_t>(time_zone_minutes_));
  // With no indication selected the stored byte is kept.
  if (HasAlarmIndication(type_) && choice(ParamField::AlarmIndication) >= 0) {
    p.setU8(param::kAlarmIndication, static_cast<uint8_t>(choice(ParamField::AlarmIndication)));
  }
  p.setU8(param::kStartMode, choice(ParamField::StartMode) == 1 ? 1 : 0);
  // The only write to the caller's block.
  block = p;
  return true;
}

}  // namespace quor
