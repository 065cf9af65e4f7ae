// The application object: the values the whole program shares, the settings, the
// folders, and the start-up and shut-down sequences.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "app/app_settings.h"
#include "app/start_options.h"
#include "library/recording.h"

namespace quor {

class CMainFrame;
class Clock;
class RecordDocument;
class RecordLibrary;

class CQuorA1App {
 public:
  // Computes TimeZoneMinutes once; it is not recomputed while the program runs.
  CQuorA1App();
  ~CQuorA1App();
  CQuorA1App(const CQuorA1App&) = delete;
  CQuorA1App& operator=(const CQuorA1App&) = delete;

  // Reads the settings, settles the folders and makes the record document, which starts
  // at the record file last saved or opened; `appFolder` is the executable's folder.
  void loadSettings(const QString& appFolder);
  // loadSettings, then creates and shows the main frame and opens the options' record
  // file when one is given (listing it among the recent files). The options' loggers
  // are kept for the instrument side (startOptions). The record library is opened first:
  // the options' location, else the settings', else the default file; one that cannot
  // be opened is reported and the program goes on without it.
  void InitInstance(const QString& appFolder, const StartOptions& options);
  // Writes the settings; "DatRecFile" is the record file last saved or opened.
  void ExitInstance();

  AppSettings& settings() { return settings_; }
  QSettings& store() { return store_; }
  int16_t timeZoneMinutes() const { return timeZoneMinutes_; }
  const QString& appFolder() const { return appFolder_; }
  const QString& dataFolder() const { return dataFolder_; }
  CMainFrame* mainFrame() const { return frame_.get(); }
  RecordDocument* document() const { return document_.get(); }
  const StartOptions& startOptions() const { return startOptions_; }
  Clock& clock() { return *clock_; }
  // The record library InitInstance opened; null when it is off or could not be opened.
  RecordLibrary* library() const { return library_.get(); }
  // Adds the record file at `path` to the library, when there is one; a failure is
  // shown over the main frame.
  void addToLibrary(const std::string& path, EntrySource source, const std::string& product = {});

  bool enAutoReadParam = true;  // periodic live reading and the status blinking on

 private:
  QSettings store_;
  AppSettings settings_;
  int16_t timeZoneMinutes_;
  QString appFolder_;
  QString dataFolder_;
  StartOptions startOptions_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RecordDocument> document_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<RecordLibrary> library_;
};

}  // namespace quor
