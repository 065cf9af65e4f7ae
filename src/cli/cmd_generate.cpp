// quorctl generate: writes a record file of made-up records.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/range_args.h"
#include "cli/terminal_text.h"
#include "model/device_types.h"
#include "model/record_set.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"
#include "sim/record_generator.h"

namespace quor::cli {
namespace {

// The usage text states the ranges that the option parsers below enforce, such as device types 1
// to 11.
const Usage kUsage = {
    "generate",
    "usage: quorctl generate --type N [--records N] [--start TIME] [--interval SECONDS]\n"
    "                        [--seed N] [--wraps N] -o FILE\n"
    "\n"
    "Writes a record file of made-up readings of a logger of device type N (1 to 11).\n"
    "  --records N         stored records (default 1000, at most the type's capacity)\n"
    "  --start TIME        start of the recording: local YYYY-MM-DDTHH:MM:SS or seconds\n"
    "                      since 1970 (default 1600000000)\n"
    "  --interval SECONDS  recording interval (default 60): 1 to 255 seconds, or whole\n"
    "                      minutes or hours up to 255 of them\n"
    "  --seed N            the same seed gives the same readings (default 1)\n"
    "  --wraps N           type 2 only: circular recording that wrapped N times\n"
    "  -o FILE             the record file to write\n"};

}  // namespace

int RunGenerate(Args& args) {
  if (kUsage.help(args)) return kExitOk;
  GeneratorOptions options;
  // 0 marks "no --type given", because IntOption only accepts kFirstDeviceType to kLastDeviceType;
  // it is tested once parsing is done.
  options.type = 0;
  std::string path;
  std::string records;  // checked against the type below
  const std::vector<Option> known = {
      IntOption("--type", kFirstDeviceType, kLastDeviceType, options.type),
      TextOption("--records", records),
      {"--start", true,
       [&](const std::string& value) {
         int64_t seconds = 0;
         // A plain integer from 0 to UINT32_MAX is taken as seconds since 1970; anything else must
         // parse as local date and time, otherwise the option is rejected.
         if (!ParseIntArg(value, 0, UINT32_MAX, seconds) && !ParseLocalTime(value, true, seconds))
           return false;
         options.startTime = static_cast<uint32_t>(seconds);
         return true;
       }},
      {"--interval", true,
       [&](const std::string& value) {
         int64_t seconds = 0;
         // The value must lie in 1 to 918000 (255 hours) and also be encodable; by the usage text,
         // 300 (five minutes) passes while 301 does not.
         if (!ParseIntArg(value, 1, 255 * 3600, seconds) ||
             !EncodeInterval(static_cast<int>(seconds)))
           return false;
         options.intervalSeconds = static_cast<int>(seconds);
         return true;
       }},
      IntOption("--seed", 0, UINT32_MAX, options.seed),
      IntOption("--wraps", 0, 65535, options.wraps),
      TextOption("-o", path),
  };
  std::string error;
  if (!TakeOptions(args, known, error) || !CheckOperands(args, 0, "", error))
    return kUsage.error(error);
  if (options.type == 0) return kUsage.error("--type is required");
  if (path.empty()) return kUsage.error("-o is required");
  // --wraps is refused for any type without a record ring; a 0 value counts as not given.
  if (options.wraps != 0 && !HasRecordRing(options.type))
    return kUsage.error("--wraps is for type 2 only");
  if (!records.empty()) {
    // With wraps the ceiling is 65535 records instead of the type's capacity; --records is parsed
    // only now because that ceiling depends on --type and --wraps.
    const int64_t most = options.wraps != 0 ? 65535 : GetRecordCapacity(options.type);
    int64_t number = 0;
    if (!ParseIntArg(records, 0, most, number)) {
      return kUsage.error("invalid --records value '" + records + "' (0 to " +
                          std::to_string(most) + ")");
    }
    options.records = static_cast<int>(number);
  }

  RecordSet set = GenerateRecordSet(options);
  // A failed save prints the localized message with its reason and exits with failure.
  if (const FileResult saved = SaveRecordFile(path, set, options.type); !saved) {
    const std::string message =
        WithReason(Format(Tr("quorctl", "文件:%s\n不能保存!"), TerminalText(path).c_str()), saved);
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitFailed;
  }
  // The success line reports completeRecords from the generated set, not the --records value that
  // was asked for.
  Success(Format("%s: %d records of %s", TerminalText(path).c_str(),
                 set.completeRecords(options.type), GetModelName(options.type).c_str()));
  return kExitOk;
}

}  // namespace quor::cli
