// The commands that draw run in quorctl's drawing helper, quorctl-draw, the only
// quorctl program that loads Qt: the others start and run without it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/platform.h"

namespace quor::cli {
namespace {

constexpr char kDrawHelper[] = "quorctl-draw";

// Replaces this process by "quorctl-draw COMMAND ARGS...": the helper beside quorctl in
// the build tree, else where it is installed, the libexec folder relative to quorctl's.
// Returns only when neither can be run.
int RunDrawHelper(const char* command, const Args& args) {
  const std::string folder = ExecutableFolder();
  const std::string candidates[] = {folder + kDrawHelper,
                                    folder + QUOR_DRAW_HELPER_DIR + "/" + kDrawHelper};
  std::vector<std::string> words = {kDrawHelper, command};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int error = ENOENT;
  for (const std::string& path : candidates) {
    if (folder.empty()) break;
    execv(path.c_str(), argv.data());
    // A helper that is there but cannot run says more than one that is missing.
    if (errno != ENOENT || error == ENOENT) error = errno;
  }
  std::fprintf(stderr, "quorctl %s: cannot run the drawing helper %s (looked for %s and %s): %s\n",
               command, kDrawHelper, candidates[0].c_str(), candidates[1].c_str(),
               std::strerror(error));
  return kExitFailed;
}

}  // namespace

int RunPlot(Args& args) { return RunDrawHelper("plot", args); }
int RunReport(Args& args) { return RunDrawHelper("report", args); }

}  // namespace quor::cli
