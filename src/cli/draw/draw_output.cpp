/*
 * Runs the encoder into a memory buffer and hands the bytes to ReplaceFileBytes only when the
 * buffer opened and the encoder returned true, so a failed encoding never touches the output path.
 * Any failure is printed on stderr with the output path and whatever reason the FileResult
 * carries.
 */
#include "cli/draw/draw_output.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <span>

#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "model/file_result.h"
#include "model/platform.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor::cli {

int WriteDrawing(const std::string& out, const std::function<bool(QIODevice&)>& encode) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  // Starts as a failure so that a buffer that cannot open, or an encoder that returns false,
  // reaches the message below without any file being written.
  FileResult written = FileResult::Failure();
  if (buffer.open(QIODevice::WriteOnly) && encode(buffer)) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(encoded.constData());
    written = ReplaceFileBytes(out, std::span(bytes, static_cast<size_t>(encoded.size())));
  }
  if (written) return kExitOk;
  const std::string message =
      WithReason(Format(Tr("quorctl", "文件:%s\n导出失败!"), TerminalText(out).c_str()), written);
  std::fprintf(stderr, "%s\n", message.c_str());
  return kExitFailed;
}

}  // namespace quor::cli
