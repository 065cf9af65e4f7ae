// What a line edit shows of its placeholder at its present size.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quor::test {

// The width a line edit draws its text in: the style's contents rectangle less the text
// margins and 2 pixels either side.
inline int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins margins = edit.textMargins();
  return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() -
         margins.left() - margins.right() - 2 * 2;
}

// The placeholder as the line edit draws it, cut short with an ellipsis when wider than
// its room.
inline QString ShownPlaceholder(const QLineEdit& edit) {
  return edit.fontMetrics().elidedText(edit.placeholderText(), Qt::ElideRight, TextRoom(edit));
}

}  // namespace quor::test
