// Command ids of the instrument commands: the "通讯(&C)" menu, the toolbar and the
// instrument view's buttons carry them.
#pragma once

namespace quor::cmd {

inline constexpr int kConnect = 32790;
inline constexpr int kDisconnect = 32789;
inline constexpr int kReadParams = 32793;
inline constexpr int kSetParams = 32775;
inline constexpr int kSetClock = 32785;
inline constexpr int kReceiveData = 32776;
inline constexpr int kRefresh = 32788;
inline constexpr int kStopRecording = 32798;

}  // namespace quor::cmd
