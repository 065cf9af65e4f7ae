// Text drawn with a copy of the font that a PDF reads back as drawn. Qt 6.4 names each
// glyph of a font it embeds in a PDF by the lowest code point the font maps to it, so
// "气" drawn with the CJK font itself reads back as the radical "⽓", and a glyph that
// the font's shaping tables substitute (a digit beside Chinese text) reads back as
// nothing. The copy keeps the outlines and metrics, maps every character but the CJK
// radicals (U+2E80..U+2FDF) and has no shaping tables, so that every character reads
// back as itself. Characters the font lacks fall back to other fonts as usual.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

namespace quor {

// The copy of `font` (the font itself when no copy can be made). The copies are kept in
// $XDG_CACHE_HOME/Pellam/Quor_CHN/fonts (~/.cache/... without it) for the next run.
QFont PlainFont(const QFont& font);

// The file of the copy of `font`'s face named `family` kept in `folder`: taken as it is
// when it is whole, else made (again) and the face's earlier copy removed. Its name
// follows the face's font files (path, size, time of change) and the copies' format, so
// a changed font gets a new copy. Empty when the face's files are not known or the copy
// cannot be kept there.
QString KeptPlainFontFile(const QFont& font, const QString& family, const QString& folder);

// Draws `text` with the copy of the painter's font, its baseline starting at `origin`.
void DrawPlainText(QPainter& painter, const QPointF& origin, const QString& text);

// The advance of `text` drawn so with `font`.
qreal PlainTextWidth(const QFont& font, const QString& text);

// One line of text in `box`, placed by `flags` (left, right or centred; top or
// vertically centred), clipped to the box.
void DrawPlainText(QPainter& painter, const QRect& box, int flags, const QString& text);

// `text` broken into lines no wider than `width` with `font`, between any characters.
QStringList WrapPlainText(const QFont& font, const QString& text, int width);

}  // namespace quor
