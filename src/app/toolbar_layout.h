// Which commands the toolbar "标准" shows, in which order; kept in the settings'
// "Workspace" with the state of the bars.
#pragma once

#include <QList>
#include <QStringList>

namespace quor {

using ToolbarLayout = QList<int>;  // command ids, cmd::kSeparator for a gap

ToolbarLayout DefaultToolbarLayout();
// The commands a user may put on the toolbar.
const QList<int>& ToolbarCommands();

// The stored form, one id per entry.
QStringList ToolbarLayoutToStrings(const ToolbarLayout& layout);
// Reads a stored layout; ids that are not toolbar commands and repeated commands are
// dropped. An empty or unreadable list gives the default layout.
ToolbarLayout ToolbarLayoutFromStrings(const QStringList& stored);

}  // namespace quor
