// The summary printed in front of the report or the chart page: the logger and its
// recording parameters, the first and last record, the statistics of every channel,
// the excursions (the first 20, then their count), the verdict, the chart of the whole
// recording with its limit lines and legend, the record file's SHA-256, the print time
// and lines to sign. Laid out on the body of the pages of the page model, on as many
// pages as the lists need.
#pragma once

#include <QPainter>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/table_texts.h"
#include "chart/chart_state.h"

namespace quor {

// The excursions the summary lists; a count of the others follows.
inline constexpr int kSummaryExcursions = 20;

class SummaryPages {
 public:
  // Makes the chart, so a QGuiApplication must exist.
  SummaryPages() = default;

  // Lays out the summary of every record of the table `texts` shows, from the record
  // file `recordPath`, printed at `now`, on bodies `width` × `height` logical units; its
  // chart in the colours of `scheme`.
  void Layout(const TableTexts& texts, const std::string& recordPath, int64_t now, int width,
              int height, ChartScheme scheme);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Draws page `page` (from 1) with its top left at the painter's origin.
  void drawPage(QPainter& painter, int page) const;

  // Every text the pages draw, in order, for checking a PDF's text.
  std::vector<QString> texts() const;

 private:
  enum class Kind { Line, Row, Chart, Legend };
  struct Item {
    Kind kind = Kind::Line;
    std::vector<QString> cells;  // Line: its lines
    std::vector<int> edges;      // Row: left edges of the cells and the right end
    bool grid = false;           // Row: a table row with lines
    bool shaded = false;         // Row: a header row
    bool bold = false;
    int height = 0;
    int y = 0;  // top on its page
  };

  void addLine(const QString& text, bool bold = false);
  void addLines(const QString& text, bool bold);  // broken into lines of the width
  void addRow(std::vector<QString> cells, std::vector<int> edges, bool grid, bool shaded);
  void addTable(const std::vector<std::vector<std::string>>& rows, int firstWidth);
  void paginate(int height);
  void drawItem(QPainter& painter, const Item& item) const;

  ChartState chart_;
  TableTexts whole_;
  int width_ = 0;
  std::vector<Item> items_;
  std::vector<std::vector<Item>> pages_;
};

}  // namespace quor
