/*
 * Prints the data view on a fixed logical page model. beginPrinting fixes one job's widths,
 * headers, fonts, page model, summary pages and chart copy, and it must run before printPage or
 * printPages, which only read that state. Each page gets a header band, then a summary page, the
 * chart with its legend, or two blocks of table rows side by side, then the footer.
 */
#include "print/print_list_trend.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QtMath>
#include <algorithm>

#include "browser/record_stats.h"
#include "browser/table_texts.h"
#include "chart/chart_painter.h"
#include "chart/chart_state.h"
#include "chart/data_view_chart.h"
#include "chart/plain_text.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"
#include "print/chart_legend.h"

namespace quor {
namespace {

constexpr QRgb kBandColour = qRgb(230, 230, 230);
constexpr QRgb kHeaderCellColour = qRgb(212, 212, 212);
constexpr QRgb kGridColour = qRgb(128, 128, 128);
constexpr int kGridPenWidth = 2;
constexpr int kMaxTitleLength = 64;  // characters of a column title
// The chart text font: "宋体" 36 high, 18 wide, medium weight.
constexpr ChartFont kChartTextFont{18, 36};
constexpr const char* kSummaryTitle = TrNoop("PrintListTrend", "检测数据摘要");

QFont TableFont(int width, int height, QFont::Weight weight) {
  QFont font = MakeChartFont(ChartFont{width, height});
  font.setWeight(weight);
  return font;
}

// A text shaped for drawing: as glyphs of the table font when it is all ASCII (the
// numbers and times of the table: straight from the font's character map, which a long
// report draws in half the time of Qt's shaping), else as plain text (DrawPlainText).
struct ShapedText {
  QGlyphRun run;  // empty: drawn by Qt
  int width = 0;
};

// Glyph runs are used only when a raw font is given, all characters are ASCII and the font maps
// every one (glyph 0 means missing). Glyphs are then placed by their advances, with the width
// rounded up. Otherwise the run stays empty and only the width is measured, with the painter's
// current font.
ShapedText Shape(const QPainter& p, const QRawFont* raw, const QString& text) {
  ShapedText shaped;
  const bool ascii =
      std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (raw && ascii) {
    const QList<quint32> glyphs = raw->glyphIndexesForString(text);
    if (std::find(glyphs.begin(), glyphs.end(), 0u) == glyphs.end()) {
      QList<QPointF> positions;
      positions.reserve(glyphs.size());
      qreal x = 0;
      for (const QPointF& advance : raw->advancesForGlyphIndexes(glyphs)) {
        positions.append(QPointF(x, 0));
        x += advance.x();
      }
      shaped.run.setRawFont(*raw);
      shaped.run.setGlyphIndexes(glyphs);
      shaped.run.setPositions(positions);
      shaped.width = qCeil(x);
      return shaped;
    }
  }
  shaped.width = qCeil(PlainTextWidth(p.font(), text));
  return shaped;
}

// Text placed in a box as "宋体" places it: a cell `ch` high with its baseline at 6/7 of
// it, left-aligned, right-aligned or centred, vertically centred or top-aligned. Text
// wider than the box is cut at its edges unless `clip` is off. `raw` is the painter's
// font as glyphs, if at hand.
void DrawCellText(QPainter& p, const QRect& box, int flags, const QString& text, int ch,
                  const QRawFont* raw = nullptr, bool clip = true) {
  if (text.isEmpty()) return;
  const ShapedText shaped = Shape(p, raw, text);
  int x = box.left();
  // Centred or right-aligned text wider than the box starts left of it, so when clipped it is cut
  // at both edges.
  if (flags & Qt::AlignHCenter)
    x += (box.width() - shaped.width) / 2;
  else if (flags & Qt::AlignRight)
    x = box.left() + box.width() - shaped.width;
  int top = box.top();
  // Only a ch-high cell is centred: ch 32 in a 43-unit box puts the cell 5 units down, with the
  // baseline 27 units below that.
  if (flags & Qt::AlignVCenter) top += (box.height() - ch) / 2;
  const int baseline = top + ch * 6 / 7;
  auto draw = [&] {
    if (shaped.run.isEmpty())
      DrawPlainText(p, QPointF(x, baseline), text);
    else
      p.drawGlyphRun(QPointF(x, baseline), shaped.run);
  };
  // The clip is set only when the text overflows; save and restore keep the caller's clip.
  if (!clip || shaped.width <= box.width()) {
    draw();
    return;
  }
  p.save();
  p.setClipRect(box, Qt::IntersectClip);
  draw();
  p.restore();
}

// The largest font height, at most `ch`, at which `lines` stacked fit `width` × `height`.
int FittingHeight(const QStringList& lines, int width, int height, int cw, int ch) {
  // Starts at the cell height shared per line, capped at ch. Each miss shrinks h in proportion to
  // the overflow and by at least 1, so the loop ends. The font width scales with h to keep the
  // cw:ch shape.
  int h = std::min(ch, height / static_cast<int>(lines.size()));
  while (h > 1) {
    const QFont font = TableFont(cw * h / ch, h, QFont::Normal);
    qreal widest = 0;
    for (const QString& line : lines) widest = std::max(widest, PlainTextWidth(font, line));
    if (widest <= width) break;
    h = std::min(h - 1, static_cast<int>(h * width / widest));
  }
  return std::max(h, 1);
}

}  // namespace

PrintedHeader FitHeader(const QString& text, int width, int height, int cw, int ch) {
  const QFont tableFont = TableFont(cw, ch, QFont::Normal);
  // Untranslated headers always stay on one line at the table font, even when wider than the cell.
  if (!Translated() || PlainTextWidth(tableFont, text) <= width) return {{text}, tableFont, ch};
  PrintedHeader best{{text}, tableFont, FittingHeight({text}, width, height, cw, ch)};
  const qsizetype paren = text.lastIndexOf(QLatin1Char('('));
  // A '(' at index 0 cannot split the text, so the last blank is tried instead.
  const qsizetype breakAt = paren > 0 ? paren : text.lastIndexOf(QLatin1Char(' '));
  if (breakAt > 0) {
    const QStringList lines{text.left(breakAt).trimmed(), text.mid(breakAt).trimmed()};
    const int h = FittingHeight(lines, width, height, cw, ch);
    // Two lines replace one only when they allow a strictly larger height.
    if (h > best.height) best = {lines, tableFont, h};
  }
  // Width scales by cw / ch: height 21 with a 16 × 32 table font gives a 10 × 21 font.
  best.font = TableFont(cw * best.height / ch, best.height, QFont::Normal);
  return best;
}

QString ReportTitle(PrintChoice choice) {
  return QString::fromUtf8(choice == PrintChoice::Report ? Tr("PrintListTrend", "检测数据记录表")
                                                         : Tr("PrintListTrend", "检测曲线图"));
}

QString FooterText(int64_t now, const std::string& recordPath) {
  // completeBaseName drops the folder and only the last suffix; the fixed "QuorRec" extension is
  // appended whatever the file had.
  const QString name = QFileInfo(QFile::decodeName(recordPath.c_str())).completeBaseName();
  return QString::fromUtf8(Tr("PrintListTrend", "打印时间:%1  数据文件:%2.%3"))
      .arg(QString::fromStdString(FormatLocalTime(now, "%Y-%m-%d %H:%M")), name,
           QStringLiteral("QuorRec"));
}

CPrintListTrend::CPrintListTrend(const TableTexts& texts, const ChartState& chart)
    : texts_(texts), chart_(chart) {}

int CPrintListTrend::beginPrinting(const QPagedPaintDevice& device, int64_t now,
                                   const std::string& recordPath, bool chartAvailable) {
  // Without parameter rows the title line keeps the previous job's text.
  if (!texts_.paramRows().empty()) titleLine_ = QString::fromStdString(texts_.summary());
  chartAvailable_ = chartAvailable;
  footerText_ = FooterText(now, recordPath);

  const std::vector<ListColumn>& columns = texts_.columns();
  const size_t columnCount = std::min(columns.size(), static_cast<size_t>(kMaxPrintColumns));
  std::vector<int> widths;
  for (size_t i = 0; i < columnCount; ++i) widths.push_back(columns[i].width);
  printWidths_ = ColumnPrintWidths(widths);
  rowCount_ = texts_.shownCount();
  limits_ = texts_.limitLines();

  device_ = QSize(device.width(), device.height());
  // The capped column count picks the smaller table font for wide reports.
  model_ = MakePageModel(choice_, static_cast<int>(columnCount), rowCount_, device_.width(),
                         device_.height());
  headers_.clear();
  for (size_t i = 0; i < columnCount; ++i) {
    // Each header is fitted to the box that drawHeaderRow uses: the print width less cw, the row
    // height less 8.
    headers_.push_back(FitHeader(QString::fromStdString(columns[i].header).left(kMaxTitleLength),
                                 printWidths_[i] - model_.cw, model_.rowHeight - 8, model_.cw,
                                 model_.ch));
  }
  tableFont_ = TableFont(model_.cw, model_.ch, QFont::Normal);
  boldTableFont_ = TableFont(model_.cw, model_.ch, QFont::Bold);
  titleFont_ = TableFont(2 * model_.cw, 2 * model_.ch, QFont::Normal);
  footerFont_ = TableFont(model_.cw, model_.ch, QFont::Bold);

  summaryPageCount_ = 0;
  if (summary_ != SummaryChoice::None && model_.width > 0) {
    summaryPages_.Layout(texts_, recordPath, now, kContentWidth, model_.usableHeight,
                         chart_.scheme());
    summaryPageCount_ = summaryPages_.pageCount();
  }
  const bool body = summary_ != SummaryChoice::Only;
  // Footer page numbers count the summary pages; with SummaryChoice::Only the report or chart
  // pages are left out.
  pageCount_ = summaryPageCount_ + (body ? model_.pageCount : 0);

  // The chart page shows the whole query range unless it is to be printed as shown.
  pageChart_ = chart_;
  pageChart_.setListener(nullptr);
  // The chart area is the content width by the page height less 20 ch, at least 1 high.
  pageChart_.setClientSize(kContentWidth, std::max(model_.height - 20 * model_.ch, 1));
  if (!chartAsShown_) ShowWholeRange(pageChart_);
  return pageCount_;
}

QString CPrintListTrend::documentTitle() const {
  return summaryPageCount_ > 0 ? QString::fromUtf8(Tr("PrintListTrend", kSummaryTitle))
                               : bodyTitle();
}

QString CPrintListTrend::bodyTitle() const { return ReportTitle(choice_); }

QString CPrintListTrend::instrumentNumber() const {
  return QString::fromStdString(texts_.paramTexts().text[1]);  // row 1, "仪器编号"
}

// Maps the W × H logical page onto the printable area, with the logical origin 16
// character widths from the left edge and `originY` units from the top.
void CPrintListTrend::setPageWindow(QPainter& painter, int originY) const {
  // The window starts at −16 cw, so logical x 0 lies 16 character widths in, and the 2000-unit
  // content leaves 12 cw of W on the right.
  painter.setViewport(0, 0, device_.width(), device_.height());
  painter.setWindow(-16 * model_.cw, -originY, model_.width, model_.height);
}

void CPrintListTrend::printPage(QPainter& painter, int page) const {
  painter.save();
  painter.setFont(tableFont_);
  // Logical y 0 lies 5 ch below the page top; drawFooter moves the origin again, and the restore
  // below undoes that.
  setPageWindow(painter, 5 * model_.ch);
  const int cw = model_.cw, ch = model_.ch;
  const int bodyTop = 7 * ch;
  // Pages up to summaryPageCount_ are summary pages; after them the body pages count from 1 again.
  const int bodyPage = page - summaryPageCount_;
  if (bodyPage < 1) {
    drawHeader(painter, QString::fromUtf8(Tr("PrintListTrend", kSummaryTitle)));
    painter.save();
    painter.translate(0, bodyTop);
    summaryPages_.drawPage(painter, page);
    painter.restore();
  } else if (choice_ == PrintChoice::Chart) {
    drawHeader(painter, bodyTitle());
    if (chartAvailable_) {
      // The chart above its legend.
      const int legend = ChartLegendHeight(pageChart_, kContentWidth, ch);
      // H − 13 ch here is H − 8 ch on the page, where the footer area starts. The legend sits just
      // above it, with ch / 2 between it and the chart.
      const int bottom = model_.height - 13 * ch;
      const QRect body(0, bodyTop, kContentWidth, bottom - bodyTop - legend - ch / 2);
      RenderTo(painter, pageChart_, body, kChartTextFont);
      DrawChartLegend(painter, pageChart_, QRect(0, bottom - legend, kContentWidth, legend), ch);
    }
  } else {
    drawHeader(painter, bodyTitle());
    // The second block starts cw past the end of the first: with cw 16 the blocks start at 0 and
    // 1008.
    const int blockWidth = 1000 - cw / 2;
    for (int block = 0; block < kBlocksPerPage; ++block) {
      // With 54 rows per block, body page 2 starts its blocks at rows 108 and 162.
      drawBlock(painter, block * (blockWidth + cw), bodyTop, FirstRow(model_, bodyPage, block),
                model_.rowsPerBlock);
    }
  }
  drawFooter(painter, page);
  painter.restore();
}

void CPrintListTrend::drawHeader(QPainter& painter, const QString& title) const {
  const int cw = model_.cw, ch = model_.ch;
  painter.setPen(Qt::black);
  painter.setFont(titleFont_);
  DrawCellText(painter, QRect(0, ch, kContentWidth, 7 * ch), Qt::AlignHCenter, title, 2 * ch);
  painter.setFont(tableFont_);

  // The grey band runs from 4.25 ch to 6.75 ch, just above the body at 7 ch.
  const int bandTop = 4 * ch + ch / 4;
  const int bandBottom = 7 * ch - ch / 4;
  painter.fillRect(QRect(0, bandTop, kContentWidth, bandBottom - bandTop), QColor(kBandColour));
  DrawCellText(painter, QRect(cw / 2, bandTop, kContentWidth - cw / 2, 3 * ch - 8),
               Qt::AlignVCenter, titleLine_, ch);
}

void CPrintListTrend::drawBlock(QPainter& painter, int x0, int y0, int firstRow,
                                int rowLimit) const {
  const int cw = model_.cw, ch = model_.ch, rowHeight = model_.rowHeight;
  // Rows left from firstRow, clamped to 0..rowLimit; a block past the last row still draws its
  // header row and grid.
  const int drawn = std::clamp(rowCount_ - firstRow, 0, rowLimit);
  int right = x0;
  for (int w : printWidths_) right += w;

  const QRawFont raw = QRawFont::fromFont(tableFont_);
  const QRawFont boldRaw = QRawFont::fromFont(boldTableFont_);
  // A cell's text lies cw / 2 in from its sides and 4 units in from its top and bottom;
  // a value beyond its channel's limit is bold.
  auto drawRow = [&](int y, int row, auto cellText) {
    int x = x0;
    for (size_t col = 0; col < printWidths_.size(); ++col) {
      const QRect box(x + cw / 2, y + 4, printWidths_[col] - cw, rowHeight - 8);
      // The bold font is set for that cell only, and the matching raw font is passed so that the
      // glyph path draws bold glyphs too.
      const bool bold = BeyondLimit(texts_, limits_, row, static_cast<int>(col));
      if (bold) painter.setFont(boldTableFont_);
      DrawCellText(painter, box, Qt::AlignVCenter, cellText(static_cast<int>(col)), ch,
                   bold ? &boldRaw : &raw);
      if (bold) painter.setFont(tableFont_);
      x += printWidths_[col];
    }
  };
  int x = x0;
  for (int w : printWidths_) {
    // Fills go first and the grid last, so the lines lie on top of the grey cells.
    painter.fillRect(QRect(x, y0, w, rowHeight), QColor(kHeaderCellColour));
    x += w;
  }
  painter.setPen(Qt::black);
  drawHeaderRow(painter, x0, y0);
  for (int k = 0; k < drawn; ++k) {
    const int row = firstRow + k;
    drawRow(y0 + (k + 1) * rowHeight, row,
            [&](int col) { return QString::fromStdString(texts_.cellText(row, col)); });
  }

  painter.setPen(QPen(QColor(kGridColour), kGridPenWidth));
  const int bottom = y0 + (drawn + 1) * rowHeight;
  // Horizontal lines every rowHeight from y0 to bottom inclusive: drawn + 2 lines.
  for (int y = y0; y <= bottom; y += rowHeight) painter.drawLine(x0, y, right, y);
  x = x0;
  painter.drawLine(x, y0, x, bottom);
  for (int w : printWidths_) {
    x += w;
    painter.drawLine(x, y0, x, bottom);
  }
}

// The headers in their cells, placed as the rows' texts are, a header of two lines
// centred as one.
void CPrintListTrend::drawHeaderRow(QPainter& painter, int x0, int y0) const {
  const int cw = model_.cw, rowHeight = model_.rowHeight;
  const QRawFont raw = QRawFont::fromFont(tableFont_);
  int x = x0;
  for (size_t col = 0; col < printWidths_.size(); ++col) {
    const QRect box(x + cw / 2, y0 + 4, printWidths_[col] - cw, rowHeight - 8);
    const PrintedHeader& header = headers_[col];
    // Only a header kept at the table font height uses the raw glyphs; a smaller fitted font is
    // shaped by Qt.
    const bool tableFont = header.height == model_.ch;
    painter.setFont(header.font);
    if (header.lines.size() == 1) {
      DrawCellText(painter, box, Qt::AlignVCenter, header.lines[0], header.height,
                   tableFont ? &raw : nullptr);
    } else {
      // Two lines are centred together as one block 2 × height high, each top-aligned in its own
      // line box.
      const int top = box.top() + (box.height() - 2 * header.height) / 2;
      for (int i = 0; i < 2; ++i) {
        DrawCellText(painter,
                     QRect(box.left(), top + i * header.height, box.width(), header.height),
                     Qt::AlignTop, header.lines[i], header.height);
      }
    }
    x += printWidths_[col];
  }
  // Fitted headers may leave a smaller font set, so the table font is restored for the rows.
  painter.setFont(tableFont_);
}

void CPrintListTrend::drawFooter(QPainter& painter, int page) const {
  const int ch = model_.ch;
  // The footer rectangle 0..2000 × 0..8 ch covers the last 8 ch units of the page.
  setPageWindow(painter, model_.height - 8 * ch);
  QRect box(0, ch, kContentWidth, 8 * ch);
  // The rule lies ch into the footer area, 7 ch above the page bottom; a width-0 pen is cosmetic.
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(box.left(), box.top(), box.right(), box.top());
  painter.setFont(footerFont_);
  box.translate(0, ch / 2);
  DrawCellText(painter, box, Qt::AlignLeft, footerText_, ch);
  const QString pageText =
      QString::fromUtf8(Tr("PrintListTrend", "第 %1 页共 %2 页")).arg(page).arg(pageCount_);
  // The page number is never clipped, and it counts summary pages.
  DrawCellText(painter, box, Qt::AlignRight, pageText, ch, nullptr, false);
}

bool CPrintListTrend::printPages(QPagedPaintDevice& device, int first, int last) const {
  QPainter painter;
  // A device that cannot be begun gets nothing drawn.
  if (!painter.begin(&device)) return false;
  for (int page = first; page <= last; ++page) {
    // newPage comes only between pages, so no blank page trails the job.
    if (page > first) device.newPage();
    printPage(painter, page);
  }
  // A failure while finishing the output also returns false.
  return painter.end();
}

}  // namespace quor
