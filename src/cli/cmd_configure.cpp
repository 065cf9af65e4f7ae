// quorctl configure: sets up a logger's next recording through the parameter form,
// as the application's set-parameters command does with its dialog.
#include <strings.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/logger_session.h"
#include "cli/terminal_text.h"
#include "link/instrument/instrument_commands.h"
#include "model/param_block.h"
#include "model/tr_text.h"
#include "panel/param_form.h"

namespace quor::cli {
namespace {

// The text is what help prints before the shared logger options block in kLoggerOptions.
const Command kConfigure = {
    {"configure",
     "usage: quorctl configure [SETTINGS] [--defaults] [--dry-run] [--yes] [LOGGER OPTIONS]\n"
     "\n"
     "Sets up a logger's next recording as the parameter dialog does: reads the\n"
     "parameters set in the logger, changes those the options name, shows the resulting\n"
     "parameters and the recording duration, asks, writes them and reads them back.\n"
     "A write clears the records the logger holds: when it holds any, their count is\n"
     "named and confirmed first.\n"
     "The recording starts at once (--start now) or at the next press of the logger's\n"
     "button. Values are checked as the dialog checks them; a setting the logger's type\n"
     "does not have is refused.\n"
     "\n"
     "Settings:\n"
     "  --defaults              start from the default parameters (\"默认参数\") instead of\n"
     "                          the logger's, then apply the other options\n"
     "  --address N             address, 1-254\n"
     "  --number TEXT           instrument number, up to 10 letters or digits\n"
     "  --name TEXT             measurement name, up to 18 characters\n"
     "  --records N             number of records, 1 to 21000 (types 1-3), 32512 (types 4,\n"
     "                          7, 9, 10), 12700 (types 5, 8, 11) or 14224 (type 6)\n"
     "  --interval N(s|min|h)   recording interval, e.g. 30s, 5min or 1h: 1-60 s or min,\n"
     "                          1-24 h\n"
     "  --circular, --no-circular\n"
     "                          circular recording on or off (type 2)\n"
     "  --led off|sample|5|10|20|30|60\n"
     "                          work LED: off, a flash at each measurement, or a flash\n"
     "                          every 5 to 60 s (types 1, 4, 9, 10)\n"
     "  --temp-unit C|F         temperature unit; a change needs --alarm-temp in the new\n"
     "                          unit (all types but 7 and 9)\n"
     "  --alarm-temp LOW:HIGH   temperature alarm limits, whole degrees: -40 to 80 (C) or\n"
     "                          -40 to 176 (F) (all types but 7 and 9)\n"
     "  --alarm-rh LOW:HIGH     humidity alarm limits, whole %RH 0-100 (types 1, 2, 3, 5,\n"
     "                          6, 8, 11)\n"
     "  --alarm-sound LOW:HIGH  sound level alarm limits, whole dB 0-150 (types 7, 9)\n"
     "  --alarm-co2 HIGH        carbon dioxide alarm limit, ppm 1-9999 (type 8)\n"
     "  --alarm-hcho HIGH       formaldehyde alarm limit, mg/m3 0.01-10 (type 11)\n"
     "  --alarm-mode off|slow|fast\n"
     "                          alarm indication: no, slow or fast flashing (types 1, 4,\n"
     "                          9, 10)\n"
     "  --speed fast|slow       sampling speed (type 7)\n"
     "  --weighting A|C         frequency weighting (type 7)\n"
     "  --pressure-unit UNIT    pressure unit: kPa, psi, mmHg or hPa (type 6); mbar, hPa\n"
     "                          or psi (type 5)\n"
     "  --flow-unit m3/s|l/s    flow unit (type 6)\n"
     "  --flow A:B:C            flow coefficients: A -9.999 to 9.999, B -9.9999 to 9.9999,\n"
     "                          C -99.999 to 99.999 (type 6)\n"
     "  --start now|button      start the recording at once or at the logger's button\n"
     "  --delay MINUTES         start delay, 0-1000 minutes (type 10)\n"
     "\n"
     "  --dry-run               show the parameters that would be written and the records\n"
     "                          a write would clear; write nothing\n"
     "  --yes                   write without asking (required when not run from a\n"
     "                          terminal)\n",
     kLoggerOptions},
    kYes};

// One change an option asks of the form: a text typed into an edit, or an entry
// chosen in a list or radio group (by index, or by its text for the pressure units).
struct Edit {
  // Names the edit in messages, and tells --alarm-co2 from --alarm-hcho, which both set GasLimit.
  const char* option;
  ParamField field;
  std::string text;
  // -1 with byText false marks a typed text edit; ApplyChanges sorts every edit into its choice
  // pass or its text pass by this test.
  int choice = -1;
  bool byText = false;
};

// Filled by the option callbacks in command-line order, so when two options set the same field,
// the later one is applied last and wins.
struct Changes {
  bool defaults = false;
  bool dryRun = false;
  std::vector<Edit> edits;
};

// The position of `value` among `words`, compared without case; -1 when absent.
int WordIndex(const std::string& value, const std::vector<const char*>& words) {
  // The index follows the order of `words`, which for word options is the entry index set in the
  // form: "--led 10" gives 3 and "--temp-unit c" gives 0.
  int index = 0;
  for (const char* word : words) {
    if (strcasecmp(value.c_str(), word) == 0) return index;
    ++index;
  }
  return -1;
}

// "A:B[:C]" split at the colons into exactly `count` parts.
bool SplitParts(const std::string& value, size_t count, std::vector<std::string>& parts) {
  // "-5:30" with count 2 gives {"-5", "30"} and true; "1:2:3" gives three parts and false. Empty
  // parts such as "5:" pass here and are left to the form's checks.
  parts.clear();
  size_t start = 0;
  // Each colon ends one part and moves `start` past it; the text after the last colon, or the
  // whole value when there is none, is pushed below.
  for (size_t colon; (colon = value.find(':', start)) != std::string::npos; start = colon + 1) {
    parts.push_back(value.substr(start, colon - start));
  }
  parts.push_back(value.substr(start));
  return parts.size() == count;
}

// The callbacks capture `changes.edits` by reference, so `changes` must outlive the returned
// options and every parse that runs them. A callback that returns false records nothing.
std::vector<Option> ConfigureOptions(Changes& changes) {
  std::vector<Edit>& edits = changes.edits;
  // The raw text is stored unchecked; only form.validate in ApplyChanges judges it.
  const auto text = [&edits](const char* name, ParamField field) {
    return Option{name, true, [&edits, name, field](const std::string& value) {
                    edits.push_back({name, field, value});
                    return true;
                  }};
  };
  // `words` is copied into the callback, so the list lives as long as the option.
  const auto word = [&edits](const char* name, ParamField field, std::vector<const char*> words) {
    return Option{name, true, [&edits, name, field, words](const std::string& value) {
                    const int index = WordIndex(value, words);
                    if (index >= 0) edits.push_back({name, field, {}, index});
                    return index >= 0;
                  }};
  };
  // The value is ignored and a fixed choice is stored; --circular and --no-circular both set
  // Circular, so the later one given wins.
  const auto flag = [&edits](const char* name, ParamField field, int choice) {
    return Option{name, false, [&edits, name, field, choice](const std::string&) {
                    edits.push_back({name, field, {}, choice});
                    return true;
                  }};
  };
  // LOW:HIGH or A:B:C into the fields from `first` on.
  const auto parts = [&edits](const char* name, ParamField first, size_t count) {
    return Option{
        name, true, [&edits, name, first, count](const std::string& value) {
          std::vector<std::string> texts;
          if (!SplitParts(value, count, texts)) return false;
          for (size_t i = 0; i < count; ++i) {
            edits.push_back({name, static_cast<ParamField>(static_cast<int>(first) + i), texts[i]});
          }
          return true;
        }};
  };
  return {
      FlagOption("--defaults", changes.defaults),
      FlagOption("--dry-run", changes.dryRun),
      text("--address", ParamField::Address),
      text("--number", ParamField::InstrumentNumber),
      text("--name", ParamField::MeasurementName),
      text("--records", ParamField::RecordCount),
      {"--interval", true,
       [&edits](const std::string& value) {
         // digits is the position of the first non-digit: "30s" gives 2 and unit 0, and "5min"
         // gives 1 and unit 1. "30" gives npos and "s" gives 0, and both are refused.
         const size_t digits = value.find_first_not_of("0123456789");
         const int unit =
             digits == std::string::npos ? -1 : WordIndex(value.substr(digits), {"s", "min", "h"});
         if (digits == 0 || unit < 0) return false;
         // The unit is stored as a choice and the number as a text, so the unit is set in the
         // choice pass before the text pass sets the value.
         edits.push_back({"--interval", ParamField::IntervalUnit, {}, unit});
         edits.push_back({"--interval", ParamField::IntervalValue, value.substr(0, digits)});
         return true;
       }},
      flag("--circular", ParamField::Circular, 1),
      flag("--no-circular", ParamField::Circular, 0),
      word("--led", ParamField::LedFlash, {"off", "sample", "5", "10", "20", "30", "60"}),
      word("--temp-unit", ParamField::TempUnit, {"C", "F"}),
      parts("--alarm-temp", ParamField::TempLow, 2),
      parts("--alarm-rh", ParamField::HumLow, 2),
      parts("--alarm-sound", ParamField::SoundLow, 2),
      text("--alarm-co2", ParamField::GasLimit),
      text("--alarm-hcho", ParamField::GasLimit),
      word("--alarm-mode", ParamField::AlarmIndication, {"off", "slow", "fast"}),
      word("--speed", ParamField::SamplingSpeed, {"fast", "slow"}),
      word("--weighting", ParamField::Weighting, {"A", "C"}),
      {"--pressure-unit", true,
       [&edits](const std::string& value) {
         // The pressure units differ by type, so the text is matched against the form's own
         // entries in ApplyChanges rather than against a fixed list here.
         edits.push_back({"--pressure-unit", ParamField::PressureUnit, value, -1, true});
         return true;
       }},
      word("--flow-unit", ParamField::FlowUnit, {"m3/s", "l/s"}),
      parts("--flow", ParamField::FlowA, 3),
      word("--start", ParamField::StartMode, {"button", "now"}),
      text("--delay", ParamField::StartDelay),
  };
}

// The option that sets `field`, for a message about a value the form refuses.
const char* OptionOf(ParamField field, DeviceType type) {
  // Maps a field the form refuses back to the option that set it; choice fields, which validate
  // cannot refuse by text, fall to "configure".
  switch (field) {
    case ParamField::Address:
      return "--address";
    case ParamField::InstrumentNumber:
      return "--number";
    case ParamField::MeasurementName:
      return "--name";
    case ParamField::RecordCount:
      return "--records";
    case ParamField::IntervalValue:
      return "--interval";
    case ParamField::TempLow:
    case ParamField::TempHigh:
      return "--alarm-temp";
    case ParamField::HumLow:
    case ParamField::HumHigh:
      return "--alarm-rh";
    case ParamField::SoundLow:
    case ParamField::SoundHigh:
      return "--alarm-sound";
    case ParamField::GasLimit:
      // One field serves both gases, so the name depends on which gas the type measures.
      return MeasuresFormaldehyde(type) ? "--alarm-hcho" : "--alarm-co2";
    case ParamField::FlowA:
    case ParamField::FlowB:
    case ParamField::FlowC:
      return "--flow";
    case ParamField::StartDelay:
      return "--delay";
    default:
      return "configure";
  }
}

// For example, type 8 reads "type 8 (" followed by the model name and ")".
std::string TypeName(DeviceType type) {
  return "type " + std::to_string(type) + " (" + GetModelName(type) + ")";
}

// Applies the changes to a form opened on the logger's parameters: the defaults
// first, then the choices (units before the values read in them), then the texts.
// An empty result when they all fit, else the usage error's message.
std::string ApplyChanges(const Changes& changes, ParamForm& form) {
  // With --defaults the form is reset before any edit, so the edits land on the defaults rather
  // than on the logger's values.
  const DeviceType type = form.type();
  if (changes.defaults) form.loadDefaults();
  // Every edit is checked against the type before any is applied, so an option the type lacks is
  // refused before the form is changed.
  for (const Edit& edit : changes.edits) {
    // The two gas limits share a field; each type takes the option of its own gas.
    const bool otherGas = edit.field == ParamField::GasLimit &&
                          std::string_view(edit.option) != OptionOf(ParamField::GasLimit, type);
    if (!form.shown(edit.field) || otherGas) {
      return TypeName(type) + " has no " + edit.option;
    }
  }
  bool unitChanged = false;
  bool limitsGiven = false;
  for (const Edit& edit : changes.edits) {
    // Tested before the skip below, so the LOW:HIGH text edits count even though they are applied
    // only in the text pass.
    limitsGiven = limitsGiven || edit.field == ParamField::TempLow;
    if (edit.choice < 0 && !edit.byText) continue;
    int choice = edit.choice;
    if (edit.byText) {
      const std::vector<std::string> entries = form.choices(edit.field);
      std::string list;
      for (size_t i = 0; i < entries.size(); ++i) {
        // Matching ignores case. The loop runs to the end because it also builds the list of
        // entries that the error message names.
        if (strcasecmp(entries[i].c_str(), edit.text.c_str()) == 0) choice = static_cast<int>(i);
        list += (i == 0 ? "" : ", ") + entries[i];
      }
      if (choice < 0)
        return "invalid " + std::string(edit.option) + " value '" + edit.text + "' (" + list + ")";
    }
    // The comparison reads the form's choice before setChoice overwrites it, so naming the unit
    // already set asks for no limits.
    unitChanged =
        unitChanged || (edit.field == ParamField::TempUnit && choice != form.choice(edit.field));
    form.setChoice(edit.field, choice);
  }
  // The dialog keeps the limits' numbers when the unit changes; here the new unit
  // must come with limits meant in it.
  if (unitChanged && !limitsGiven) {
    // tempUnitLabel is read after setChoice, so the message names the new unit.
    return std::string(
               "--temp-unit changes the unit of the alarm limits; give --alarm-temp LOW:HIGH in ") +
           form.tempUnitLabel() + " too";
  }
  for (const Edit& edit : changes.edits) {
    // Texts come after all choices, so a value is read in its new unit and the record count sees
    // the final circular setting.
    if (edit.choice >= 0 || edit.byText) continue;
    // The form disables the record count while circular recording is chosen; the check runs after
    // the choice pass, so --no-circular given anywhere lifts it.
    if (edit.field == ParamField::RecordCount && !form.enabled(edit.field)) {
      return "--records does not apply to circular recording; give --no-circular";
    }
    form.setText(edit.field, edit.text);
  }
  // Only the first error the form reports is returned, prefixed with the option that set its
  // field.
  if (const std::optional<FieldError> error = form.validate()) {
    return std::string(OptionOf(error->field, type)) + ": " + error->message;
  }
  return {};
}

// The rows of the settings a write sets; the setting time, the firmware version and
// the recording state are the logger's.
void PrintSettings(const ParamBlock& block, DeviceType type, const std::string& duration) {
  // Prints one tab-separated label and text per row the type shows, then the duration line.
  const ParamTexts texts = FormatParamTexts(block, type);
  for (int row : ParamRowsForType(type)) {
    if (row == 3 || row == 4 || (row >= 17 && row <= 23)) continue;
    std::printf("%s\t%s\n", ParamLabel(row), texts.text[row].c_str());
  }
  std::printf("duration\t%s\n", duration.c_str());
}

}  // namespace

// `changes` and `options` both live in this frame while RunConnected runs the callbacks that fill
// and read them. The command checks that set-params is enabled, then either prints a dry run or
// writes through the controller's parameter editor, and finally reads the parameters back to
// compare them.
int RunConfigure(Args& args) {
  Changes changes;
  std::vector<Option> options = ConfigureOptions(changes);
  return RunConnected(
      kConfigure, args,
      [&changes](Session& session, const Options&) {
        InstrumentController& controller = session.controller();
        // The message count before the command is passed to session.failure on each failing path.
        const int before = session.ui().messages();
        if (!*controller.commandEnabled(cmd::kSetParams)) return session.failure(before);

        // One form serves the edit lambda and, after the write, the read-back check, so both see
        // the same applied changes.
        ParamForm form(controller.deviceType(), controller.timeZoneMinutes());
        std::string refused;
        // Opens the form on `block`, applies the options, encodes and prints the
        // result; false, with `refused` set, when the form refuses them.
        const auto edit = [&](ParamBlock& block) {
          // Reopening the form on `block` makes the options apply to that block's values, and
          // encode writes the result back into it.
          form.open(block);
          refused = ApplyChanges(changes, form);
          // A failed encode also returns false but leaves `refused` empty.
          if (!refused.empty() || !form.encode(block)) return false;
          PrintSettings(block, form.type(), form.durationText());
          std::fflush(stdout);
          return true;
        };
        if (changes.dryRun) {
          // Asks nothing: says which records a write would clear.
          ParamBlock block = controller.currentParams();
          if (!edit(block)) return kConfigure.usage.error(refused);
          const std::string erase = controller.eraseQuestion();
          if (!erase.empty()) std::fprintf(stderr, "%s\n", TerminalLines(erase).c_str());
          return kExitOk;
        }
        session.ui().setParamEditor([&](ParamBlock& block, DeviceType) {
          // The options are applied to a copy, and `block` changes only after the edit succeeds
          // and the question is confirmed; on false it stays as it was.
          ParamBlock edited = block;
          if (!edit(edited) || !session.ui().question(Tr("quorctl", "确定要写入这些参数吗?")))
            return false;
          block = edited;
          return true;
        });
        if (!controller.setParams()) {
          // A failed write after the editor refused the options is reported as a usage error
          // naming the option; any other failure is reported through the session.
          if (!refused.empty()) return kConfigure.usage.error(refused);
          return session.failure(before);
        }

        // Every field the form sets reads back as written, and so does the setting time.
        ParamBlock back;
        if (!session.link().ReadParams(ParamSource::Current, back)) {
          std::fprintf(stderr, "%s\n", Tr("quorctl", "不能读回仪器参数!"));
          return kExitFailed;
        }
        ParamBlock expected = back;
        // Encoding the applied changes over the read-back block changes nothing when every field
        // the form sets was stored as written, so any byte difference means a setting did not
        // stick.
        form.encode(expected);
        if (expected.bytes != back.bytes ||
            back.u32(param::kSettingTime) != controller.currentParams().u32(param::kSettingTime)) {
          std::fprintf(stderr, "%s\n", Tr("quorctl", "读回的仪器参数与写入的不一致!"));
          return kExitFailed;
        }
        return kExitOk;
      },
      std::move(options));
}

}  // namespace quor::cli
