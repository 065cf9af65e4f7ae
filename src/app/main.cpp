// quor: the desktop program.
#include <QApplication>
#include <QCommandLineParser>

#include "app/app_setup.h"
#include "app/quor_a1_app.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  quor::SetUpApplication();

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("USB 环境数据记录仪的主机程序"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("启动后打开的记录文件 (*.QuorRec)"),
                               QStringLiteral("[file]"));
  parser.process(qapp);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    parser.showHelp(2);
  }

  quor::CQuorA1App app;
  app.InitInstance(QApplication::applicationDirPath(), files.value(0));
  const int status = QApplication::exec();
  app.ExitInstance();
  return status;
}
