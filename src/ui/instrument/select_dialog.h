// "选择设备": the choice among several attached loggers.
#pragma once

#include <QDialog>
#include <vector>

#include "link/protocol/logger_identity.h"
#include "link/protocol/logger_link.h"

class QComboBox;

namespace quor {

class CSelectDialog : public QDialog {
  Q_OBJECT
 public:
  // The loggers' names in list order, each followed by its instrument number and
  // measurement name where `identities` (parallel to `loggers`, or empty) knows them; the
  // last one preselected.
  explicit CSelectDialog(const std::vector<LoggerEntry>& loggers,
                         const std::vector<LoggerIdentity>& identities = {},
                         QWidget* parent = nullptr);

  // Runs the dialog modally: the chosen position in `loggers`, or -1 on cancel.
  static int choose(QWidget* parent, const std::vector<LoggerEntry>& loggers,
                    const std::vector<LoggerIdentity>& identities = {});

  // The position confirmed with OK; -1 until then.
  int chosen() const { return chosen_; }
  QComboBox* list() const { return list_; }

  void accept() override;

 private:
  QComboBox* list_;
  int chosen_ = -1;
};

}  // namespace quor
