// quorctl-draw: the commands of quorctl that draw, in the one quorctl program that
// loads Qt. quorctl runs it as "quorctl-draw COMMAND ARGS..." with the words given
// after the command; usage and messages are quorctl's.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/draw/draw_commands.h"
#include "front/text_catalogue.h"
#include "model/platform.h"

namespace {

struct DrawCommand {
  const char* name;
  int (*run)(quor::Args&);
};

const DrawCommand kCommands[] = {
    {"plot", quor::cli::DrawPlot},
    {"report", quor::cli::DrawReport},
};

// Qt's warning that XDG_RUNTIME_DIR is unset, usual where no desktop session runs,
// says nothing about the drawing; every other message goes to Qt's handler.
QtMessageHandler g_qtHandler = nullptr;

void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  g_qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  quor::IgnoreFileSizeSignal();
  const DrawCommand* command = nullptr;
  for (const DrawCommand& c : kCommands) {
    if (argc > 1 && std::string(argv[1]) == c.name) command = &c;
  }
  if (command == nullptr) {
    std::fprintf(stderr, "quorctl-draw: runs the drawing commands of quorctl; use 'quorctl %s'\n",
                 argc > 1 ? argv[1] : "plot");
    return quor::cli::kExitUsage;
  }
  // Nothing is shown, so the drawing is done on the offscreen platform unless the user
  // chose one: a display would add nothing, and one that cannot be reached would abort.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || *platform == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_qtHandler = qInstallMessageHandler(QuietQtMessages);
  // Qt sees no arguments: options such as -platform are quorctl's words, not Qt's.
  int qtArgc = 1;
  char name[] = "quorctl";
  char* qtArgv[] = {name, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  quor::Args args(argv + 2, argv + argc);
  std::string error;
  if (!quor::TakeLanguage(args, error)) {
    std::fprintf(stderr, "quorctl %s: %s\n", command->name, error.c_str());
    return quor::cli::kExitUsage;
  }
  return command->run(args);
}
