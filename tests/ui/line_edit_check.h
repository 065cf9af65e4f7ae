// What a line edit shows of its placeholder at its present size.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quor::test {

// The placeholder as the line edit draws it: inside the style's contents rectangle less
// 2 pixels either side, cut short with an ellipsis when wider.
inline QString ShownPlaceholder(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  const int room =
      edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() - 4;
  return edit.fontMetrics().elidedText(edit.placeholderText(), Qt::ElideRight, room);
}

}  // namespace quor::test
