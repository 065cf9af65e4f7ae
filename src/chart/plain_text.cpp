#include "chart/plain_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "gui/font_files.h"
#include "model/platform.h"

namespace quor {
namespace {

constexpr char32_t kRadicalsFirst = 0x2E80;  // CJK Radicals Supplement ..
constexpr char32_t kRadicalsLast = 0x2FDF;   // .. Kangxi Radicals

// The format of the copies: a change to the bytes WriteFontData makes changes it, so that
// no copy kept in the cache by an older program is taken.
constexpr int kCopyFormat = 1;

// The tables a copy needs to draw outlines and advances; shaping tables stay out.
constexpr std::array kTables = {"CFF ", "OS/2", "glyf", "head", "hhea", "hmtx", "loca", "maxp",
                                "post", "vhea", "vmtx", "cvt ", "fpgm", "prep", "gasp"};

void Put16(QByteArray& out, quint16 v) {
  const quint16 be = qToBigEndian(v);
  out.append(reinterpret_cast<const char*>(&be), 2);
}
void Put32(QByteArray& out, quint32 v) {
  const quint32 be = qToBigEndian(v);
  out.append(reinterpret_cast<const char*>(&be), 4);
}

// A character map of one format 12 subtable (Unicode, full repertoire) with every
// BMP character of `raw` but the radicals.
QByteArray CharacterMap(const QRawFont& raw) {
  QString all;
  std::vector<char16_t> codes;
  for (char32_t c = 1; c < 0x10000; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || (c >= kRadicalsFirst && c <= kRadicalsLast)) continue;
    all.append(QChar(static_cast<char16_t>(c)));
    codes.push_back(static_cast<char16_t>(c));
  }
  const QList<quint32> glyphs = raw.glyphIndexesForString(all);
  // Groups of consecutive characters on consecutive glyphs.
  std::vector<std::array<quint32, 3>> groups;
  for (size_t i = 0; i < codes.size() && i < static_cast<size_t>(glyphs.size()); ++i) {
    const quint32 c = codes[i], g = glyphs[static_cast<qsizetype>(i)];
    if (g == 0) continue;
    if (!groups.empty() && groups.back()[1] + 1 == c &&
        groups.back()[2] + (c - groups.back()[0]) == g) {
      groups.back()[1] = c;
    } else {
      groups.push_back({c, c, g});
    }
  }
  QByteArray out;
  Put16(out, 0);  // version
  Put16(out, 1);  // one subtable
  // Platform Unicode: FreeType makes up a character map of its own from the glyph
  // names for a CFF font without a Unicode one of platform 0 or Windows BMP.
  Put16(out, 0);   // Unicode
  Put16(out, 4);   // full repertoire
  Put32(out, 12);  // its offset
  Put16(out, 12);  // format
  Put16(out, 0);
  Put32(out, static_cast<quint32>(16 + 12 * groups.size()));
  Put32(out, 0);  // language
  Put32(out, static_cast<quint32>(groups.size()));
  for (const auto& group : groups) {
    for (quint32 v : group) Put32(out, v);
  }
  return out;
}

// A name table naming the copy `family`, its style `style`.
QByteArray NameTable(const QString& family, const QString& style) {
  const QString postScript = QString(family).remove(' ') + '-' + style;
  const std::array<std::pair<quint16, QString>, 4> names = {
      {{1, family}, {2, style}, {4, family + ' ' + style}, {6, postScript}}};
  QByteArray out, strings;
  Put16(out, 0);
  Put16(out, static_cast<quint16>(names.size()));
  Put16(out, static_cast<quint16>(6 + 12 * names.size()));
  for (const auto& [id, text] : names) {
    const qsizetype offset = strings.size();
    for (QChar c : text) Put16(strings, c.unicode());
    Put16(out, 3);       // Windows
    Put16(out, 1);       // Unicode BMP
    Put16(out, 0x0409);  // English
    Put16(out, id);
    Put16(out, static_cast<quint16>(strings.size() - offset));
    Put16(out, static_cast<quint16>(offset));
  }
  return out + strings;
}

// The sum of the table's big-endian 32-bit words, its last one padded with zeros.
quint32 Checksum(QByteArrayView table) {
  quint32 sum = 0;
  const qsizetype whole = table.size() / 4 * 4;
  for (qsizetype i = 0; i < whole; i += 4) sum += qFromBigEndian<quint32>(table.constData() + i);
  if (whole < table.size()) {
    char last[4] = {};
    std::copy(table.constData() + whole, table.constData() + table.size(), last);
    sum += qFromBigEndian<quint32>(last);
  }
  return sum;
}

// The style a copy of `raw`'s face is named with.
QString StyleOf(const QRawFont& raw) {
  return raw.styleName().isEmpty() ? QStringLiteral("Regular") : raw.styleName();
}

// Writes the font file of `font`'s face with the character map above, named `family`,
// to `file`, table by table (a CJK face runs to megabytes); false when the face gives
// no tables (a font Qt does not read as an sfnt) or a write fails.
bool WriteFontData(const QFont& font, const QString& family, QIODevice& file) {
  const QRawFont raw = QRawFont::fromFont(font);
  std::vector<std::pair<QByteArray, QByteArray>> tables;
  for (const char* tag : kTables) {
    const QByteArray table = raw.fontTable(tag);
    if (!table.isEmpty()) tables.emplace_back(tag, table);
  }
  if (tables.empty() || raw.fontTable("cmap").isEmpty()) return false;
  tables.emplace_back("cmap", CharacterMap(raw));
  tables.emplace_back("name", NameTable(family, StyleOf(raw)));
  std::sort(tables.begin(), tables.end());
  const bool cff =
      std::any_of(tables.begin(), tables.end(), [](const auto& t) { return t.first == "CFF "; });
  const quint16 count = static_cast<quint16>(tables.size());
  quint16 power = 1, log = 0;
  while (power * 2 <= count) power *= 2, ++log;
  QByteArray directory;
  Put32(directory, cff ? 0x4F54544F : 0x00010000);  // "OTTO" or TrueType
  Put16(directory, count);
  Put16(directory, static_cast<quint16>(power * 16));
  Put16(directory, log);
  Put16(directory, static_cast<quint16>(count * 16 - power * 16));
  quint32 offset = 12 + 16 * count;
  for (const auto& [tag, table] : tables) {
    directory.append(tag);
    Put32(directory, Checksum(table));
    Put32(directory, offset);
    Put32(directory, static_cast<quint32>(table.size()));
    offset += static_cast<quint32>((table.size() + 3) / 4 * 4);
  }
  if (file.write(directory) != directory.size()) return false;
  for (const auto& [tag, table] : tables) {
    const QByteArray padding((4 - table.size() % 4) % 4, '\0');
    if (file.write(table) != table.size() || file.write(padding) != padding.size()) return false;
  }
  return true;
}

// Writes the copy of `font`'s face named `family` to the file at `path`.
bool WriteFontFile(const QFont& font, const QString& family, const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && WriteFontData(font, family, file) && file.flush();
}

// Whether `data` is a whole font file as WriteFontData writes one with `nameTable`: its
// tables lie within it, one after another to its end, each with the checksum its entry
// gives, and its name table is `nameTable`. A file cut short, damaged or of another
// font is not.
bool IsWholeCopy(QByteArrayView data, const QByteArray& nameTable) {
  if (data.size() < 12) return false;
  const auto at16 = [&](qsizetype i) { return qFromBigEndian<quint16>(data.data() + i); };
  const auto at32 = [&](qsizetype i) { return qFromBigEndian<quint32>(data.data() + i); };
  const quint32 version = at32(0);
  const qsizetype count = at16(4);
  if ((version != 0x4F54544F && version != 0x00010000) || data.size() < 12 + 16 * count)
    return false;
  qsizetype end = 12 + 16 * count;
  bool named = false;
  for (qsizetype entry = 12; entry < 12 + 16 * count; entry += 16) {
    const qsizetype offset = at32(entry + 8), length = at32(entry + 12);
    if (offset != end || length > data.size() - offset) return false;
    const QByteArrayView table = data.sliced(offset, length);
    if (Checksum(table) != at32(entry + 4)) return false;
    if (data.sliced(entry, 4) == QByteArrayView("name")) {
      if (table != nameTable) return false;
      named = true;
    }
    end = offset + (length + 3) / 4 * 4;
  }
  return named && end == data.size();
}

// The first 16 hexadecimal digits of the SHA-1 of `text`.
QString ShortHash(const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

}  // namespace

QString KeptPlainFontFile(const QFont& font, const QString& family, const QString& folder) {
  const QRawFont raw = QRawFont::fromFont(font);
  const std::vector<FontFile> files = FontFilesOf(raw.familyName(), raw.styleName());
  if (files.empty()) return {};
  // The copies of one face under one name share the name's first half; the second
  // half changes with the face's files and the copies' format.
  const QString copy = raw.familyName() + '/' + raw.styleName() + '/' + family;
  QString key = copy + '/' + QString::number(kCopyFormat);
  for (const FontFile& file : files) {
    const QFileInfo info(file.path);
    key += '\n' + file.path + '/' + QString::number(file.index) + '/' +
           QString::number(info.size()) + '/' +
           QString::number(info.lastModified().toMSecsSinceEpoch());
  }
  const QString group = ShortHash(copy);
  const QString name = group + '-' + ShortHash(key) + QStringLiteral(".otf");
  const QString path = folder + '/' + name;
  // Read where it lies: kept copies are only ever replaced by a rename, never cut short
  // in place, so the mapping stays whole while it is read.
  QFile kept(path);
  const uchar* data = kept.open(QIODevice::ReadOnly) ? kept.map(0, kept.size()) : nullptr;
  if (data != nullptr &&
      IsWholeCopy(QByteArrayView(data, kept.size()), NameTable(family, StyleOf(raw)))) {
    return path;
  }
  kept.close();
  // Made again: a new file in place of a missing or damaged one, whole or not at all.
  if (!QDir().mkpath(folder)) return {};
  const FileResult written =
      ReplaceFile(QFile::encodeName(path).toStdString(), [&](const std::string& temporary) {
        return WriteFontFile(font, family, QFile::decodeName(temporary.c_str()))
                   ? FileResult::Success()
                   : FileResult::Failure();
      });
  if (!written) return {};
  // The face's copy made from its files as they were before.
  const QDir dir(folder);
  for (const QString& old : dir.entryList({group + QStringLiteral("-*.otf")}, QDir::Files)) {
    if (old != name) QFile::remove(dir.filePath(old));
  }
  return path;
}

QFont PlainFont(const QFont& font) {
  // Each copy is a font file of its own family, which Qt embeds in a PDF as it does any
  // font of a file (text of fonts from memory it draws as outlines). The copies are kept
  // in the user's cache folder; where none can be kept, they are made for this run.
  static QHash<QString, QString> families;  // per face: the copy's family, empty for none
  static QHash<QString, QString> faces;     // per family, weight and style: the face
  const QString request = font.family() + '/' + QString::number(font.weight()) + '/' +
                          QString::number(static_cast<int>(font.style()));
  if (!faces.contains(request)) {
    const QRawFont raw = QRawFont::fromFont(font);
    faces.insert(request, raw.familyName() + '/' + raw.styleName());
  }
  const QString& face = faces[request];
  if (!families.contains(face)) {
    const QString family = QStringLiteral("Quor Plain %1").arg(families.size());
    QString path =
        KeptPlainFontFile(font, family,
                          QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                              QStringLiteral("/Pellam/Quor_CHN/fonts"));
    if (path.isEmpty()) {
      static QTemporaryDir folder;
      path = folder.filePath(QString::number(families.size()) + ".otf");
      if (!folder.isValid() || !WriteFontFile(font, family, path)) path.clear();
    }
    const int id = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    families.insert(face, names.isEmpty() ? QString() : names.front());
  }
  QFont plain = font;
  const QString& family = families[face];
  if (!family.isEmpty()) plain.setFamilies({family, font.family()});
  return plain;
}

void DrawPlainText(QPainter& painter, const QPointF& origin, const QString& text) {
  if (text.isEmpty()) return;
  const QFont font = painter.font();
  painter.setFont(PlainFont(font));
  painter.drawText(origin, text);
  painter.setFont(font);
}

qreal PlainTextWidth(const QFont& font, const QString& text) {
  return QFontMetricsF(PlainFont(font)).horizontalAdvance(text);
}

void DrawPlainText(QPainter& painter, const QRect& box, int flags, const QString& text) {
  if (text.isEmpty()) return;
  const qreal width = PlainTextWidth(painter.font(), text);
  const QFontMetricsF metrics(painter.font());
  qreal x = box.left();
  if (flags & Qt::AlignHCenter)
    x += (box.width() - width) / 2;
  else if (flags & Qt::AlignRight)
    x = box.left() + box.width() - width;
  qreal top = box.top();
  if (flags & Qt::AlignVCenter) top += (box.height() - metrics.height()) / 2;
  const QPointF origin(x, top + metrics.ascent());
  if (width <= box.width()) {
    DrawPlainText(painter, origin, text);
    return;
  }
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  DrawPlainText(painter, origin, text);
  painter.restore();
}

QStringList WrapPlainText(const QFont& font, const QString& text, int width) {
  QStringList lines;
  QString line;
  for (const QChar c : text) {
    if (!line.isEmpty() && PlainTextWidth(font, line + c) > width) {
      lines.append(line);
      line.clear();
    }
    line += c;
  }
  if (!line.isEmpty() || lines.isEmpty()) lines.append(line);
  return lines;
}

}  // namespace quor
