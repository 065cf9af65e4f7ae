// Local stand-in until the device choice lands on main: the same API.
#pragma once

#include <QDialog>

#include <vector>

#include "link/protocol/logger_link.h"

namespace quor {

class CSelectDialog : public QDialog {
 public:
  // The chosen logger's position, or -1 on cancel; the last logger preselected.
  static int Choose(QWidget* parent, const std::vector<quor::LoggerEntry>& loggers);
};

}  // namespace quor
