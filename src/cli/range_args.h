// Option values shared by the quorctl commands that read record files: the time
// range of the data view's query and local dates.
#pragma once

#include <cstdint>
#include <string>

#include "browser/table_texts.h"
#include "cli/commands.h"

namespace quor::cli {

// Usage lines of the range options, for a command's usage text.
extern const char kRangeUsage[];

// Takes --all, --days N (1..300), --months N (1..30) or --from YYYY-MM-DD --to
// YYYY-MM-DD out of `args`, leaving the other words in order, and sets `query` (all
// records when no range option is given). Returns false with `error` set for a
// malformed value, a missing value or two ranges at once.
bool TakeRangeArgs(Args& args, Query& query, std::string& error);

// "YYYY-MM-DD" (noon of that local day) or, with `withTime`, "YYYY-MM-DDTHH:MM:SS"
// as seconds since 1970 in the local time zone. False for a malformed or impossible date.
bool ParseLocalTime(const std::string& text, bool withTime, int64_t& seconds);

}  // namespace quor::cli
