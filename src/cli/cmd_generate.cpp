// quorctl generate: writes a record file of made-up records.
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/range_args.h"
#include "model/device_types.h"
#include "model/record_set.h"
#include "sim/record_generator.h"

namespace quor::cli {
namespace {

constexpr char kUsage[] =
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
    "  -o FILE             the record file to write\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "quorctl generate: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

// Whether the logger can hold the interval as a value of 1..255 seconds, minutes or hours.
bool IsStorableInterval(int64_t seconds) {
  for (int64_t unit : {1, 60, 3600}) {
    if (seconds % unit == 0 && seconds / unit >= 1 && seconds / unit <= 255) return true;
  }
  return false;
}

}  // namespace

int RunGenerate(Args& args) {
  GeneratorOptions options;
  options.type = 0;
  std::string path;
  std::string records;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
    const bool known = arg == "--type" || arg == "--records" || arg == "--start" || arg == "--interval" ||
                       arg == "--seed" || arg == "--wraps" || arg == "-o";
    if (!known) return UsageError("unknown argument '" + arg + "'");
    if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
    const std::string& value = args[++i];
    int64_t number = 0;
    bool ok = true;
    if (arg == "--type") {
      ok = ParseIntArg(value, kFirstDeviceType, kLastDeviceType, number);
      options.type = static_cast<DeviceType>(number);
    } else if (arg == "--records") {
      records = value;  // checked against the type below
    } else if (arg == "--start") {
      ok = ParseIntArg(value, 0, UINT32_MAX, number) || ParseLocalTime(value, true, number);
      options.startTime = static_cast<uint32_t>(number);
    } else if (arg == "--interval") {
      ok = ParseIntArg(value, 1, 255 * 3600, number) && IsStorableInterval(number);
      options.intervalSeconds = static_cast<int>(number);
    } else if (arg == "--seed") {
      ok = ParseIntArg(value, 0, UINT32_MAX, number);
      options.seed = static_cast<uint32_t>(number);
    } else if (arg == "--wraps") {
      ok = ParseIntArg(value, 0, 65535, number);
      options.wraps = static_cast<int>(number);
    } else {
      path = value;
      ok = !path.empty();
    }
    if (!ok) return UsageError("invalid " + arg + " value '" + value + "'");
  }
  if (options.type == 0) return UsageError("--type is required");
  if (path.empty()) return UsageError("-o is required");
  if (options.wraps != 0 && options.type != 2) return UsageError("--wraps is for type 2 only");
  const bool circular = options.wraps != 0;
  if (!records.empty()) {
    int64_t number = 0;
    const int64_t most = circular ? 65535 : GetRecordCapacity(options.type);
    if (!ParseIntArg(records, 0, most, number)) {
      return UsageError("invalid --records value '" + records + "' (0 to " + std::to_string(most) + ")");
    }
    options.records = static_cast<int>(number);
  }

  RecordSet set = GenerateRecordSet(options);
  if (!SaveRecordFile(path, set, options.type)) {
    std::fprintf(stderr, "文件:%s\n不能保存!\n", path.c_str());
    return kExitFailed;
  }
  std::printf("%s: %d records of %s\n", path.c_str(), set.completeRecords(options.type),
              GetModelName(options.type).c_str());
  return kExitOk;
}

}  // namespace quor::cli
