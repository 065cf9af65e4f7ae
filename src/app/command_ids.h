// Command ids of the menus, the toolbar and the shortcut bar. Each menu entry and
// button carries its id.
#pragma once

#include <array>

#include "link/instrument/instrument_commands.h"

namespace quor::cmd {

// File menu
inline constexpr int kFileOpen = 57601;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileExportPdf = 32797;
inline constexpr int kRecentFirst = 57616;  // recent files 57616..57631
inline constexpr int kRecentLast = 57631;
inline constexpr int kAppExit = 57665;
inline constexpr int kAppAbout = 57664;
inline constexpr int kLibrary = 32810;  // the record library's window
// Data view
inline constexpr int kExport = 32795;
inline constexpr int kCopyChart = 32796;
// The instrument commands are in link/instrument/instrument_commands.h.
// View menu
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewCaptionBar = 221;
inline constexpr int kViewStats = 32799;      // the data view's statistics pane
inline constexpr int kViewWhitePlot = 32811;  // the chart's white plot "白底"
inline constexpr int kToolbarCustomize = 126;
inline constexpr int kLookFirst = 210;  // visual styles 210..218
inline constexpr int kLookLast = 218;
inline constexpr int kViewFirst = 312;  // show view id - 312
inline constexpr int kViewLast = 314;

inline constexpr int kSeparator = 0;  // a gap between toolbar buttons

// The toolbar "标准" as shipped, with the record library's button after the export.
inline constexpr std::array kDefaultToolbar = {
    kConnect,     kDisconnect, kSeparator, kFileOpen, kExport,  kLibrary,   kSeparator,
    kReceiveData, kSetParams,  kSeparator, kSetClock, kRefresh, kSeparator, kAppAbout};

}  // namespace quor::cmd
