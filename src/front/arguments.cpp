/*
 * Parses the front ends' command lines in passes over one word vector. SplitInlineValues turns
 * "--name=value" into two words, since TakeOptions matches whole words against option names only.
 * TakeOptions then removes the known options, runs each one's callback, and keeps every other word
 * in order. CheckOperands checks the words that remain. Each pass stops reading options at "--"
 * and keeps the words after it; only CheckOperands removes the "--" itself. The option makers bind
 * their callbacks to the caller's variables by reference, so those variables must outlive the
 * Option.
 */
#include "front/arguments.h"

#include <charconv>

namespace quor {
namespace {

// A lone "-" is only one character long, so it counts as an operand and not as an option.
bool LooksLikeOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

bool TakeOptions(Args& args, const std::vector<Option>& options, std::string& error) {
  Args rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kEndOfOptions) {  // the words after it are operands, kept for CheckOperands
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    const Option* option = nullptr;
    // The loop does not stop at the first match, so when two options share a name the later one in
    // `options` is used.
    for (const Option& o : options) {
      if (arg == o.name) option = &o;
    }
    // Unknown words, including unknown "-x" words, stay in order in `rest` so that CheckOperands
    // can reject them.
    if (option == nullptr) {
      rest.push_back(arg);
      continue;
    }
    if (option->takesValue && i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    // The next word is taken as the value whatever it looks like: "--days --x" gives the value
    // "--x", and ++i skips it.
    const std::string value = option->takesValue ? args[++i] : std::string();
    // On an early return `args` is left as it was, but the callbacks of options before the failing
    // one have already run.
    if (!option->apply(value)) {
      error = "invalid " + arg + " value '" + value + "'";
      return false;
    }
  }
  args = std::move(rest);
  return true;
}

bool CheckOperands(Args& args, size_t count, const std::string& wrongCount, std::string& error) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it == kEndOfOptions) {
      args.erase(it);
      break;
    }
    if (LooksLikeOption(*it)) {
      error = "unknown option '" + *it + "'";
      return false;
    }
  }
  if (args.size() == count) return true;
  // When count is 0, args is not empty here, so args[0] exists; for count 1 and {"a","b"}, the
  // error is `wrongCount`.
  error = count == 0 ? "unexpected argument '" + args[0] + "'" : wrongCount;
  return false;
}

Args SplitInlineValues(const Args& words) {
  Args out;
  for (auto it = words.begin(); it != words.end(); ++it) {
    const std::string& word = *it;
    if (word == kEndOfOptions) {
      out.insert(out.end(), it, words.end());
      break;
    }
    const size_t equals = word.find('=');
    // The prefix test and equals > 2 need a non-empty name: "--days=7" becomes "--days","7",
    // "--days=" becomes "--days","", and "--=x" stays one word.
    if (word.rfind("--", 0) == 0 && equals != std::string::npos && equals > 2) {
      out.push_back(word.substr(0, equals));
      out.push_back(word.substr(equals + 1));
    } else {
      out.push_back(word);
    }
  }
  return out;
}

bool ParseIntArg(const std::string& text, int64_t low, int64_t high, int64_t& out) {
  // The leading-digit test refuses "-5", "+5" and spaces before from_chars sees them; overflow
  // sets ec, and "12x" fails the end check.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return false;
  out = value;
  return true;
}

Option FlagOption(const char* name, bool& target) {
  return {name, false, [&target](const std::string&) {
            target = true;
            return true;
          }};
}

Option TextOption(const char* name, std::string& target) {
  return {name, true, [&target](const std::string& value) {
            target = value;
            // The target is set even to an empty value, and the option is then refused.
            return !value.empty();
          }};
}

}  // namespace quor
