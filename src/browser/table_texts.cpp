/*
 * Builds what the data view shows for one SampleTable: list columns and cell texts, series names
 * and units, Y axis ranges, alarm limit lines, and the summary and parameter rows. showTable reads
 * the device type and unit byte from the table's parameter block, derives the columns and their
 * decimals, then fills with all records. Fill keeps the records inside a time range, turns each
 * into display-unit values in chart_, and then sets the X axis, the axis ranges and the limit
 * lines. query turns form values into a range and a condition text through RunQuery and fills.
 * cellText and rowTexts read from the same chart_ times and values, so the list and the chart show
 * the same records; without a prior showTable, Fill shows nothing.
 */
#include "browser/table_texts.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string_view>
#include <utility>

#include "model/platform.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {

namespace {

// cellText writes this instead of a number for NaN or infinite values, which Fill stores but
// leaves out of the lows and highs.
constexpr const char* kNonFiniteText = "--";

// Logical columns 2..9 in display channel order: the headers they are created with,
// which a table without records keeps, and the width of each.
constexpr const char* kShortHeaders[kDisplayChannelCount] = {
    TrNoop("TableTexts", "温度"), TrNoop("TableTexts", "湿度"),    TrNoop("TableTexts", "露点"),
    TrNoop("TableTexts", "气压"), TrNoop("TableTexts", "差压"),    TrNoop("TableTexts", "噪声(dB)"),
    TrNoop("TableTexts", "流量"), TrNoop("TableTexts", "CO2(PPM)")};
// Pixel widths indexed by display channel; showTable makes the derived column 8/5 wider when it
// holds air density.
constexpr int kChannelWidths[kDisplayChannelCount] = {75, 75, 75, 80, 75, 75, 80, 90};

// The pads of the axis rounding: single-precision 9.9 and S − single-precision 0.1.
constexpr double kPad10 = 9.9f;
// The pad is just under one step, so a high already on a multiple stays there: PadFor(100) is
// about 99.9.
double PadFor(int step) { return step - static_cast<double>(0.1f); }

// E.g. code 255 at scale 10 gives 25.5.
float Value(unsigned code, double scale) { return static_cast<float>(code / scale); }

// The carbon dioxide limit in ppm, or the formaldehyde limit in mg/m3.
float GasLimit(const ParamBlock& p, DeviceType type) {
  return Value(p.u16(param::kGasLimit), GasScale(type));
}

// T(x) / step in integer division (both truncating toward zero), times step.
float RoundToStep(double x, int step) {
  // Both truncations go toward zero, so negative values move up unless padded: with x = -15.3 and
  // step 10, trunc gives -15, -1.5 becomes -1, and the result is -10.
  return static_cast<float>(step * std::trunc(std::trunc(x) / step));
}

// Rounds hi up and lo down to multiples of `step`, padding by `pad` before truncating;
// a range of `step` or less becomes `step` wide.
void RoundOut(float& lo, float& hi, int step, double pad) {
  // E.g. with step 10 and pad 9.9, hi 21.4 becomes 31.3, truncated to 30; hi 20 becomes 29.9,
  // giving 20. Lo -15.3 becomes -25.2, giving -20.
  hi = RoundToStep(static_cast<double>(hi) + pad, step);
  lo = RoundToStep(static_cast<double>(lo) - pad, step);
  // Keeps the range at least one step wide even when both bounds round to the same multiple.
  if (hi - lo <= step) hi = lo + step;
}

// Snaps the low bound of the temperature and humidity axes.
float SnapLow(float lo) {
  // Any non-negative low becomes 0; otherwise the first of -10 to -40 at or below it, e.g. -25
  // becomes -30, and anything below -40 becomes -50.
  if (lo >= 0) return 0;
  for (float edge = -10; edge >= -40; edge -= 10) {
    if (lo >= edge) return edge;
  }
  return -50;
}

// Range for channels whose records give no rule of their own (differential pressure,
// flow, sound level of type 6): out to multiples of the power of ten below the span
// (below the value for a steady one), so that each bound moves by less than one step.
// The step is at least 0.01: a narrower range would fall under the rule that widens
// ranges below 0.005 to a whole unit and draw the curve flat.
void RoundOutByMagnitude(float& lo, float& hi) {
  constexpr double kMinStep = 0.01;
  const double span = static_cast<double>(hi) - lo;
  // E.g. lo 0.12 and hi 0.47 give span 0.35 and step 0.1, so 0.1..0.5; a steady 3.7 gives step 1,
  // so 3..4; lo and hi both 0 use step 0.01 and end as 0..0.01.
  const double size = span > 0 ? span : std::max(std::fabs(lo), std::fabs(hi));
  const double step =
      size > 0 ? std::max(kMinStep, std::pow(10.0, std::floor(std::log10(size)))) : kMinStep;
  const double newLo = step * std::floor(lo / step);
  double newHi = step * std::ceil(hi / step);
  // Covers a steady value that already lies on a multiple, where floor and ceil agree.
  if (newHi - newLo < step) newHi = newLo + step;
  lo = static_cast<float>(newLo);
  hi = static_cast<float>(newHi);
}

// The list's time of a record, "%y-%m-%d %H:%M:%S" as strftime writes it, formatted
// here: strftime's reading of its format took a quarter of the time of all row texts.
// A record's time (32 bits) falls in 1901..2038, so every field has two digits.
std::string ListTime(int32_t seconds) {
  std::tm local{};
  // A time that cannot be converted gives an empty cell.
  if (!ToLocalTime(seconds, local)) return {};
  // The template supplies the separators; the loop overwrites the digit pairs at positions 3i and
  // 3i + 1.
  char text[] = "yy-mm-dd hh:mm:ss";
  // tm_year counts from 1900, so 2024 gives 124 and then 24.
  const int fields[] = {local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,       local.tm_min,     local.tm_sec};
  for (int i = 0; i < 6; ++i) {
    text[3 * i] = static_cast<char>('0' + fields[i] / 10);
    text[3 * i + 1] = static_cast<char>('0' + fields[i] % 10);
  }
  // sizeof counts the terminating NUL, so the text is 17 characters.
  return std::string(text, sizeof text - 1);
}

LimitLine Line(float level, uint32_t rgb, int penStyle, bool on) {
  return {level, rgb, penStyle, on};
}

// Pen style codes as LimitLine::penStyle reads them: 1 dash, 2 dot, 4 dash-dot-dot.
constexpr int kPenDash = 1;
constexpr int kPenDot = 2;
constexpr int kPenDashDotDot = 4;

}  // namespace

// Type 0 means no type and gives group 0; any other type gives its live row count.
int ChannelGroup(DeviceType type) { return type == 0 ? 0 : LiveRowCount(type); }

float SeriesStep(float low, float high, int divisions) {
  float step = (high - low) / static_cast<float>(divisions);
  // Steps above 20 are cut to a multiple of the divisions: 0..250 in 10 divisions gives 25, which
  // becomes 10 · trunc(2.5) = 20.
  if (step > 20) step = static_cast<float>(divisions * std::trunc(step / divisions));
  return step;
}

std::pair<int, int> ZoomSpan(int baseSpan, int choice) {
  constexpr double kTimes[] = {10, 5, 2, 1};
  constexpr double kDivide[] = {2, 5, 10};
  choice = std::clamp(choice, 0, 6);
  // Choices 0..3 multiply the base span by 10, 5, 2 or 1, and 4..6 divide it by 2, 5 or 10; the
  // span never falls below 1.
  double span = choice < 4 ? baseSpan * kTimes[choice] : baseSpan / kDivide[choice - 4];
  if (span < 1) span = 1;
  // About a sixth of the span, rounded to nearest and at least 1: base 30 at choice 4 gives span
  // 15 and step 3.
  const int step = std::max(1, static_cast<int>(span / 6 + 0.5));
  return {static_cast<int>(span), step};
}

float ZoomHigh(float high, int choice) {
  constexpr float kFactor[] = {1, 1.2f, 1.5f, 2, 4, 8, 16};
  // The choice is clamped, so any value outside 0..6 acts as the nearest end; choice 0 leaves the
  // high as it is.
  return high / kFactor[std::clamp(choice, 0, 6)];
}

QueryResult RunQuery(const Query& query, int64_t now) {
  QueryResult result;
  const std::string today = FormatLocalTime(now, "%Y-%m-%d");
  std::tm tm{};
  switch (query.kind) {
    case QueryKind::Days:
      // Counts whole 24-hour days back from now, not local calendar days; the 64-bit cast keeps
      // days · 86400 from overflowing int.
      result.from = now - static_cast<int64_t>(query.days) * 86400;
      result.to = now;
      result.condition =
          Format(Tr("TableTexts", "当前日期[%s],向前%d天"), today.c_str(), query.days);
      break;
    case QueryKind::Months:
      // Same local date and time of day, months back; FromLocalTime rolls a day the target
      // month lacks over into the next month.
      ToLocalTime(now, tm);
      tm.tm_mon -= query.months;
      // Lets the conversion determine daylight saving for the target date instead of keeping the
      // flag of `now`.
      tm.tm_isdst = -1;
      result.from = FromLocalTime(tm);
      result.to = now;
      result.condition =
          Format(Tr("TableTexts", "当前日期[%s],向前%d月"), today.c_str(), query.months);
      break;
    case QueryKind::Dates: {
      auto dayAt = [&tm](int64_t moment, int hour, int minute, int second) {
        ToLocalTime(moment, tm);
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return FromLocalTime(tm);
      };
      result.from = dayAt(query.fromDate, 0, 0, 0);
      // The upper bound takes in the whole last local day, since TimeRange bounds are inclusive.
      result.to = dayAt(query.toDate, 23, 59, 59);
      result.condition = Format(Tr("TableTexts", "日期从[%s]-[%s]"),
                                FormatLocalTime(result.from, "%Y-%m-%d").c_str(),
                                FormatLocalTime(result.to, "%Y-%m-%d").c_str());
      break;
    }
    case QueryKind::All:
      result.from = query.fromDate;
      result.to = query.toDate;
      result.condition = Tr("TableTexts", "所有");
      // Returns before the range is set, so it stays open on both sides ({-1, -1}); fromDate and
      // toDate only feed from and to for the date pickers.
      return result;
  }
  // The range uses the 32-bit record time scale; from and to keep the 64-bit values.
  result.range = {static_cast<int32_t>(result.from), static_cast<int32_t>(result.to)};
  return result;
}

void TableTexts::showTable(std::shared_ptr<const SampleTable> table) {
  // A null table is ignored and all earlier state stays.
  if (table == nullptr) return;
  table_ = std::move(table);
  type_ = table_->deviceType;
  const ParamBlock params = table_->params();
  unitByte_ = params.u8(param::kUnitByte);
  // Sound-level-only types never switch to Fahrenheit, whatever the unit byte holds.
  fahrenheit_ = !IsSoundLevelOnly(type_) && IsFahrenheit(unitByte_);

  const bool known = IsKnownDeviceType(type_);
  // An unknown type gets no channels, so it gets no columns, and Fill returns before reading any
  // record.
  channels_ = known ? GetDisplayChannels(GetChannelMask(type_)) : std::vector<int>{};

  // Series texts: the names and units of logical columns 2..9.
  const char* tempUnit = TempUnitText(fahrenheit_);
  const PressureReading pressure = PressureUnit(PressureUnitCode(unitByte_), type_);
  const bool density = DerivesAirDensity(type_);
  const bool formaldehyde = MeasuresFormaldehyde(type_);
  // Indexed by display channel: the derived channel is air density or dew point, and the gas
  // channel is formaldehyde or CO2.
  chart_.names = {Tr("TableTexts", "温度"),
                  Tr("TableTexts", "湿度"),
                  density ? Tr("TableTexts", "空气密度") : Tr("TableTexts", "露点"),
                  Tr("TableTexts", "气压"),
                  Tr("TableTexts", "差压"),
                  Tr("TableTexts", "噪声"),
                  Tr("TableTexts", "流量"),
                  formaldehyde ? Tr("TableTexts", "甲醛") : Tr("TableTexts", "CO2")};
  chart_.units = {
      tempUnit,      "%RH", density ? "kg/m3" : tempUnit, pressure.unit,
      pressure.unit, "dB",  FlowUnitText(unitByte_),      formaldehyde ? "mg/m3" : "PPM"};
  chart_.gasValueDecimals = formaldehyde ? 2 : 0;

  columns_.clear();
  valueColumns_.clear();
  // The record and time columns exist only when there are value columns to go with them.
  if (!channels_.empty()) {
    columns_.push_back({0, Tr("TableTexts", "记录"), 50});
    columns_.push_back({1, Tr("TableTexts", "时间"), 145});
  }
  // A fill of a table without records stops before it labels the columns with units.
  const bool labelled = !table_->rows.empty();
  const uint8_t mask = GetChannelMask(type_);
  for (int c : channels_) {
    if (labelled) {
      const int width =
          (density && c == kDispDerived) ? kChannelWidths[c] * 8 / 5 : kChannelWidths[c];
      columns_.push_back(
          {c + 2, Format("%s(%s)", chart_.names[c].c_str(), chart_.units[c].c_str()), width});
    } else {
      columns_.push_back({c + 2, Tr("TableTexts", kShortHeaders[c]), kChannelWidths[c]});
    }
    int decimals = 1;
    if (c == kDispPressure || c == kDispDiffPressure) {
      decimals = pressure.decimals;
    } else if (c == kDispGas) {
      // CO2 values use the shortest general form (-1); formaldehyde uses 2 decimals.
      decimals = (mask & kChCo2) ? -1 : 2;
    } else if ((density && c == kDispDerived) || c == kDispFlow) {
      decimals = 3;
    }
    // valueColumns_[i] describes columns_[i + 2]; cellText depends on this pairing.
    valueColumns_.push_back({c, decimals});
  }

  paramTexts_ = FormatParamTexts(params, type_);
  typeParamRows_ = ParamRows(paramTexts_, type_);
  // The shown order starts as the type's order until setParamOrder changes it.
  paramRows_ = typeParamRows_;

  condition_ = Tr("TableTexts", "所有");
  identity_ = Format(Tr("TableTexts", "编号:%s 测量名:%s "), paramTexts_.text[1].c_str(),
                     paramTexts_.text[2].c_str());
  // {-1, -1} leaves both bounds open, so every record is shown.
  Fill({-1, -1});
}

std::array<float, kDisplayChannelCount> TableTexts::displayValues(const SampleRow& row) const {
  const uint8_t mask = GetChannelMask(type_);
  const int pressureCode = PressureUnitCode(unitByte_);
  // Channels the type's mask lacks stay 0.
  std::array<float, kDisplayChannelCount> v{};
  const auto& pos = row.values;
  if (mask & kChTemperature) v[kDispTemperature] = pos[kPosTemperature];
  const bool density = DerivesAirDensity(type_);
  const bool dewPoint = (mask & kChHumidity) && !density;
  if (mask & kChHumidity) {
    v[kDispHumidity] = pos[kPosHumidity];
    // The dew point is worked out from Celsius values, before the Fahrenheit conversion below
    // changes the temperature.
    if (dewPoint) v[kDispDerived] = DewPoint(v[kDispTemperature], v[kDispHumidity]);
  }
  if (fahrenheit_) {
    if (dewPoint) v[kDispDerived] = ToFahrenheit(v[kDispDerived]);
    v[kDispTemperature] = ToFahrenheit(v[kDispTemperature]);
  }
  if (mask & kChPressure)
    v[kDispPressure] = ConvertPressure(pos[kPosPressure], pressureCode, type_).value;
  if (mask & kChDiffPressure) {
    v[kDispDiffPressure] =
        ConvertPressure(pos[kPosDiffPressure] * 10.0f, pressureCode, type_).value;
  }
  if (mask & kChSound) v[kDispSound] = pos[kPosSound];
  if (mask & kChFlow) v[kDispFlow] = pos[kPosFlow];
  if (density) {
    // Air density uses the raw Celsius temperature from the record, not the possibly Fahrenheit
    // display value.
    const float kPa = static_cast<float>(pos[kPosPressure] / 10.0);
    v[kDispDerived] = AirDensity(kPa, pos[kPosTemperature], pos[kPosHumidity]);
  }
  if (mask & (kChCo2 | kChFormaldehyde)) v[kDispGas] = pos[kPosGas];
  return v;
}

void TableTexts::Fill(TimeRange range) {
  // Resetting first means a fill with no matching records leaves empty points and zero lows and
  // highs, while the axis ranges, limits and X axis keep what the last fill with records set.
  chart_.pointCount = 0;
  chart_.times.clear();
  for (auto& series : chart_.values) series.clear();
  chart_.low.fill(0);
  chart_.high.fill(0);
  if (table_ == nullptr || table_->rows.empty() || channels_.empty()) return;

  const int count = table_->recordCount();
  chart_.times.reserve(count);
  for (auto& series : chart_.values) series.reserve(count);
  // Running lows and highs over finite values; the highs of pressure, sound level
  // and gas start at 0.
  std::array<bool, kDisplayChannelCount> seen{};
  for (int i = 0; i < count; ++i) {
    const int32_t time = table_->recordTime(i);
    // A bound of -1 is skipped; both bounds are inclusive.
    if ((range.from != -1 && time < range.from) || (range.to != -1 && time > range.to)) continue;
    const auto values = displayValues(table_->rows[i]);
    chart_.times.push_back(time);
    for (int c = 0; c < kDisplayChannelCount; ++c) {
      const float v = values[c];
      // Non-finite values are still stored, so every series keeps one entry per shown point and
      // cellText can write "--".
      chart_.values[c].push_back(v);
      if (!std::isfinite(v)) continue;
      if (!seen[c]) {
        seen[c] = true;
        chart_.low[c] = v;
        const bool highFromZero = c == kDispPressure || c == kDispSound || c == kDispGas;
        // E.g. a first pressure value of -3 gives low -3 and high 0.
        chart_.high[c] = highFromZero ? std::max(0.0f, v) : v;
      } else {
        chart_.low[c] = std::min(chart_.low[c], v);
        chart_.high[c] = std::max(chart_.high[c], v);
      }
    }
  }
  const int n = static_cast<int>(chart_.times.size());
  chart_.pointCount = n;
  if (n == 0) return;

  // The X axis spans at least 0..6, and k is last / 6 rounded up, kept within 2..100: 50 points
  // give last 49 and k 9, so span 45; one point gives last 6 and k 2.
  const int last = std::max(n - 1, 6);
  const int k = std::clamp((last + 5) / 6, 2, 100);
  chart_.xMax = last;
  chart_.span = 5 * k;
  chart_.xStep = k;
  // Both read the table's parameter block; they run only when some record was shown.
  setAxisRanges();
  SetLimitLines();
}

void TableTexts::setAxisRanges() {
  const ParamBlock p = table_->params();
  const TempAlarmLimits temp = GetTempAlarmLimits(p);
  auto& lo = chart_.axisLow;
  auto& hi = chart_.axisHigh;
  lo = chart_.low;
  hi = chart_.high;

  // Temperature with the derived channel and its limits; humidity with its limits.
  hi[kDispTemperature] = std::max({hi[kDispTemperature], hi[kDispDerived], temp.high});
  // Temperature's range takes in the derived channel and the temperature alarm limits, since the
  // derived channel is later given the temperature axis.
  lo[kDispTemperature] = std::min({lo[kDispTemperature], lo[kDispDerived], temp.low});
  hi[kDispHumidity] = std::max(hi[kDispHumidity], Value(p.u16(param::kHighHumLimit), 10));
  lo[kDispHumidity] = std::min(lo[kDispHumidity], Value(p.u16(param::kLowHumLimit), 10));
  for (int c : {kDispTemperature, kDispHumidity}) {
    RoundOut(lo[c], hi[c], 10, kPad10);
    lo[c] = SnapLow(lo[c]);
  }

  // Pressure rounds in steps of 10 for psi and of 100 for every other unit.
  const bool psi = std::string_view(PressureUnit(PressureUnitCode(unitByte_), type_).unit) == "psi";
  const int pressureStep = psi ? 10 : 100;
  RoundOut(lo[kDispPressure], hi[kDispPressure], pressureStep, PadFor(pressureStep));

  if (IsSoundLevelOnly(type_)) {
    float& soundLo = lo[kDispSound];
    float& soundHi = hi[kDispSound];
    soundHi = std::max(soundHi, Value(p.u16(param::kHighLimit), 10));
    soundLo = std::min(soundLo, Value(p.u16(param::kLowLimit), 10));
    RoundOut(soundLo, soundHi, 10, kPad10);
    // The sound level axis never goes below 0 and is at least 10 wide.
    if (soundLo < 0) soundLo = 0;
    if (soundHi - soundLo < 10) soundHi = soundLo + 10;
  } else {
    RoundOutByMagnitude(lo[kDispSound], hi[kDispSound]);
  }
  RoundOutByMagnitude(lo[kDispDiffPressure], hi[kDispDiffPressure]);
  RoundOutByMagnitude(lo[kDispFlow], hi[kDispFlow]);

  if (HasGasLimit(type_)) hi[kDispGas] = std::max(hi[kDispGas], GasLimit(p, type_));
  if (GetChannelMask(type_) & kChFormaldehyde) {
    // Formaldehyde is rounded in hundredths: 0.03..0.12 becomes 3..12, rounds out to 0..100, and
    // is stored as 0..1.
    float gasLo = lo[kDispGas] * 100, gasHi = hi[kDispGas] * 100;
    RoundOut(gasLo, gasHi, 100, PadFor(100));
    lo[kDispGas] = gasLo / 100;
    hi[kDispGas] = gasHi / 100;
  } else {
    RoundOut(lo[kDispGas], hi[kDispGas], 100, PadFor(100));
  }

  const int group = ChannelGroup(type_);
  if (group == 1) {
    // channels_ cannot be empty here, because Fill returns early without channels.
    chart_.leftAxisSeries = chart_.rightAxisSeries = channels_.front();
  } else if (group == 2) {
    chart_.leftAxisSeries = kDispTemperature;
    chart_.rightAxisSeries = kDispHumidity;
  } else {
    chart_.leftAxisSeries = kDispTemperature;
    chart_.rightAxisSeries = HasGasLimit(type_) ? kDispGas : kDispPressure;
    // Types with more channels draw temperature and humidity on one shared range.
    const float sharedLo = std::min(lo[kDispTemperature], lo[kDispHumidity]);
    const float sharedHi = std::max(hi[kDispTemperature], hi[kDispHumidity]);
    lo[kDispTemperature] = lo[kDispHumidity] = sharedLo;
    hi[kDispTemperature] = hi[kDispHumidity] = sharedHi;
  }

  hi[kDispTemperature] =
      std::clamp(hi[kDispTemperature], fahrenheit_ ? 32.0f : 0.0f, fahrenheit_ ? 284.0f : 140.0f);
  hi[kDispHumidity] = std::clamp(hi[kDispHumidity], 0.0f, 100.0f);
  // The derived channel always follows the temperature axis, whatever its own values are.
  lo[kDispDerived] = lo[kDispTemperature];
  hi[kDispDerived] = hi[kDispTemperature];
  // The single-precision width is compared with the double 0.005.
  for (int c = 0; c < kDisplayChannelCount; ++c) {
    // Any range narrower than 0.005 is widened to a whole unit above its low.
    if (static_cast<double>(hi[c] - lo[c]) < 0.005) hi[c] = lo[c] + 1;
  }
}

void TableTexts::SetLimitLines() { chart_.limits = limitLines(); }

std::array<SeriesLimits, 8> TableTexts::limitLines() const {
  std::array<SeriesLimits, 8> limits;
  if (table_ == nullptr) return limits;
  const ParamBlock p = table_->params();
  // Sound-level-only types get only the sound limits; every other channel stays unset.
  if (IsSoundLevelOnly(type_)) {
    limits[kDispSound] = {
        true,
        {Line(Value(p.u16(param::kLowLimit), 10), 0x6E1464, kPenDash, true),
         Line(Value(p.u16(param::kHighLimit), 10), 0xDC1464, kPenDashDotDot, true)}};
    return limits;
  }
  const TempAlarmLimits temp = GetTempAlarmLimits(p);
  limits[kDispTemperature] = {
      true, {Line(temp.low, 0x807814, kPenDot, true), Line(temp.high, 0xC81478, kPenDot, true)}};
  // Humidity limits are given only to types with more than one live row.
  if (ChannelGroup(type_) > 1) {
    limits[kDispHumidity] = {
        true,
        {Line(Value(p.u16(param::kLowHumLimit), 10), 0x967814, kPenDash, true),
         Line(Value(p.u16(param::kHighHumLimit), 10), 0xFAC814, kPenDashDotDot, true)}};
  }
  if (HasGasLimit(type_)) {
    // The first gas line sits at 0 and is switched off; only the limit line is drawn.
    limits[kDispGas] = {true,
                        {Line(0, 0xDC7864, kPenDash, false),
                         Line(GasLimit(p, type_), 0xDC7864, kPenDashDotDot, true)}};
  }
  return limits;
}

QueryResult TableTexts::query(const struct Query& query, int64_t now) {
  QueryResult result = RunQuery(query, now);
  // The condition text is set before the fill, so summary() matches the new selection.
  condition_ = result.condition;
  Fill(result.range);
  return result;
}

DeviceType TableTexts::deviceType() const { return type_; }
int TableTexts::recordCount() const { return table_ ? table_->recordCount() : 0; }
int TableTexts::shownCount() const { return chart_.pointCount; }

std::optional<TimeRange> TableTexts::recordTimes() const {
  const int count = recordCount();
  if (count < 1) return std::nullopt;
  return TimeRange{table_->recordTime(0), table_->recordTime(count - 1)};
}

const std::vector<int>& TableTexts::displayChannels() const { return channels_; }
const std::vector<ListColumn>& TableTexts::columns() const { return columns_; }

std::string TableTexts::cellText(int row, int col) const {
  // Rows count among the records shown by the last fill, not among all records in the table.
  if (row < 0 || row >= chart_.pointCount || col < 0 || col >= static_cast<int>(columns_.size()))
    return {};
  // Row numbers restart at 1 for each fill's selection.
  if (col == 0) return std::to_string(row + 1);
  if (col == 1) return ListTime(chart_.times[row]);
  const ValueColumn& column = valueColumns_[col - 2];
  const float value = chart_.values[column.channel][row];
  if (!std::isfinite(value)) return kNonFiniteText;
  return FormatListValue(column.decimals, value);
}

int TableTexts::valueDecimals(int channel) const {
  for (const ValueColumn& column : valueColumns_) {
    if (column.channel == channel) return column.decimals;
  }
  // A channel the list does not show falls back to the general form.
  return -1;
}

std::string FormatListValue(int decimals, double value) {
  return decimals < 0 ? FormatGeneral(value) : FormatDecimals(decimals, value);
}

std::vector<std::string> TableTexts::rowTexts(int row) const {
  std::vector<std::string> texts;
  if (row < 0 || row >= chart_.pointCount) return texts;
  texts.reserve(columns_.size());
  for (int col = 0; col < static_cast<int>(columns_.size()); ++col)
    texts.push_back(cellText(row, col));
  return texts;
}

const std::vector<std::pair<std::string, std::string>>& TableTexts::paramRows() const {
  return paramRows_;
}

void TableTexts::setParamOrder(const std::vector<int>& order) {
  paramRows_ = typeParamRows_;
  // paramRows_ has already been reset to the type's order, so a rejected order leaves it there.
  if (order.size() != typeParamRows_.size()) return;
  std::vector<bool> taken(order.size(), false);
  for (int index : order) {
    // With as many indices as rows, none out of range and none repeated, the order is a
    // permutation.
    if (index < 0 || static_cast<size_t>(index) >= order.size() || taken[index]) return;
    taken[index] = true;
  }
  // Shown row i takes row order[i] of the type's order.
  for (size_t i = 0; i < order.size(); ++i) paramRows_[i] = typeParamRows_[order[i]];
}

const ParamTexts& TableTexts::paramTexts() const { return paramTexts_; }
const std::string& TableTexts::identityText() const { return identity_; }
const std::string& TableTexts::conditionText() const { return condition_; }

std::string TableTexts::summary() const {
  return Format(Tr("TableTexts", "%s 总记录数:%d  查询条件:%s 记录数:%d"), identity_.c_str(),
                recordCount(), condition_.c_str(), chart_.pointCount);
}

const ChartFeed& TableTexts::chart() const { return chart_; }

}  // namespace quor
