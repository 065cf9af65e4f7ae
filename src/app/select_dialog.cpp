/*
 * Lists the loggers by name in a non-editable choice dialog and returns the position of the chosen
 * name, or -1 on cancel.
 */
#include "app/select_dialog.h"

#include <QInputDialog>

namespace quor {

int CSelectDialog::Choose(QWidget* parent, const std::vector<quor::LoggerEntry>& loggers) {
  QStringList items;
  for (const LoggerEntry& logger : loggers) items << QString::fromStdString(logger.name);
  bool ok = false;
  const QString item = QInputDialog::getItem(parent, QStringLiteral("选择设备"), QString(), items,
                                             static_cast<int>(items.size()) - 1, false, &ok);
  return ok ? static_cast<int>(items.indexOf(item)) : -1;
}

}  // namespace quor
