/*
 * Converts the toolbar layout, a list of command ids with separators, to and from its stored
 * string form, and supplies the default layout and the ids a user may place. Reading filters each
 * stored id against ToolbarCommands and falls back to DefaultToolbarLayout when nothing but gaps
 * survives.
 */
#include "app/toolbar_layout.h"

#include <algorithm>

#include "app/command_ids.h"

namespace quor {

ToolbarLayout DefaultToolbarLayout() {
  return ToolbarLayout(cmd::kDefaultToolbar.begin(), cmd::kDefaultToolbar.end());
}

const QList<int>& ToolbarCommands() {
  static const QList<int> commands = {
      cmd::kConnect,         cmd::kDisconnect,       cmd::kReadParams, cmd::kSetParams,
      cmd::kSetClock,        cmd::kReceiveData,      cmd::kRefresh,    cmd::kStopRecording,
      cmd::kFileOpen,        cmd::kExport,           cmd::kCopyChart,  cmd::kFilePrint,
      cmd::kFilePrintDirect, cmd::kFilePrintPreview, cmd::kLibrary,    cmd::kAppAbout};
  return commands;
}

QStringList ToolbarLayoutToStrings(const ToolbarLayout& layout) {
  QStringList stored;
  for (int id : layout) stored.append(QString::number(id));
  return stored;
}

ToolbarLayout ToolbarLayoutFromStrings(const QStringList& stored) {
  ToolbarLayout layout;
  for (const QString& text : stored) {
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok) continue;
    // Separators may repeat any number of times, but a command is kept only at its first
    // occurrence, so a command stored twice yields one entry.
    if (id == cmd::kSeparator || (ToolbarCommands().contains(id) && !layout.contains(id))) {
      layout.append(id);
    }
  }
  // An empty result, or one of separators only, counts as unreadable.
  const bool onlyGaps =
      !std::any_of(layout.begin(), layout.end(), [](int id) { return id != cmd::kSeparator; });
  return onlyGaps ? DefaultToolbarLayout() : layout;
}

}  // namespace quor
