// Output of the drawing commands: what they encode goes to memory first, then through a
// temporary file renamed over the output, so a failed command leaves the file there was
// and a full disk is a failure.
#pragma once

#include <QIODevice>
#include <functional>
#include <string>

namespace quor::cli {

// Runs `encode` into memory and writes the bytes to `out`. On failure prints
// "文件:OUT" and "导出失败!" with the reason; returns quorctl's exit status.
int WriteDrawing(const std::string& out, const std::function<bool(QIODevice&)>& encode);

}  // namespace quor::cli
