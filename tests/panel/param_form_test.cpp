/*
 * Tests ParamForm, the logic behind a logger's parameter dialog: it is built for a device type and
 * a time zone offset, open() loads a parameter block into field texts and choice indexes, setText
 * and setChoice edit fields and return a typing error if any, validate() gives the first error
 * among the shown fields at OK, and encode() writes the fields onto a block only when validate
 * passes. Which fields count depends on the groups shown for the type. DefaultForm, Encoded and
 * Stored build the forms and blocks the cases start from.
 */
#include "panel/param_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace quor {
namespace {

using F = ParamField;
// Given as UTC+8, so the offset counts minutes with the sign reversed; types 2, 7, 8 and 11 store
// its 16-bit pattern at kTimeZone.
constexpr int16_t kZone = -480;  // UTC+8

// A form of `type` opened on a block that was never written: the defaults.
ParamForm DefaultForm(DeviceType type) {
  ParamForm form(type, kZone);
  // An all-zero block loads as the defaults rather than as its bytes: a stored count of 0 would
  // load as 1, yet these forms show 100.
  form.open(ParamBlock{});
  return form;
}

// The block the form encodes onto `base`; fails the test when the form refuses.
ParamBlock Encoded(const ParamForm& form, const ParamBlock& base = {}) {
  // Copying base lets a test fill the block with a marker first and see which bytes encode leaves
  // alone.
  ParamBlock block = base;
  // On refusal the output carries validate()'s first error, the check encode applies before
  // writing.
  EXPECT_TRUE(form.encode(block)) << form.validate()->message;
  return block;
}

bool Contains(std::initializer_list<DeviceType> types, DeviceType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

TEST(ParamForm, GroupsShownPerType) {
  const struct {
    ParamGroup group;
    std::initializer_list<DeviceType> types;
  } table[] = {
      {ParamGroup::Always, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {ParamGroup::PressureUnit, {5, 6}},
      {ParamGroup::LedAndIndication, {1, 4, 9, 10}},
      {ParamGroup::HumidityAlarm, {1, 2, 3, 5, 6, 8, 11}},
      {ParamGroup::Flow, {6}},
      {ParamGroup::Temperature, {1, 2, 3, 4, 5, 6, 8, 10, 11}},
      {ParamGroup::SoundAlarm, {7, 9}},
      {ParamGroup::SpeedAndWeighting, {7}},
      {ParamGroup::GasAlarm, {8, 11}},
      {ParamGroup::Circular, {2}},
      {ParamGroup::StartDelay, {10}},
  };
  // Every type 1 to 11 is checked against every row, so a row also asserts that the types it omits
  // hide the group.
  for (const auto& row : table) {
    for (DeviceType type = 1; type <= 11; ++type) {
      EXPECT_EQ(GroupShown(row.group, type), Contains(row.types, type))
          << "group " << static_cast<int>(row.group) << " type " << type;
    }
  }
}

TEST(ParamForm, FieldsBelongToTheirControlGroups) {
  const struct {
    ParamField field;
    ParamGroup group;
  } table[] = {
      {F::Address, ParamGroup::Always},
      {F::RecordCount, ParamGroup::Always},
      {F::IntervalUnit, ParamGroup::Always},
      {F::StartMode, ParamGroup::Always},
      {F::Circular, ParamGroup::Circular},
      {F::LedFlash, ParamGroup::LedAndIndication},
      {F::AlarmIndication, ParamGroup::LedAndIndication},
      {F::TempUnit, ParamGroup::Temperature},
      {F::TempHigh, ParamGroup::Temperature},
      {F::HumLow, ParamGroup::HumidityAlarm},
      {F::SoundHigh, ParamGroup::SoundAlarm},
      {F::SamplingSpeed, ParamGroup::SpeedAndWeighting},
      {F::Weighting, ParamGroup::SpeedAndWeighting},
      {F::GasLimit, ParamGroup::GasAlarm},
      {F::PressureUnit, ParamGroup::PressureUnit},
      {F::FlowUnit, ParamGroup::Flow},
      {F::FlowC, ParamGroup::Flow},
      {F::StartDelay, ParamGroup::StartDelay},
  };
  // GroupOf takes no type; shown() below combines it with the form's own type.
  for (const auto& row : table)
    EXPECT_EQ(GroupOf(row.field), row.group) << static_cast<int>(row.field);
  // The form answers for its own type.
  EXPECT_TRUE(DefaultForm(6).shown(F::FlowB));
  EXPECT_FALSE(DefaultForm(5).shown(F::FlowB));
  EXPECT_FALSE(DefaultForm(9).shown(F::TempLow));
}

TEST(ParamForm, ChoiceLists) {
  const struct {
    DeviceType type;
    size_t entries;
    const char* last;
  } counts[] = {{1, 11, "21000"}, {2, 11, "21000"},  {3, 11, "21000"}, {4, 11, "32512"},
                {5, 10, "12700"}, {6, 10, "14224"},  {7, 11, "32512"}, {8, 10, "12700"},
                {9, 11, "32512"}, {10, 11, "32512"}, {11, 10, "12700"}};
  for (const auto& c : counts) {
    // Every count list has 20 first and 10000 ninth, and ends on the type's maximum count, the
    // same bound the typing messages name later.
    const std::vector<std::string> list = DefaultForm(c.type).choices(F::RecordCount);
    ASSERT_EQ(list.size(), c.entries) << c.type;
    EXPECT_EQ(list.front(), "20");
    EXPECT_EQ(list[8], "10000");
    EXPECT_EQ(list.back(), c.last) << c.type;
  }
  using Texts = std::vector<std::string>;
  EXPECT_EQ(DefaultForm(6).choices(F::PressureUnit), (Texts{"kPa", "psi", "mmHg", "hPa"}));
  EXPECT_EQ(DefaultForm(5).choices(F::PressureUnit), (Texts{"mbar", "hPa", "psi"}));
  // A type without the PressureUnit group gets an empty list, which reads as choice -1.
  EXPECT_TRUE(DefaultForm(1).choices(F::PressureUnit).empty());
  const ParamForm form = DefaultForm(1);
  EXPECT_EQ(form.choices(F::IntervalUnit), (Texts{"Sec", "Min", "Hour"}));
  EXPECT_EQ(form.choices(F::LedFlash),
            (Texts{"无", "检测时闪", "每隔5s", "每隔10s", "每隔20s", "每隔30s", "每隔60s"}));
  EXPECT_EQ(form.choices(F::AlarmIndication), (Texts{"不闪", "慢闪", "快闪"}));
  EXPECT_EQ(form.choices(F::FlowUnit), (Texts{"m3/s", "l/s"}));
  EXPECT_EQ(form.choices(F::TempUnit), (Texts{"℃(摄氏度)", "℉(华氏度)"}));
  EXPECT_EQ(form.choices(F::StartMode), (Texts{"手动测量", "立即测量"}));
  // Free-text fields have no list.
  EXPECT_TRUE(form.choices(F::Address).empty());
}

TEST(ParamForm, DefaultsPerType) {
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    const ParamForm form = DefaultForm(type);
    EXPECT_EQ(form.text(F::Address), "1");
    EXPECT_EQ(form.text(F::RecordCount), "100");
    // The default count 100 is entry 2 of the list.
    EXPECT_EQ(form.choice(F::RecordCount), 2);
    EXPECT_EQ(form.text(F::IntervalValue), "5");
    EXPECT_EQ(form.choice(F::IntervalUnit), 0);
    EXPECT_EQ(form.choice(F::LedFlash), 1);
    EXPECT_EQ(form.choice(F::StartMode), 0);
    // 100 records at 5 seconds make 500 seconds, shown as 8 minutes 20 seconds.
    EXPECT_EQ(form.durationText(), "8分钟 20秒 ");
    // Only the sound limits are checked for sound level types; they have no temperature or
    // humidity fields.
    if (IsSoundLevelOnly(type)) {
      EXPECT_EQ(form.text(F::SoundLow), "30");
      EXPECT_EQ(form.text(F::SoundHigh), "130");
    } else {
      EXPECT_EQ(form.choice(F::TempUnit), 0);
      EXPECT_EQ(form.text(F::TempLow), "0");
      EXPECT_EQ(form.text(F::TempHigh), "70");
      EXPECT_EQ(form.text(F::HumLow), "10");
      EXPECT_EQ(form.text(F::HumHigh), "95");
      EXPECT_EQ(form.choice(F::AlarmIndication), 0);
    }
  }
  EXPECT_EQ(DefaultForm(11).text(F::GasLimit), "0.1");
  EXPECT_EQ(DefaultForm(6).text(F::FlowB), "0");
  EXPECT_EQ(DefaultForm(10).text(F::StartDelay), "0");
  // The carbon dioxide limit has no default; OK then asks for one.
  EXPECT_EQ(DefaultForm(8).text(F::GasLimit), "0");
  // The range for this limit starts at 1, so the default fails at OK; other tests set GasLimit to
  // 1 for type 8 for this reason.
  EXPECT_EQ(DefaultForm(8).validate()->field, F::GasLimit);
}

TEST(ParamForm, DefaultsButtonReplacesLoadedValues) {
  ParamBlock block;
  block.setU32(param::kSettingTime, 1);
  block.setU8(param::kAddress, 9);
  block.setU16(param::kConfiguredCount, 5000);
  block.setU8(param::kUnitByte, 1);
  ParamForm form(1, kZone);
  form.open(block);
  // With these bytes the form shows the stored address and temperature unit, which loadDefaults
  // then discards.
  EXPECT_EQ(form.text(F::Address), "9");
  EXPECT_EQ(form.choice(F::TempUnit), 1);
  form.loadDefaults();
  EXPECT_EQ(form.text(F::Address), "1");
  EXPECT_EQ(form.text(F::RecordCount), "100");
  EXPECT_EQ(form.choice(F::TempUnit), 0);
  EXPECT_EQ(form.durationText(), "8分钟 20秒 ");
}

// A written block of `type` with the given bytes set, as the logger returns it.
ParamBlock Stored(std::initializer_list<std::pair<size_t, uint16_t>> words,
                  std::initializer_list<std::pair<size_t, uint8_t>> bytes = {}) {
  // A nonzero setting time, count 100 and interval 5 keep the untouched fields valid; words are
  // written before bytes, so a byte can override half of a word.
  ParamBlock block;
  block.setU32(param::kSettingTime, 1700000000);
  block.setU16(param::kConfiguredCount, 100);
  block.setU8(param::kIntervalValue, 5);
  for (const auto& [offset, value] : words) block.setU16(offset, value);
  for (const auto& [offset, value] : bytes) block.setU8(offset, value);
  return block;
}

// Stored values are clamped or mapped onto the dialog: address 0 and 255 become 1 and 254, count 0
// becomes 1 and 30000 the type's maximum, count 65535 means circular only for type 2, and an
// interval unit with no list entry gives -1 while an LED time with none gives entry 0. LED flash
// is kept in seconds, so 30 maps to index 5.
TEST(ParamForm, LoadsTheBlockAsTheDialogShowsIt) {
  const struct {
    DeviceType type;
    ParamBlock block;
    ParamField field;
    std::string text;  // expected text, or "" to check `choice`
    int choice;
  } cases[] = {
      {1, Stored({}, {{param::kAddress, 0}}), F::Address, "1", 0},
      {1, Stored({}, {{param::kAddress, 255}}), F::Address, "254", 0},
      {1, Stored({}, {{param::kAddress, 253}}), F::Address, "253", 0},
      {1, Stored({{param::kConfiguredCount, 0}}), F::RecordCount, "1", 0},
      {1, Stored({{param::kConfiguredCount, 30000}}), F::RecordCount, "21000", 0},
      {6, Stored({{param::kConfiguredCount, 30000}}), F::RecordCount, "14224", 0},
      {2, Stored({{param::kConfiguredCount, 65535}}), F::RecordCount, "21000", 0},
      {2, Stored({{param::kConfiguredCount, 65535}}), F::Circular, "", 1},
      {1, Stored({{param::kConfiguredCount, 65535}}), F::Circular, "", 0},
      {1, Stored({}, {{param::kIntervalUnit, 2}}), F::IntervalUnit, "", 2},
      {1, Stored({}, {{param::kIntervalUnit, 3}}), F::IntervalUnit, "", -1},
      {1, Stored({}, {{param::kLedFlash, 30}}), F::LedFlash, "", 5},
      {1, Stored({}, {{param::kLedFlash, 15}}), F::LedFlash, "", 0},
      // −10.0 and 70.0 °C, and the same limits with the Fahrenheit unit.
      {1, Stored({{param::kLowLimit, 300}, {param::kHighLimit, 1100}}), F::TempLow, "-10", 0},
      {1, Stored({{param::kLowLimit, 300}}, {{param::kUnitByte, 0x01}}), F::TempLow, "14", 0},
      {1, Stored({{param::kHighLimit, 1100}}, {{param::kUnitByte, 0x11}}), F::TempHigh, "158", 0},
      {1, Stored({}, {{param::kUnitByte, 0x11}}), F::TempUnit, "", 1},
      {1, Stored({}, {{param::kUnitByte, 0x02}}), F::TempUnit, "", 0},
      {1, Stored({{param::kLowHumLimit, 955}}), F::HumLow, "96", 0},
      {6, Stored({}, {{param::kUnitByte, 0x70}}), F::PressureUnit, "", 3},
      {6, Stored({}, {{param::kUnitByte, 0x70}}), F::FlowUnit, "", 1},
      {5, Stored({}, {{param::kUnitByte, 0x30}}), F::PressureUnit, "", -1},
      {1, Stored({}, {{param::kUnitByte, 0x20}}), F::PressureUnit, "", -1},
      {6, Stored({{param::kWord81, static_cast<uint16_t>(-1500)}}), F::FlowA, "-1.5", 0},
      {7, Stored({{param::kLowLimit, 305}, {param::kHighLimit, 1300}}), F::SoundLow, "31", 0},
      {7, Stored({}, {{param::kUnitByte, 3}}), F::SamplingSpeed, "", 1},
      {7, Stored({}, {{param::kLowHumLimit, 2}}), F::Weighting, "", 1},
      {8, Stored({{param::kGasLimit, 1500}}), F::GasLimit, "1500", 0},
      {11, Stored({{param::kGasLimit, 29}}), F::GasLimit, "0.29", 0},
      {10, Stored({{param::kWord81, 359}}), F::StartDelay, "5", 0},
      {1, Stored({}, {{param::kAlarmIndication, 2}}), F::AlarmIndication, "", 2},
      {9, Stored({}, {{param::kAlarmIndication, 1}}), F::AlarmIndication, "", 1},
      {1, Stored({}, {{param::kStartMode, 7}}), F::StartMode, "", 1},
  };
  // Temperature codes are (°C + 40) × 10: 300 is -10 °C and 1100 is 70 °C, shown as 14 and 158
  // when the unit byte selects Fahrenheit; humidity is in tenths, so 955 rounds to 96.
  for (const auto& c : cases) {
    ParamForm form(c.type, kZone);
    // The unit byte's upper four bits hold flow × 4 + pressure: 0x70 is 7 = 1 × 4 + 3, pressure 3
    // and flow 1 for type 6, while pressure 3 has no entry in the three-item list of type 5. Flow
    // A is in thousandths, so -1500 is -1.5; sound limits are tenths, 305 rounding to 31.
    form.open(c.block);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " field " << static_cast<int>(c.field));
    if (c.text.empty()) {
      // Gas limits are ppm for type 8 and hundredths of mg/m3 for type 11, so 29 is 0.29; the
      // start delay word holds 60 per unit shown, truncated, so 359 gives 5.
      EXPECT_EQ(form.choice(c.field), c.choice);
    } else {
      EXPECT_EQ(form.text(c.field), c.text);
    }
  }
}

TEST(ParamForm, LoadsTextsOfNumberAndName) {
  ParamBlock block = Stored({});
  block.setInstrumentNumber("QA12345678");
  block.setMeasurementName("仓库温度");
  ParamForm form(3, kZone);
  form.open(block);
  // Both texts survive open unchanged, CJK characters included.
  EXPECT_EQ(form.text(F::InstrumentNumber), "QA12345678");
  EXPECT_EQ(form.text(F::MeasurementName), "仓库温度");
}

TEST(ParamForm, CircularRecordingDisablesTheCount) {
  ParamForm form = DefaultForm(2);
  EXPECT_TRUE(form.enabled(F::RecordCount));
  form.setChoice(F::Circular, 1);
  EXPECT_FALSE(form.enabled(F::RecordCount));
  // A count the disabled list holds does not stop OK.
  form.setText(F::RecordCount, "0");
  EXPECT_FALSE(form.validate());
  form.setChoice(F::Circular, 0);
  EXPECT_TRUE(form.enabled(F::RecordCount));
  // Re-enabling the count brings the same 0 back under the 1-to-maximum check.
  EXPECT_EQ(form.validate()->field, F::RecordCount);
}

TEST(ParamForm, TypingChecksWithTheDialogMessages) {
  const struct {
    DeviceType type;
    ParamField field;
    const char* text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {1, F::TempLow, "-40", nullptr},
      {1, F::TempLow, "-41", "数值范围应在-40-80之间!"},
      {1, F::TempLow, "-", nullptr},  // a negative number being typed
      {1, F::TempHigh, "80", nullptr},
      {1, F::TempHigh, "81", "数值范围应在-40-80之间!"},
      {1, F::TempHigh, "abc", "数值范围应在-40-80之间!"},
      {1, F::RecordCount, "21000", nullptr},
      {1, F::RecordCount, "21001", "数值范围应在1-21000之间!"},
      {1, F::RecordCount, "0", "数值范围应在1-21000之间!"},
      {4, F::RecordCount, "32513", "数值范围应在1-32512之间!"},
      {6, F::RecordCount, "14225", "数值范围应在1-14224之间!"},
      {11, F::RecordCount, "", "数值范围应在1-12700之间!"},
      {1, F::IntervalValue, "60", nullptr},
      {1, F::IntervalValue, "61", "数值范围应在1-60之间!"},
      {1, F::IntervalValue, "0", "数值范围应在1-60之间!"},
      // Numbers with decimals are told that the field takes whole units.
      {1, F::TempLow, "2.5", "请输入整数,不能带小数!"},
      {1, F::TempHigh, "90.", "请输入整数,不能带小数!"},
      {1, F::RecordCount, "100.0", "请输入整数,不能带小数!"},
      {1, F::IntervalValue, "0.5", "请输入整数,不能带小数!"},
      {1, F::TempLow, "2.5x", "数值范围应在-40-80之间!"},
      // Fields checked only at OK say nothing while typing.
      {1, F::Address, "999", nullptr},
      {1, F::HumHigh, "101", nullptr},
  };
  for (const auto& c : cases) {
    ParamForm form = DefaultForm(c.type);
    // A lone minus passes as an unfinished negative number, a number with a fraction gets the
    // whole-units message, and text that is no number at all, such as abc or 2.5x, gets the range
    // message.
    const std::optional<FieldError> error = form.setText(c.field, c.text);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " text '" << c.text << "'");
    if (c.message == nullptr) {
      EXPECT_FALSE(error);
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->field, c.field);
      EXPECT_EQ(error->message, c.message);
      // OK refuses the same value with the same message.
      ASSERT_TRUE(form.validate());
      EXPECT_EQ(form.validate()->message, c.message);
    }
    // Refused text stays in the field, so validate sees it at OK.
    EXPECT_EQ(form.text(c.field), c.text) << "the edit keeps what was typed";
  }
}

TEST(ParamForm, OkRefusesALoneMinusSign) {
  ParamForm form = DefaultForm(1);
  // Typing a lone minus is allowed, but at OK it is no number and fails the range check, and
  // encode refuses with it.
  EXPECT_FALSE(form.setText(F::TempLow, "-"));
  ASSERT_TRUE(form.validate());
  EXPECT_EQ(form.validate()->field, F::TempLow);
  EXPECT_EQ(form.validate()->message, "数值范围应在-40-80之间!");
  ParamBlock block;
  EXPECT_FALSE(form.encode(block));
}

TEST(ParamForm, IntervalBoundFollowsTheUnit) {
  ParamForm form = DefaultForm(1);
  // The bound follows the chosen unit: 24 for hours, 60 for seconds and minutes.
  form.setChoice(F::IntervalUnit, 2);
  EXPECT_EQ(form.setText(F::IntervalValue, "25")->message, "数值范围应在1-24之间!");
  EXPECT_FALSE(form.setText(F::IntervalValue, "24"));
  form.setChoice(F::IntervalUnit, 1);
  EXPECT_FALSE(form.setText(F::IntervalValue, "60"));
}

TEST(ParamForm, TemperatureUnitChangeChecksBothLimits) {
  ParamForm form = DefaultForm(1);
  EXPECT_STREQ(form.tempUnitLabel(), "℃");
  // Limits are texts in the current unit and are not converted when the unit changes, so 150 typed
  // under ℃ is refused but passes once ℉ allows up to 176.
  EXPECT_EQ(form.setText(F::TempHigh, "150")->message, "数值范围应在-40-80之间!");
  EXPECT_FALSE(form.setChoice(F::TempUnit, 1));  // 150 ℉ is within -40 to 176
  EXPECT_STREQ(form.tempUnitLabel(), "℉");
  EXPECT_EQ(form.setText(F::TempHigh, "177")->message, "数值范围应在-40-176之间!");
  form.setText(F::TempHigh, "150");
  // Switching back to ℃ rechecks the limits and returns the first error.
  const std::optional<FieldError> back = form.setChoice(F::TempUnit, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->field, F::TempHigh);
  EXPECT_EQ(back->message, "数值范围应在-40-80之间!");
  form.setText(F::TempLow, "-50");
  EXPECT_EQ(form.setChoice(F::TempUnit, 0)->field, F::TempLow) << "the low limit is checked first";
}

TEST(ParamForm, OkChecksTheShownFields) {
  const struct {
    DeviceType type;
    ParamField field;
    std::string text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {1, F::Address, "0", "请输入一个介于1和254之间的整数。"},
      {1, F::Address, "255", "请输入一个介于1和254之间的整数。"},
      {1, F::Address, "254", nullptr},
      {1, F::InstrumentNumber, "ABCDEFGHIJK", "请输入不超过10个字符。"},
      {1, F::InstrumentNumber, "ABCDE-1234", nullptr},
      {1, F::InstrumentNumber, "", nullptr},
      {1, F::InstrumentNumber, "仓1", "仪器编号应为<=10个字母或数字!"},
      {1, F::MeasurementName, "一二三四五六七八九十一二三四五六七八", nullptr},
      {1, F::MeasurementName, "一二三四五六七八九十一二三四五六七八九", "请输入不超过18个字符。"},
      {1, F::HumLow, "-1", "请输入一个介于0和100之间的整数。"},
      {1, F::HumHigh, "100", nullptr},
      {1, F::HumHigh, "95.5", "请输入整数,不能带小数!"},
      {1, F::Address, "1.0", "请输入整数,不能带小数!"},
      {9, F::SoundLow, "30.5", "请输入整数,不能带小数!"},
      {8, F::GasLimit, "999.9", "请输入整数,不能带小数!"},
      {10, F::StartDelay, "-0.5", "请输入整数,不能带小数!"},
      {9, F::SoundHigh, "150", nullptr},
      {9, F::SoundHigh, "151", "请输入一个介于0和150之间的整数。"},
      {8, F::GasLimit, "9999", nullptr},
      {8, F::GasLimit, "10000", "请输入一个介于1和9999之间的整数。"},
      {11, F::GasLimit, "0.01", nullptr},
      {11, F::GasLimit, "10", nullptr},
      {11, F::GasLimit, "0.009", "请输入一个介于0.01和10之间的数字。"},
      {11, F::GasLimit, "10.01", "请输入一个介于0.01和10之间的数字。"},
      {6, F::FlowA, "-9.999", nullptr},
      {6, F::FlowA, "10", "请输入一个介于-9.999和9.999之间的数字。"},
      {6, F::FlowB, "9.9999", nullptr},
      {6, F::FlowB, "-9.99995", "请输入一个介于-9.9999和9.9999之间的数字。"},
      {6, F::FlowC, "-99.999", nullptr},
      {6, F::FlowC, "1e1", "请输入一个介于-99.999和99.999之间的数字。"},
      {10, F::StartDelay, "1000", nullptr},
      {10, F::StartDelay, "1001", "请输入一个介于0和1000之间的整数。"},
      // Hidden fields are not the user's to fix and do not stop OK.
      {1, F::SoundLow, "999", nullptr},
      {7, F::TempLow, "999", nullptr},
      {5, F::FlowA, "x", nullptr},
  };
  for (const auto& c : cases) {
    ParamForm form = DefaultForm(c.type);
    // A valid gas limit is set first so the type 8 and 11 defaults cannot hide the case under
    // test.
    form.setText(F::GasLimit, c.type == 11 ? "0.1" : "1");
    form.setText(c.field, c.text);
    // For some fields the OK messages differ from the typing ones; ABCDE-1234 passes as an
    // instrument number while a CJK character there gets the letters-or-digits message, the name
    // counts each CJK character as one of its 18, and flow fields refuse exponent notation such as
    // 1e1.
    const std::optional<FieldError> error = form.validate();
    SCOPED_TRACE(testing::Message() << "type " << c.type << " text '" << c.text << "'");
    ParamBlock block;
    // The marker in the address byte shows whether a refused encode wrote anything.
    block.setU8(param::kAddress, 77);
    const ParamBlock before = block;
    if (c.message == nullptr) {
      // gtest evaluates the streamed message only when the expectation fails, so error is
      // dereferenced only when it holds a value.
      EXPECT_FALSE(error) << error->message;
      EXPECT_TRUE(form.encode(block));
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->field, c.field);
      EXPECT_EQ(error->message, c.message);
      EXPECT_FALSE(form.encode(block));
      EXPECT_EQ(block.bytes, before.bytes) << "a refused OK leaves the block as it was";
    }
  }
}

TEST(ParamForm, OkRefusesALowLimitAboveItsHighLimit) {
  const struct {
    DeviceType type;
    int tempUnit;
    ParamField low;
    ParamField high;
    const char* lowText;
    const char* highText;
    const char* message;       // nullptr: accepted
    bool highRefused = false;  // the message is the high field's, else the low field's
  } cases[] = {
      {1, 0, F::TempLow, F::TempHigh, "8", "2", "温度报警域值的低值不能大于高值!"},
      {1, 0, F::TempLow, F::TempHigh, "-5", "-6", "温度报警域值的低值不能大于高值!"},
      {1, 0, F::TempLow, F::TempHigh, "5", "5", nullptr},
      {10, 1, F::TempLow, F::TempHigh, "100", "50", "温度报警域值的低值不能大于高值!"},
      {10, 1, F::TempLow, F::TempHigh, "-40", "176", nullptr},
      {3, 0, F::HumLow, F::HumHigh, "60", "40", "湿度报警域值的低值不能大于高值!"},
      {3, 0, F::HumLow, F::HumHigh, "0", "100", nullptr},
      {7, 0, F::SoundLow, F::SoundHigh, "120", "40", "噪声报警域值的低值不能大于高值!"},
      {9, 0, F::SoundLow, F::SoundHigh, "150", "150", nullptr},
      // A limit out of range is told that first.
      {1, 0, F::TempLow, F::TempHigh, "90", "2", "数值范围应在-40-80之间!"},
      {1, 0, F::TempLow, F::TempHigh, "8", "2.5", "请输入整数,不能带小数!", true},
      // Hidden pairs do not stop OK.
      {7, 0, F::TempLow, F::TempHigh, "8", "2", nullptr},
      {4, 0, F::HumLow, F::HumHigh, "60", "40", nullptr},
  };
  for (const auto& c : cases) {
    ParamForm form = DefaultForm(c.type);
    // The unit is chosen before the limits are typed so Fahrenheit values such as 176 are checked
    // against the ℉ range.
    form.setChoice(F::TempUnit, c.tempUnit);
    form.setText(F::GasLimit, "1");
    form.setText(c.low, c.lowText);
    form.setText(c.high, c.highText);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.lowText << ":" << c.highText);
    // Low above high is refused with the pair's message on the low field and equal limits pass;
    // range and decimal checks come first, and a decimal in the high limit is reported on the high
    // field.
    const std::optional<FieldError> error = form.validate();
    ParamBlock block;
    if (c.message == nullptr) {
      EXPECT_FALSE(error) << error->message;
      EXPECT_TRUE(form.encode(block));
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->field, c.highRefused ? c.high : c.low);
      EXPECT_EQ(error->message, c.message);
      EXPECT_FALSE(form.encode(block));
    }
  }
}

TEST(ParamForm, OkReportsTheFirstRefusedFieldInDialogOrder) {
  ParamForm form = DefaultForm(1);
  form.setText(F::HumLow, "200");
  form.setText(F::IntervalValue, "99");
  // IntervalValue precedes HumLow in dialog order, and Address precedes both although it was
  // changed last.
  EXPECT_EQ(form.validate()->field, F::IntervalValue);
  form.setText(F::Address, "");
  EXPECT_EQ(form.validate()->field, F::Address);
}

TEST(ParamForm, DurationTexts) {
  const struct {
    const char* count;
    const char* interval;
    int unit;
    const char* text;
  } cases[] = {
      {"21000", "5", 0, "1天 5小时 10分钟 "},
      {"100", "5", 0, "8分钟 20秒 "},
      {"1", "1", 0, "1秒 "},
      {"60", "1", 1, "1小时 "},
      {"25", "1", 2, "1天 1小时 "},
      {"1441", "1", 1, "1天 1分钟 "},
      {"32512", "24", 2, "32512天 "},  // beyond 2^31 seconds
  };
  // Duration is count × interval × unit length with zero parts left out: 21000 × 5 s = 105000 s =
  // 1 day 5 hours 10 minutes.
  for (const auto& c : cases) {
    ParamForm form = DefaultForm(4);
    form.setChoice(F::IntervalUnit, c.unit);
    form.setText(F::RecordCount, c.count);
    form.setText(F::IntervalValue, c.interval);
    // 32512 × 24 hours is 32512 days, 2809036800 seconds, more than a signed 32-bit int holds.
    EXPECT_EQ(form.durationText(), c.text) << c.count << " × " << c.interval;
  }
  EXPECT_EQ(FormatDuration(0), "");
  // 86401 seconds shows days and seconds with no empty hours or minutes between them.
  EXPECT_EQ(FormatDuration(86400 + 1), "1天 1秒 ");
}

TEST(ParamForm, DurationFollowsValidEntriesAndSelections) {
  ParamForm form = DefaultForm(1);
  form.setText(F::RecordCount, "21001");
  EXPECT_EQ(form.durationText(), "8分钟 20秒 ") << "a refused count keeps the last duration";
  // Picking list entry 10 sets the text to 21000 and updates the duration.
  form.setChoice(F::RecordCount, 10);
  EXPECT_EQ(form.text(F::RecordCount), "21000");
  EXPECT_EQ(form.choice(F::RecordCount), 10);
  EXPECT_EQ(form.durationText(), "1天 5小时 10分钟 ");
  form.setText(F::RecordCount, "1234");
  // A typed count with no list entry leaves no selection.
  EXPECT_EQ(form.choice(F::RecordCount), -1);
  form.setChoice(F::IntervalUnit, 1);
  EXPECT_EQ(form.durationText(), "4天 6小时 50分钟 ");  // 1234 × 5 min
  // 61 is refused for minutes, so the duration stays at 1234 × 5 minutes = 6170 minutes.
  form.setText(F::IntervalValue, "61");
  EXPECT_EQ(form.durationText(), "4天 6小时 50分钟 ");
}

TEST(ParamForm, PerTypeLabels) {
  EXPECT_STREQ(DefaultForm(8).gasLabel(), "CO2报警域值:");
  EXPECT_STREQ(DefaultForm(8).gasUnitLabel(), "PPM  ");
  EXPECT_STREQ(DefaultForm(11).gasLabel(), "甲醛报警域值:");
  EXPECT_STREQ(DefaultForm(11).gasUnitLabel(), "mg/m3");
}

TEST(ParamForm, ChoicesOutsideTheListAreIgnored) {
  ParamForm form = DefaultForm(1);
  form.setChoice(F::LedFlash, 7);
  form.setChoice(F::IntervalUnit, -1);
  form.setChoice(F::PressureUnit, 0);  // type 1 has no pressure units
  // Each call was outside its list and was dropped, leaving the defaults.
  EXPECT_EQ(form.choice(F::LedFlash), 1);
  EXPECT_EQ(form.choice(F::IntervalUnit), 0);
  EXPECT_EQ(form.choice(F::PressureUnit), -1);
}

// One field change on the defaults of a type and the bytes it must encode.
struct EncodeCase {
  DeviceType type;
  std::vector<std::pair<ParamField, std::string>> texts;
  std::vector<std::pair<ParamField, int>> choices;
  size_t offset;
  int size;  // 1 or 2 bytes
  int value;
};

TEST(ParamForm, EncodingTable) {
  // kZone's bit pattern as kTimeZone holds it.
  const uint16_t zone = static_cast<uint16_t>(kZone);
  const EncodeCase cases[] = {
      {1, {{F::Address, "254"}}, {}, param::kAddress, 1, 254},
      {1, {{F::RecordCount, "21000"}}, {}, param::kConfiguredCount, 2, 21000},
      {2, {}, {{F::Circular, 1}}, param::kConfiguredCount, 2, 65535},
      {1, {{F::IntervalValue, "24"}}, {{F::IntervalUnit, 2}}, param::kIntervalValue, 1, 24},
      {1, {}, {{F::IntervalUnit, 2}}, param::kIntervalUnit, 1, 2},
      {1, {}, {{F::LedFlash, 0}}, param::kLedFlash, 1, 0},
      {1, {}, {{F::LedFlash, 6}}, param::kLedFlash, 1, 60},
      {1, {}, {{F::LedFlash, 3}}, param::kLedFlash, 1, 10},
      // Temperature limits: (°C + 40) × 10 + 0.5, truncated; ℉ first to ℃.
      {1, {{F::TempLow, "-10"}}, {}, param::kLowLimit, 2, 300},
      {1, {{F::TempLow, "-40"}}, {}, param::kLowLimit, 2, 0},
      {1, {{F::TempHigh, "80"}}, {}, param::kHighLimit, 2, 1200},
      {1, {{F::TempLow, "25"}}, {{F::TempUnit, 1}}, param::kLowLimit, 2, 361},
      {1, {{F::TempLow, "26"}}, {{F::TempUnit, 1}}, param::kLowLimit, 2, 367},  // 366.67
      {1, {{F::TempHigh, "100"}}, {{F::TempUnit, 1}}, param::kHighLimit, 2, 778},
      {1, {{F::TempLow, "-40"}}, {{F::TempUnit, 1}}, param::kLowLimit, 2, 0},
      {1, {{F::TempHigh, "176"}}, {{F::TempUnit, 1}}, param::kHighLimit, 2, 1200},
      {3, {{F::HumLow, "0"}, {F::HumHigh, "100"}}, {}, param::kHighHumLimit, 2, 1000},
      {3, {{F::HumLow, "33"}}, {}, param::kLowHumLimit, 2, 330},
      // Unit byte: temperature unit, then (flow × 4 + pressure) mod 16 in the upper
      // four bits; an empty pressure list counts as -1.
      {1, {}, {}, param::kUnitByte, 1, 0xF0},
      {1, {}, {{F::TempUnit, 1}}, param::kUnitByte, 1, 0xF1},
      {6, {}, {{F::PressureUnit, 2}, {F::FlowUnit, 1}}, param::kUnitByte, 1, 0x60},
      {6, {}, {{F::PressureUnit, 3}, {F::TempUnit, 1}}, param::kUnitByte, 1, 0x31},
      {5, {}, {{F::PressureUnit, 1}}, param::kUnitByte, 1, 0x10},
      {2, {}, {{F::TempUnit, 1}}, param::kUnitByte, 1, 0x01},
      // Sound level loggers.
      {7, {{F::SoundLow, "35"}}, {}, param::kLowLimit, 2, 350},
      {9, {{F::SoundHigh, "150"}}, {}, param::kHighLimit, 2, 1500},
      {7, {}, {{F::SamplingSpeed, 1}}, param::kUnitByte, 1, 1},
      {7, {}, {{F::Weighting, 1}}, param::kLowHumLimit, 2, 0xAA01},  // byte 62 kept
      // Time zone for the loggers that keep local clock time only.
      {2, {}, {}, param::kTimeZone, 2, zone},
      {7, {}, {}, param::kTimeZone, 2, zone},
      {8, {{F::GasLimit, "1"}}, {}, param::kTimeZone, 2, zone},
      {11, {}, {}, param::kTimeZone, 2, zone},
      {1, {}, {}, param::kTimeZone, 2, 0xAAAA},
      {9, {}, {}, param::kTimeZone, 2, 0xAAAA},
      {10, {}, {}, param::kTimeZone, 2, 0xAAAA},
      // Gas limits: ppm; mg/m3 × 100 truncated, so 0.29 (0.28999999 as held) stores 28.
      {8, {{F::GasLimit, "2500"}}, {}, param::kGasLimit, 2, 2500},
      {11, {{F::GasLimit, "0.29"}}, {}, param::kGasLimit, 2, 28},
      {11, {{F::GasLimit, "0.1"}}, {}, param::kGasLimit, 2, 10},
      {11, {{F::GasLimit, "10"}}, {}, param::kGasLimit, 2, 1000},
      {10, {{F::StartDelay, "1000"}}, {}, param::kWord81, 2, 60000},
      {6, {{F::FlowA, "-1.5"}}, {}, param::kWord81, 2, 0xFA24},
      {6, {{F::FlowB, "-0.5"}}, {}, param::kWord83, 2, 0xEC78},
      {6, {{F::FlowB, "-0.5"}, {F::FlowC, "1"}}, {}, param::kFlowHigh, 1, 0x0F},
      {6, {{F::FlowC, "99.5"}}, {}, param::kWord85, 2, 99500 & 0xFFFF},
      {6, {{F::FlowC, "99.5"}}, {}, param::kFlowHigh, 1, 0x10},
      // Alarm indication, also for type 9, which shows it; type 7 keeps the byte.
      {1, {}, {{F::AlarmIndication, 2}}, param::kAlarmIndication, 1, 2},
      {6, {}, {{F::AlarmIndication, 1}}, param::kAlarmIndication, 1, 1},
      {9, {}, {{F::AlarmIndication, 2}}, param::kAlarmIndication, 1, 2},
      {7, {}, {}, param::kAlarmIndication, 1, 0xAA},
      {1, {}, {{F::StartMode, 1}}, param::kStartMode, 1, 1},
      {1, {}, {{F::StartMode, 0}}, param::kStartMode, 1, 0},
      // The recording state and the setting time keep their values.
      {1, {}, {}, param::kSettingTime, 2, 0xAAAA},
      {1, {}, {}, param::kStartTime, 2, 0xAAAA},
      {1, {}, {}, param::kStoredCount, 2, 0xAAAA},
      {1, {}, {}, param::kLowAlarm, 2, 0xAAAA},
      {3, {}, {}, param::kLowHumAlarm, 2, 0xAAAA},
      {2, {}, {}, param::kWord81, 2, 0xAAAA},
      {10, {}, {}, param::kWord83, 2, 0xAAAA},
      {1, {}, {}, 47, 2, 0xAAAA},
  };
  ParamBlock base;
  // Every byte starts at 0xAA, so 0xAA or 0xAAAA after encoding marks a byte the form kept, such
  // as the recording state, the setting time and the time zone of types 1, 9 and 10.
  base.bytes.fill(0xAA);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " offset " << c.offset);
    // Weighting writes only the low byte of kLowHumLimit, giving 0xAA01, and the start delay
    // stores 60 per unit, 1000 giving 60000.
    ParamForm form = DefaultForm(c.type);
    // Type 8 has no valid default gas limit.
    if (c.type == 8) form.setText(F::GasLimit, "1");
    // Choices go in before texts so a limit such as 176 is typed under ℉.
    for (const auto& [field, index] : c.choices) form.setChoice(field, index);
    for (const auto& [field, text] : c.texts) form.setText(field, text);
    // For ℉ the text is converted first: 26 °F is -3.33 °C, and (36.67) × 10 + 0.5 = 367.17 stores
    // as 367; 176 °F is 80 °C, code 1200.
    const ParamBlock block = Encoded(form, base);
    // Type 1's unit byte is 0xF0 because its empty pressure list adds -1: (0 × 4 - 1) mod 16 = 15
    // in the upper bits. Flow A and C store signed thousandths and B ten-thousandths: -1.5 is
    // -1500, 0xFA24; -0.5 is -5000, 0xEC78; 99.5 is 99500, whose bit 16 goes to the upper four
    // bits of kFlowHigh as 0x10, while B's sign extension fills the lower four as 0x0F.
    EXPECT_EQ(c.size == 1 ? block.u8(c.offset) : block.u16(c.offset), c.value);
  }
}

TEST(ParamForm, EncodesNumberAndName) {
  ParamBlock base;
  base.bytes.fill(0xAA);
  ParamForm form = DefaultForm(1);
  form.setText(F::InstrumentNumber, "QA01");
  form.setText(F::MeasurementName, "冷库A");
  const ParamBlock block = Encoded(form, base);
  EXPECT_EQ(block.instrumentNumber(), "QA01");
  // The four characters are followed by a zero byte, and encode writes nothing after it.
  EXPECT_EQ(block.u8(param::kInstrumentNumber + 4), 0);
  EXPECT_EQ(block.u8(param::kInstrumentNumber + 5), 0xAA)
      << "bytes after the end keep their values";
  EXPECT_EQ(block.measurementName(), "冷库A");
}

TEST(ParamForm, LoadThenOkKeepsTheSettings) {
  // A stored −10.0 °C loads as -10 and OK stores code 300 again; so for each type
  // a written block read back and confirmed at once encodes to the same bytes.
  for (DeviceType type = 1; type <= 11; ++type) {
    SCOPED_TRACE(type);
    ParamForm first = DefaultForm(type);
    first.setText(F::TempLow, "-10");
    first.setText(F::GasLimit, type == 11 ? "0.37" : "800");
    first.setText(F::FlowB, "-0.5");
    first.setChoice(F::PressureUnit, 1);
    first.setChoice(F::FlowUnit, 1);
    first.setChoice(F::StartMode, 1);
    // Encoded onto an empty block, then given a setting time as a block the logger wrote would
    // have.
    ParamBlock written = Encoded(first);
    written.setU32(param::kSettingTime, 1700000000);
    ParamForm second(type, kZone);
    second.open(written);
    // Encoding onto written itself keeps the bytes the form leaves alone equal, so only the form's
    // own fields can differ.
    ParamBlock again = Encoded(second, written);
    if (!second.shown(F::PressureUnit)) {
      // Without a pressure list the upper half of the unit byte is not the form's
      // to keep: an empty list counts as -1 at every OK.
      again.setU8(param::kUnitByte, again.u8(param::kUnitByte) & 0x0F);
      written.setU8(param::kUnitByte, written.u8(param::kUnitByte) & 0x0F);
    }
    EXPECT_EQ(again.bytes, written.bytes);
    if (!IsSoundLevelOnly(type)) {
      // The -10 typed on the first form encodes as (-10 + 40) × 10 = 300.
      EXPECT_EQ(written.u16(param::kLowLimit), 300);
    }
  }
}

}  // namespace
}  // namespace quor
