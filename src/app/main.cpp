// quor: the desktop program.
#include <QApplication>
#include <QSettings>

#include <cstdio>

#include "app/app_settings.h"
#include "app/app_setup.h"
#include "app/quor_a1_app.h"
#include "app/start_options.h"
#include "model/platform.h"

int main(int argc, char** argv) {
  quor::IgnoreFileSizeSignal();
  QApplication qapp(argc, argv);
  quor::SetUpApplication();

  quor::StartOptions options;
  QString error;
  // argv as QApplication left it (without Qt's own options), its bytes unchanged.
  switch (quor::ParseStartOptions(quor::Args(argv, argv + argc), options, error)) {
    case quor::StartRequest::Help:
      std::fputs(qPrintable(quor::StartUsage()), stdout);
      // Help and version print to standard output and exit with 0; a usage error prints the error
      // and the usage to standard error and exits with 2.
      return 0;
    case quor::StartRequest::Version:
      std::printf("quor %s\n", qPrintable(QApplication::applicationVersion()));
      return 0;
    case quor::StartRequest::UsageError:
      std::fprintf(stderr, "quor: %s\n%s", qPrintable(error), qPrintable(quor::StartUsage()));
      return 2;
    case quor::StartRequest::Run:
      break;
  }

  {
    // A scoped QSettings: the language is read and installed before the program object and its
    // windows are made, and this settings object is gone by then.
    QSettings settings;
    quor::InstallLanguage(
        quor::ResolveLanguage(options.language, quor::LoadLanguageSetting(settings)));
  }
  quor::CQuorA1App app;
  // InitInstance gets the executable's folder and the parsed options. ExitInstance runs after the
  // event loop returns, and the loop's status becomes the program's exit status.
  app.InitInstance(QApplication::applicationDirPath(), options);
  const int status = QApplication::exec();
  app.ExitInstance();
  return status;
}
