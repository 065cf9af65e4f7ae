// The parameter dialog without a window: its fields as the controls hold them (texts,
// list selections, check boxes and radio buttons), which fields a device type shows,
// the choice lists, the defaults, the checks with the dialog's messages, the recording
// duration and the encoding of the fields into a ParamBlock on OK. The desktop dialog
// shows and forwards; quorctl configure sets the fields from its options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/device_types.h"
#include "model/param_block.h"

namespace quor {

// The dialog's fields. Edits hold text (Address, InstrumentNumber, MeasurementName,
// RecordCount, IntervalValue, the limits, GasLimit, FlowA..C, StartDelay); lists and
// radio groups hold a choice index (IntervalUnit, LedFlash, TempUnit, SamplingSpeed,
// Weighting, AlarmIndication, PressureUnit, FlowUnit, StartMode); Circular is a check
// box (0 or 1). RecordCount is an edit with a list: choosing an entry sets its text.
enum class ParamField {
  Address,
  InstrumentNumber,
  MeasurementName,
  RecordCount,
  IntervalValue,
  IntervalUnit,  // "Sec", "Min", "Hour"
  Circular,      // type 2: circular recording
  LedFlash,      // "无", "检测时闪", "每隔5s" ... "每隔60s"
  TempUnit,      // 0 ℃, 1 ℉
  TempLow,
  TempHigh,
  HumLow,
  HumHigh,
  SoundLow,
  SoundHigh,
  SamplingSpeed,    // type 7: 0 fast, 1 slow
  Weighting,        // type 7: 0 A, 1 C
  GasLimit,         // type 8 carbon dioxide (ppm), type 11 formaldehyde (mg/m3)
  AlarmIndication,  // "不闪", "慢闪", "快闪"
  PressureUnit,     // the type's pressure unit list (types 5 and 6)
  FlowUnit,         // "m3/s", "l/s"
  FlowA,
  FlowB,
  FlowC,
  StartMode,   // 0 manual, 1 immediate
  StartDelay,  // type 10: minutes
};
inline constexpr int kParamFieldCount = static_cast<int>(ParamField::StartDelay) + 1;

// Groups of controls that a device type shows or hides together (labels included);
// Always holds the controls every type shows.
enum class ParamGroup {
  Always,
  PressureUnit,       // 5, 6
  LedAndIndication,   // 1, 4, 9, 10
  HumidityAlarm,      // 1, 2, 3, 5, 6, 8, 11
  Flow,               // 6: flow unit and coefficients
  Temperature,        // all but 7 and 9: unit and alarm limits
  SoundAlarm,         // 7, 9
  SpeedAndWeighting,  // 7
  GasAlarm,           // 8, 11
  Circular,           // 2
  StartDelay,         // 10
};
ParamGroup GroupOf(ParamField field);
bool GroupShown(ParamGroup group, DeviceType type);

// A field whose value is refused, with the message to show; the dialog gives that
// field the focus.
struct FieldError {
  ParamField field;
  std::string message;
};

// Duration text of `seconds`: "%d天 ", "%d小时 ", "%d分钟 ", "%d秒 ", each part only
// when not 0 ("" for 0 seconds).
std::string FormatDuration(int64_t seconds);

class ParamForm {
 public:
  // `timeZoneMinutes` is written with the parameters of the types whose loggers keep
  // local clock time.
  ParamForm(DeviceType type, int16_t timeZoneMinutes);

  DeviceType type() const { return type_; }

  // Opening the dialog: the fields of `block`, or the defaults when the block was
  // never written (setting time 0).
  void open(const ParamBlock& block);
  // The fields of `block`, as the dialog shows them.
  void load(const ParamBlock& block);
  // "默认参数": address 1, 100 records every 5 s, LED flashing at each measurement,
  // limits 0 and 70 ℃ and 10 and 95 %RH (30 and 130 dB for sound level loggers,
  // 0.10 mg/m3 of formaldehyde for type 11), everything else 0.
  void loadDefaults();

  bool shown(ParamField field) const { return GroupShown(GroupOf(field), type_); }
  // The record count is disabled while circular recording is checked.
  bool enabled(ParamField field) const;

  // The entries of a list or the texts of a radio group, in index order; empty for
  // edits, the check box and a type without pressure units.
  std::vector<std::string> choices(ParamField field) const;

  const std::string& text(ParamField field) const;
  // The selected index of a list or radio group, 0 or 1 for the check box, -1 when
  // nothing is selected; for RecordCount the entry equal to its text, if any.
  int choice(ParamField field) const;

  // Typing into an edit. The record count, the interval and the temperature limits
  // are checked at once: the message when the value is refused, else nothing (and the
  // duration follows a valid count or interval).
  std::optional<FieldError> setText(ParamField field, std::string text);
  // Choosing an entry or a radio button, or (un)checking circular recording. A
  // temperature unit change checks both limits in the new unit. Indexes outside the
  // choices are ignored.
  std::optional<FieldError> setChoice(ParamField field, int index);

  // Per-type labels: the temperature unit beside the limits ("℃"/"℉"), the gas
  // limit's label and unit ("CO2报警域值:", "PPM  "; type 11 "甲醛报警域值:", "mg/m3").
  const char* tempUnitLabel() const;
  const char* gasLabel() const;
  const char* gasUnitLabel() const;

  // Recording duration of the count and interval (control 1046).
  const std::string& durationText() const { return duration_; }

  // The OK checks over the fields the type shows, in the dialog's order, each alarm
  // pair's low limit not above its high limit among them: the first refused field, or
  // nothing.
  std::optional<FieldError> validate() const;
  // OK: encodes the fields into `block` (the setting time, the recording state and
  // the bytes the type does not use keep their values). False, leaving the block as
  // it was, when validate() refuses a field.
  bool encode(ParamBlock& block) const;

 private:
  struct Value {
    std::string text;
    int choice = -1;
  };
  Value& at(ParamField field) { return values_[static_cast<size_t>(field)]; }
  const Value& at(ParamField field) const { return values_[static_cast<size_t>(field)]; }
  std::optional<FieldError> checkTyped(ParamField field) const;
  std::optional<FieldError> checkRange(ParamField field) const;
  std::optional<FieldError> checkOrder(ParamField field) const;
  void updateDuration();
  int lastCountChoice() const;

  DeviceType type_;
  int16_t time_zone_minutes_;
  std::vector<Value> values_;
  std::string duration_;
};

}  // namespace quor
