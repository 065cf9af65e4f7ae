/*
 * MakeLiveReading turns one live block into a LiveReading. It holds the formatted texts, the
 * logger clock in ISO form, the stored record count and one field for each quantity whose value
 * text is not empty. The status, watch, CSV and JSON writers all walk those fields in the same
 * order. For one device type, the CSV header and each line therefore line up, as long as the same
 * quantities and limits are present in every reading.
 */
#include "cli/live_reading.h"

#include "cli/data_format.h"
#include "model/text_helpers.h"

namespace quor::cli {
namespace {

std::string AlarmWord(const LiveChannelText& t) {
  // The low alarm wins when both alarms are set. The word is empty when neither is set, which
  // still fills the alarm cell or yields null in JSON.
  return t.lowAlarm ? "low" : t.highAlarm ? "high" : "";
}

// "20.2 ℃  L:-10  H:50  high alarm", as the status lines read.
std::string FieldText(const LiveField& f) {
  std::string out = f.text.value + " " + f.unit;
  if (!f.text.low.empty()) out += "  L:" + f.text.low;
  if (!f.text.high.empty()) out += "  H:" + f.text.high;
  if (f.text.lowAlarm) out += "  low alarm";
  if (f.text.highAlarm) out += "  high alarm";
  return out;
}

}  // namespace

LiveReading MakeLiveReading(const LiveBlock& block, DeviceType type, int64_t now) {
  LiveReading r;
  r.type = type;
  r.time = now;
  r.texts = FormatLiveTexts(block, type);
  const uint32_t clock = block.u32(live::kClock);
  // Some types are read as keeping local clock time; the others are formatted as a local time.
  r.clockIso = KeepsLocalClockTime(type) ? IsoClockTime(clock) : IsoLocalTime(clock);
  r.records = block.u16(live::kCount);
  const LiveTexts& t = r.texts;
  const std::string pressureUnit = PressureUnit(PressureUnitCode(t.units), type).unit;
  // A quantity with an empty value text is left out, so the fields depend on the type and on what
  // the block holds.
  const auto add = [&r](const char* key, const std::string& unit, const LiveChannelText& text) {
    if (!text.value.empty()) r.fields.push_back({key, unit, text});
  };
  // Wraps a bare text with no limits or alarms. Pressure, differential pressure and flow therefore
  // never get L/H text or alarm columns.
  const auto value = [](const std::string& text) {
    LiveChannelText channel;
    channel.value = text;
    return channel;
  };
  add("temperature", TempUnitText(IsFahrenheit(t.units)), t.temperature);
  add("humidity", "%RH", t.humidity);
  add("pressure", pressureUnit, value(t.pressure));
  const bool formaldehyde = MeasuresFormaldehyde(type);
  // The gas channel is named and united by type: formaldehyde in mg/m3, otherwise CO2 in ppm.
  add(formaldehyde ? "hcho" : "co2", formaldehyde ? "mg/m3" : "ppm", t.gas);
  add("diff_pressure", pressureUnit, value(t.diffPressure));
  add("sound", "dB", t.sound);
  add("flow", FlowUnitText(t.units), value(t.flow));
  return r;
}

std::string LiveStatusText(const LiveReading& r) {
  const LiveTexts& t = r.texts;
  std::string out = Format("%-12s %s\n", "device", GetDisplayName(r.type).c_str());
  out += Format("%-12s %s%s\n", "clock", t.clock.c_str(), t.externalProbe ? " EXT" : "");
  out += Format("%-12s %s\n", "records", t.recordCount.c_str());
  for (const LiveField& f : r.fields) out += Format("%-12s %s\n", f.key, FieldText(f).c_str());
  if (HasSpeedAndWeighting(r.type)) {
    // Only the low bit of speed and of weighting is read: 1 means SLOW and C, and 0 means FAST and
    // A.
    out += Format("%-12s %s %s\n", "mode", (t.speed & 1) ? "SLOW" : "FAST",
                  (t.weighting & 1) ? "C" : "A");
  }
  return out;
}

std::string LiveLineText(const LiveReading& r) {
  std::string out = FormatLocalTime(r.time, "%Y-%m-%d %H:%M:%S") + "  clock " + r.texts.clock +
                    "  records " + r.texts.recordCount;
  for (const LiveField& f : r.fields) out += Format("  %s %s", f.key, FieldText(f).c_str());
  return out + "\n";
}

std::string LiveCsvHeader(const LiveReading& r) {
  std::vector<std::string> names = {"time", "clock", "records"};
  for (const LiveField& f : r.fields) {
    names.push_back(Format("%s(%s)", f.key, f.unit.c_str()));
    // A "_alarm" column follows a quantity only when it has a low or high limit. LiveCsvLine uses
    // the same test to decide when to add its alarm cell.
    if (!f.text.low.empty() || !f.text.high.empty()) names.push_back(std::string(f.key) + "_alarm");
  }
  return CsvOutputLine(names);
}

std::string LiveCsvLine(const LiveReading& r) {
  std::vector<std::string> cells = {IsoLocalTime(r.time), r.clockIso, std::to_string(r.records)};
  for (const LiveField& f : r.fields) {
    cells.push_back(f.text.value);
    // The cell is empty when limits exist but no alarm is raised.
    if (!f.text.low.empty() || !f.text.high.empty()) cells.push_back(AlarmWord(f.text));
  }
  return CsvOutputLine(cells);
}

std::string LiveJson(const LiveReading& r) {
  JsonObject o;
  o.add("time", JsonString(IsoLocalTime(r.time)))
      .add("device_type", std::to_string(r.type))
      .add("model", JsonString(GetModelName(r.type)))
      .add("clock", JsonString(r.clockIso))
      .add("records", std::to_string(r.records));
  for (const LiveField& f : r.fields) {
    JsonObject field;
    field.add("value", JsonNumber(f.text.value)).add("unit", JsonString(f.unit));
    if (!f.text.low.empty()) field.add("low", JsonNumber(f.text.low));
    if (!f.text.high.empty()) field.add("high", JsonNumber(f.text.high));
    if (!f.text.low.empty() || !f.text.high.empty()) {
      const std::string alarm = AlarmWord(f.text);
      // "null" is written as a raw JSON literal when limits exist but neither alarm is set;
      // otherwise the alarm word is quoted.
      field.add("alarm", alarm.empty() ? "null" : JsonString(alarm));
    }
    // The field's own object text is added as the raw value, nesting it under the quantity's key.
    o.add(f.key, field.str());
  }
  if (HasSpeedAndWeighting(r.type)) {
    o.add("speed", JsonString((r.texts.speed & 1) ? "slow" : "fast"))
        .add("weighting", JsonString((r.texts.weighting & 1) ? "C" : "A"));
  }
  // The trailing newline keeps one object per line for watch output.
  return o.str() + "\n";
}

}  // namespace quor::cli
