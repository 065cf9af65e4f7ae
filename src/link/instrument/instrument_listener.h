// What the instrument controller tells the views: the connection state, a new live
// reading, a parameter block to show and the successful connect. The instrument view
// and the frame listen in the desktop program, the session in quorctl.
#pragma once

#include "model/device_types.h"
#include "model/live_block.h"
#include "model/param_block.h"

namespace quor {

// The two parameter lists of the instrument view.
enum class ParamList { Current, Recording };

// What the frame's status display and the enabling of the commands depend on.
struct InstrumentStatus {
  bool connected = false;
  bool commOk = false;
  DeviceType deviceType = 0;
  int deviceIndex = -1;
};

// A listener overrides the notices it shows; the others do nothing.
class InstrumentListener {
 public:
  virtual ~InstrumentListener() = default;

  // The connection state changed: update the controls and the status display.
  virtual void statusChanged(const InstrumentStatus& /*status*/) {}
  // A new live reading arrived: redraw the live panel.
  virtual void liveChanged(const LiveBlock& /*block*/, DeviceType /*type*/) {}
  // Show a parameter block in a list; nullptr shows the labels with empty texts.
  virtual void showParams(ParamList /*list*/, const ParamBlock* /*block*/, DeviceType /*type*/) {}
  // The connect command succeeded: bring the instrument view to the front.
  virtual void showInstrumentView() {}
};

}  // namespace quor
