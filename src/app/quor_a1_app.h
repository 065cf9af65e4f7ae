// The application object: the values the whole program shares, the settings, the
// folders, and the start-up and shut-down sequences.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>

#include "app/app_settings.h"
#include "app/start_options.h"
#include "library/recording.h"

class QThread;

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
  // are kept for the instrument side (startOptions). The record library (the options'
  // location, else the settings', else the default file) is opened on a thread of its
  // own, so that a large library or a slow server never holds up the window; it is
  // taken over when it is open, or earlier when it is first needed. One that cannot be
  // opened is reported then and the program goes on without it.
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
  // The record library InitInstance opened, waiting for it while it is being opened;
  // null when it is off or could not be opened.
  RecordLibrary* library();
  // Whether the library is open and taken over; never waits.
  bool hasLibrary() const { return library_ != nullptr; }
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
  // The library's opening while it is under way, and what it gives (written by its
  // thread, read once it has ended).
  std::unique_ptr<QThread> libraryOpening_;
  std::unique_ptr<RecordLibrary> openedLibrary_;
  std::string libraryError_;

  // Takes the opened library over, once its thread has ended; reports one that could
  // not be opened.
  void takeOpenedLibrary();
};

}  // namespace quor
