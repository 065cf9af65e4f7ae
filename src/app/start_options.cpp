#include "app/start_options.h"

#include <QCommandLineParser>

#include <string>

namespace quor {

QString StartUsage() {
  return QStringLiteral(
      "usage: quor [--simulate TYPE[:RECORDS]]... [--device unix:PATH]... [--select N] [FILE]\n"
      "\n"
      "  --simulate TYPE[:RECORDS]  a simulated logger of device type TYPE (1 to 11 or a model\n"
      "                             string) holding RECORDS records; repeatable\n"
      "  --device unix:PATH         a logger served on a Unix socket; repeatable\n"
      "  --select N                 the logger to use when several are found, N as 'quorctl list'\n"
      "  FILE                       a record file (*.QuorRec) to open after start\n"
      "\n"
      "Without --simulate and --device, QUOR_SIMULATE and QUOR_DEVICES name them.\n");
}

StartRequest ParseStartOptions(const QStringList& arguments, StartOptions& options,
                               QString& error) {
  std::vector<std::string> args;
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
  std::string message;
  if (!SelectBackendSpecs(args, options.backends, message)) {
    error = QString::fromStdString(message);
    return StartRequest::UsageError;
  }

  QStringList rest{arguments.value(0)};
  for (const std::string& arg : args) rest.append(QString::fromStdString(arg));
  QCommandLineParser parser;
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
  const QCommandLineOption version(QStringLiteral("version"), {});
  const QCommandLineOption select(QStringLiteral("select"), {}, QStringLiteral("N"));
  parser.addOptions({help, version, select});
  if (!parser.parse(rest)) {
    error = parser.errorText();
    return StartRequest::UsageError;
  }
  if (parser.isSet(help)) return StartRequest::Help;
  if (parser.isSet(version)) return StartRequest::Version;
  if (parser.isSet(select)) {
    bool ok = false;
    options.select = parser.value(select).toInt(&ok);
    if (!ok || options.select < 0) {
      error = QStringLiteral("--select %1: not a logger number").arg(parser.value(select));
      return StartRequest::UsageError;
    }
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    error = QStringLiteral("one record file at most");
    return StartRequest::UsageError;
  }
  options.recordFile = files.value(0);
  return StartRequest::Run;
}

}  // namespace quor
