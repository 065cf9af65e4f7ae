// The data view as the frame's view 1: it takes the export and copy commands while it
// is shown, shows each table the record document puts in place, asks its questions
// through the program's dialogs and message boxes, and keeps its arrangement as TrendPos.
#pragma once

#include <optional>

#include "app/command_target.h"
#include "ui/data_view/data_view.h"

namespace quor {

class CQuorA1App;
class RecordDocument;

class FrameDataView : public CDataView, public CommandTarget {
 public:
  FrameDataView(CQuorA1App& app, RecordDocument& document, QWidget* parent = nullptr);

  std::optional<bool> commandEnabled(int id) const override;
  void runCommand(int id) override;
};

}  // namespace quor
