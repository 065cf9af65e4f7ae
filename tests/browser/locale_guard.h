// Switches the process to a locale that writes numbers with a decimal comma
// (de_DE.UTF-8) for the lifetime of the object and back to the one before after.
// Where the system lacks that locale, it is made once per process with localedef
// (package `locales`) into a scratch folder that LOCPATH then names.
#pragma once

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace quor::test {

class CommaLocaleGuard {
 public:
  static constexpr const char* kLocale = "de_DE.UTF-8";

  CommaLocaleGuard() {
    previous_ = std::setlocale(LC_ALL, nullptr);
    if (const char* path = std::getenv("LOCPATH")) previousPath_ = path;
    if (std::setlocale(LC_ALL, kLocale) == nullptr) {
      const std::string& folder = GeneratedFolder();
      if (!folder.empty()) setenv("LOCPATH", folder.c_str(), 1);
      if (folder.empty() || std::setlocale(LC_ALL, kLocale) == nullptr) {
        problem_ = std::string("cannot make the locale ") + kLocale +
                   " (localedef from the Debian package 'locales' is needed)";
        Restore();
        return;
      }
    }
    if (std::string(std::localeconv()->decimal_point) != ",") {
      problem_ = std::string(kLocale) + " has no decimal comma";
      Restore();
    }
  }
  ~CommaLocaleGuard() {
    if (problem_.empty()) Restore();
  }
  CommaLocaleGuard(const CommaLocaleGuard&) = delete;
  CommaLocaleGuard& operator=(const CommaLocaleGuard&) = delete;

  // Empty when the locale is in force; else why not, for GTEST_SKIP.
  const std::string& problem() const { return problem_; }

 private:
  // A folder holding the generated locale, or "" when localedef failed.
  static const std::string& GeneratedFolder() {
    static const struct Generated {
      std::string folder;
      Generated() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quor_locale_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + pattern + "/" + kLocale + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
          folder = pattern;
        } else {
          std::filesystem::remove_all(pattern);
        }
      }
      ~Generated() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
      }
    } generated;
    return generated.folder;
  }

  void Restore() {
    if (previousPath_) {
      setenv("LOCPATH", previousPath_->c_str(), 1);
    } else {
      unsetenv("LOCPATH");
    }
    std::setlocale(LC_ALL, previous_.c_str());
  }

  std::string previous_;
  std::optional<std::string> previousPath_;
  std::string problem_;
};

}  // namespace quor::test
