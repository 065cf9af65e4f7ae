// The one command-line argument parser of the front ends (quorctl, quor): options with
// and without values, "--name=value", bounded numbers and the words left after the
// options.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quor {

using Args = std::vector<std::string>;

// "--" ends the options: the words after it are operands even when they start with "-".
inline constexpr char kEndOfOptions[] = "--";

// One option: a flag, or one that takes the next word as its value. `apply` gets the
// value ("" for a flag) and returns false when it is invalid.
struct Option {
  const char* name;
  bool takesValue;
  std::function<bool(const std::string& value)> apply;
};

// Takes the words naming `options` (and their values) out of `args`, applying each in
// order, leaving the other words in order. False with `error` set when an option lacks
// its value ("--days needs a value") or its value is refused ("invalid --days value 'x'").
bool TakeOptions(Args& args, const std::vector<Option>& options, std::string& error);

// Checks the words left after the options: none before "--" may look like an option,
// and there must be `count` of them besides "--", which is removed. False with `error`
// set to "unknown option '...'", to "unexpected argument '...'" when none are taken, or
// else to `wrongCount`.
bool CheckOperands(Args& args, size_t count, const std::string& wrongCount, std::string& error);

// Splits each "--name=value" word before "--" into "--name" and "value", so that every option
// taking a value can be given either way.
Args SplitInlineValues(const Args& words);

// A decimal integer without sign in low..high.
bool ParseIntArg(const std::string& text, int64_t low, int64_t high, int64_t& out);

// Option makers for the common kinds of value.
Option FlagOption(const char* name, bool& target);
Option TextOption(const char* name, std::string& target);  // a non-empty text

template <typename T>
Option IntOption(const char* name, int64_t low, int64_t high, T& target) {
  return {name, true, [low, high, &target](const std::string& value) {
            int64_t number = 0;
            if (!ParseIntArg(value, low, high, number)) return false;
            target = static_cast<T>(number);
            return true;
          }};
}

}  // namespace quor
