// CDataView: the form, the panes, the legend checks, zoom, double clicks both ways,
// export through the save dialog, and the chart on the clipboard.
#include <gtest/gtest.h>

#include <QBrush>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "browser/record_stats.h"
#include "browser/tz_guard.h"
#include "sim/record_generator.h"
#include "ui/chart/trend_wave.h"
#include "ui/data_view/data_list_model.h"
#include "ui/data_view/data_view.h"
#include "ui/data_view/legend.h"
#include "ui/data_view/stats_pane.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor {
namespace {

// 2021-06-10 00:00:00 in Asia/Shanghai.
constexpr uint32_t kStart = 1623254400;
// Records are ten minutes apart, so a day holds 86400 / 600 = 144 of them, and the fixture's
// default of 432 records spans three whole days.
constexpr int kInterval = 600;

// Answers the save dialog with a script and records the dialog and the messages.
class ScriptedUi : public DataViewUi {
 public:
  // This is what runSaveDialog hands back to the view. An empty optional plays a cancelled dialog,
  // and a path plays the user's choice, returned untouched so the view must do any trimming
  // itself.
  std::optional<QString> answer;
  // Counts every runSaveDialog call, so a test can show that a command never reached the dialog.
  int dialogs = 0;
  // The first selected file at the moment the dialog arrives, which is the name the view proposes.
  QString proposed;
  QStringList filters;
  QString defaultSuffix;
  bool confirmsOverwrite = false;
  // The default suffix read back after the last filter is announced, showing whether the view's
  // own filterSelected handler switches the suffix to match the filter.
  QString suffixAfterTextFilter;
  // ShowWarning appends to warnings and reasons together, so entry i of both lists belongs to the
  // same warning.
  QStringList infos, warnings, reasons;

  // Takes a snapshot of the dialog as the view prepared it and never executes it, so tests run
  // without a modal window.
  std::optional<QString> runSaveDialog(QFileDialog& dialog) override {
    ++dialogs;
    proposed = dialog.selectedFiles().value(0);
    filters = dialog.nameFilters();
    defaultSuffix = dialog.defaultSuffix();
    // Overwrite confirmation counts only for a save dialog whose DontConfirmOverwrite option is
    // cleared.
    confirmsOverwrite = dialog.acceptMode() == QFileDialog::AcceptSave &&
                        !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    // Emitting the signal runs whatever the view connected to it, as if the user had picked the
    // last filter. QList::value gives an empty QString rather than reading out of range when there
    // are no filters.
    emit dialog.filterSelected(filters.value(filters.size() - 1));  // the text file's
    suffixAfterTextFilter = dialog.defaultSuffix();
    return answer;
  }
  void ShowInfo(QWidget*, const QString& text) override { infos << text; }
  void ShowWarning(QWidget*, const QString& text, const QString& reason) override {
    warnings << text;
    reasons << reason;
  }
};

// Builds a table the way a loaded file would: it generates raw records for the type at the
// fixture's start and interval, then decodes them into a fresh table that the view receives as a
// shared pointer.
std::shared_ptr<const SampleTable> GeneratedTable(DeviceType type, int records) {
  GeneratorOptions options;
  options.type = type;
  options.records = records;
  options.startTime = kStart;
  options.intervalSeconds = kInterval;
  auto table = std::make_shared<SampleTable>();
  DecodeRecords(type, GenerateRecordSet(options), *table);
  return table;
}

class DataView : public testing::Test {
 protected:
  // tz_ is declared before view_, so the zone is in force for the view's whole life and is
  // restored only after the view is destroyed.
  DataView() : tz_("Asia/Shanghai") {
    // The clock lambda reads now_ through this on every call, so a test can move "now" between
    // queries by assigning now_.
    view_ = std::make_unique<CDataView>(
        ui_, DataViewOptions{Arrangement::Stacked, folder_.path(), [this] { return now_; }});
    // A fixed size gives LayoutPanes a known rectangle when the pane test rebuilds the expected
    // geometry.
    view_->resize(1000, 600);
  }

  // Shows a generated table of three days of records, ten minutes apart.
  void Show(DeviceType type = 1, int records = 432) {
    // The file's base name matters: the export test expects the proposal built from it, with the
    // original extension replaced by xlsx.
    view_->ShowRecordTable(GeneratedTable(type, records), "/data/log 1.QuorRec");
  }

  int Rows() const { return view_->dataList()->model()->rowCount(); }
  // Reads the display text of one cell straight from the data list's model, whatever sorting or
  // delegates the view applies.
  QString Cell(int row, int column) const {
    const QAbstractItemModel* model = view_->dataList()->model();
    return model->data(model->index(row, column)).toString();
  }
  const CDataView::Form& form() const { return view_->form(); }

  test::TzGuard tz_;
  QTemporaryDir folder_;
  // Index 431 is the last of 432 records, so by default "now" equals the newest record's time.
  int64_t now_ = kStart + 431 * kInterval;  // the last record's time
  // Declared before view_, so it is built before the view and outlives it.
  ScriptedUi ui_;
  std::unique_ptr<CDataView> view_;
};

TEST_F(DataView, BeforeAnyTableTheFormWaitsAndTheCommandsDoNothing) {
  EXPECT_FALSE(view_->hasRecordSet());
  EXPECT_FALSE(form().query->isEnabled());
  EXPECT_FALSE(form().xZoom->isEnabled());
  EXPECT_FALSE(form().markers->isEnabled());
  EXPECT_TRUE(form().all->isChecked());
  EXPECT_TRUE(form().stacked->isChecked());
  EXPECT_FALSE(form().legend->check(0)->isVisibleTo(view_.get()));
  // The pickers already hold days before any table is shown; the later date test overwrites them
  // to show that loading a table replaces them.
  EXPECT_EQ(form().fromDate->date(), QDate(2021, 6, 11));
  EXPECT_EQ(form().toDate->date(), QDate(2021, 6, 12));
  EXPECT_EQ(form().xZoom->currentText(), "不变(1x)");
  EXPECT_EQ(form().yZoom->count(), 8);  // seven fixed ranges and "适合数据"
  // With no table, export and copy return before opening the dialog, which leaves dialogs at zero.
  view_->onExport();
  view_->onCopyChart();
  EXPECT_EQ(ui_.dialogs, 0);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(DataView, ShowingATableFillsListsLegendAndWindowText) {
  QSignalSpy texts(view_.get(), &CDataView::windowTextChanged);
  Show(1);
  EXPECT_TRUE(view_->hasRecordSet());
  ASSERT_EQ(Rows(), 432);
  const QAbstractItemModel* model = view_->dataList()->model();
  const QStringList headers = {"记录", "时间", "温度(℃)", "湿度(%RH)", "露点(℃)"};
  // The list columns take fixed widths in this order, independent of their text.
  const int widths[] = {50, 145, 75, 75, 75};
  ASSERT_EQ(model->columnCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(model->headerData(i, Qt::Horizontal).toString(), headers[i]);
    EXPECT_EQ(view_->dataList()->columnWidth(i), widths[i]);
  }
  EXPECT_EQ(Cell(0, 0), "1");
  // Times show a two-digit year and local time in the zone set by tz_.
  EXPECT_EQ(Cell(0, 1), "21-06-10 00:00:00");
  EXPECT_EQ(Cell(431, 0), "432");

  CMyListCtrl* params = view_->paramList();
  EXPECT_EQ(params->model()->headerData(0, Qt::Horizontal).toString(), "记录的参数");
  EXPECT_EQ(params->model()->headerData(1, Qt::Horizontal).toString(), "内容");
  // The parameter list mirrors the model's parameter rows one for one, in the same order as
  // loaded.
  EXPECT_EQ(params->rowCount(), static_cast<int>(view_->model().texts().paramRows().size()));
  EXPECT_EQ(params->text(0, 0).toStdString(), view_->model().texts().paramRows()[0].first);

  EXPECT_EQ(form().legend->rows().size(), 7u);
  // The legend's height is computed from its row count and the panel pitch, so seven rows give a
  // fixed height.
  EXPECT_EQ(form().legend->height(), LegendHeight(7, LegendPanel::kPitch));
  // Type 1 has three plotted channels, so only the first three of the legend's checks are visible
  // and checks 3 to 7 stay hidden.
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(form().legend->check(k)->isVisibleTo(view_.get()), k < 3) << k;
  EXPECT_EQ(form().legend->check(1)->accessibleName(), "湿度");

  const QString summary = QString::fromStdString(view_->model().texts().summary());
  EXPECT_TRUE(summary.endsWith("总记录数:432  查询条件:所有 记录数:432")) << summary.toStdString();
  EXPECT_EQ(view_->windowText(), summary);
  // One table shown emits exactly one windowTextChanged, carrying the same summary text.
  ASSERT_EQ(texts.count(), 1);
  EXPECT_EQ(texts.at(0).at(0).toString(), summary);
  EXPECT_TRUE(form().query->isEnabled());
  EXPECT_TRUE(form().xZoom->isEnabled());
  EXPECT_EQ(view_->model().chart().pointCount(), 432);

  // A table of another type changes columns, legend and check boxes.
  Show(8, 50);
  // Type 8 adds a sixth column, and its legend then shows four checks.
  EXPECT_EQ(model->columnCount(), 6);
  EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), "CO2(PPM)");
  EXPECT_EQ(form().legend->rows().size(), 9u);
  EXPECT_TRUE(form().legend->check(3)->isVisibleTo(view_.get()));
  EXPECT_FALSE(form().legend->check(4)->isVisibleTo(view_.get()));
}

TEST_F(DataView, QueriesThroughTheForm) {
  Show(1);
  // Days: one day back from now, bounds inclusive: 144 intervals + 1 records.
  form().days->setChecked(true);
  EXPECT_TRUE(form().dayCount->isEnabled());
  EXPECT_FALSE(form().fromDate->isEnabled());
  // Worked example: now_ is the last record, and one day back reaches now_ - 86400. Bounds are
  // inclusive, so 144 intervals hold 145 records, renumbered from 1.
  form().dayCount->setValue(1);
  QTest::mouseClick(form().query, Qt::LeftButton);
  EXPECT_EQ(Rows(), 145);
  EXPECT_EQ(Cell(0, 0), "1");
  // The first row lies exactly 86400 seconds, one day, before the last record.
  EXPECT_EQ(Cell(0, 1), "21-06-11 23:50:00");
  EXPECT_EQ(form().fromDate->date(), QDate(2021, 6, 11));
  EXPECT_EQ(form().toDate->date(), QDate(2021, 6, 12));
  EXPECT_TRUE(view_->windowText().endsWith("查询条件:当前日期[2021-06-12],向前1天 记录数:145"))
      << view_->windowText().toStdString();
  EXPECT_EQ(view_->model().chart().pointCount(), 145);

  // Dates: the same day in both pickers selects that whole local day.
  form().dates->setChecked(true);
  EXPECT_TRUE(form().fromDate->isEnabled());
  EXPECT_FALSE(form().dayCount->isEnabled());
  form().fromDate->setDate(QDate(2021, 6, 11));
  form().toDate->setDate(QDate(2021, 6, 11));
  view_->RunQuery();
  // A whole local day holds 144 records, from midnight to the last ten-minute slot before the next
  // midnight.
  EXPECT_EQ(Rows(), 144);
  EXPECT_EQ(Cell(0, 1), "21-06-11 00:00:00");
  EXPECT_EQ(Cell(143, 1), "21-06-11 23:50:00");
  EXPECT_TRUE(view_->windowText().contains("日期从[2021-06-11]-[2021-06-11]"));

  // Months: the pickers follow the range.
  form().months->setChecked(true);
  // One month back reaches past the first record, so all 432 rows return and the "from" picker
  // moves back one month.
  view_->RunQuery();
  EXPECT_EQ(Rows(), 432);
  EXPECT_EQ(form().fromDate->date(), QDate(2021, 5, 12));
  EXPECT_TRUE(view_->windowText().contains("当前日期[2021-06-12],向前1月"));

  // A range before the records shows nothing and disables the zoom.
  now_ = kStart - 7 * 86400;
  form().days->setChecked(true);
  view_->RunQuery();
  EXPECT_EQ(Rows(), 0);
  // With no rows, zoom and markers are disabled, while the query button stays enabled so another
  // range can still be tried.
  EXPECT_FALSE(form().xZoom->isEnabled());
  EXPECT_FALSE(form().markers->isEnabled());
  EXPECT_TRUE(form().query->isEnabled());

  // "所有" again.
  form().all->setChecked(true);
  view_->RunQuery();
  EXPECT_EQ(Rows(), 432);
  EXPECT_TRUE(view_->windowText().endsWith("查询条件:所有 记录数:432"));
}

// A table loaded puts the days of its first and last records into "从" and "至".
TEST_F(DataView, DatePickersTakeTheDaysOfTheRecords) {
  // Dates from another year make it visible that loading a table overwrites both pickers.
  form().fromDate->setDate(QDate(2020, 1, 1));
  form().toDate->setDate(QDate(2020, 1, 2));
  Show(1);  // 2021-06-10 00:00 to 2021-06-12 23:50
  EXPECT_EQ(form().fromDate->date(), QDate(2021, 6, 10));
  EXPECT_EQ(form().toDate->date(), QDate(2021, 6, 12));
  form().dates->setChecked(true);
  view_->RunQuery();
  EXPECT_EQ(Rows(), 432);

  // A table without records leaves them as they are.
  view_->ShowRecordTable(GeneratedTable(1, 0), "/data/empty.QuorRec");
  EXPECT_EQ(form().fromDate->date(), QDate(2021, 6, 10));
  EXPECT_EQ(form().toDate->date(), QDate(2021, 6, 12));
}

TEST_F(DataView, SpinBoxesKeepTheirRanges) {
  EXPECT_EQ(form().dayCount->minimum(), 1);
  EXPECT_EQ(form().dayCount->maximum(), 300);
  EXPECT_EQ(form().monthCount->maximum(), 30);
  EXPECT_EQ(form().dayCount->singleStep(), 1);
}

TEST_F(DataView, ArrangementAndShowChecksPlaceThePanes) {
  Show(1);
  QSignalSpy arrangement(view_.get(), &CDataView::arrangementChanged);
  // Rebuilds the expected rectangles from the same layout function, fed the view's current rect
  // and placeholder, instead of hard-coding pixels.
  auto expected = [this](bool lists, bool chart, Arrangement a) {
    return LayoutPanes(view_->rect(), view_->placeholder(), lists, chart, a);
  };
  EXPECT_EQ(view_->chart()->geometry(), expected(true, true, Arrangement::Stacked).chart);
  EXPECT_EQ(view_->dataList()->geometry(), expected(true, true, Arrangement::Stacked).dataList);

  // Switching the arrangement emits one arrangementChanged carrying the new value. Side by side,
  // the chart is overlaid rather than stacked.
  form().sideBySide->click();
  EXPECT_EQ(view_->arrangement(), Arrangement::SideBySide);
  ASSERT_EQ(arrangement.count(), 1);
  EXPECT_EQ(arrangement.at(0).at(0).value<Arrangement>(), Arrangement::SideBySide);
  EXPECT_EQ(view_->chart()->geometry(), expected(true, true, Arrangement::SideBySide).chart);
  EXPECT_EQ(view_->paramList()->geometry(),
            expected(true, true, Arrangement::SideBySide).paramList);
  EXPECT_FALSE(view_->model().chart().stacked());

  // Hiding the lists leaves the chart alone, which turns it stacked and changes the Y division
  // count the test checks next.
  form().showLists->click();
  EXPECT_FALSE(view_->dataList()->isVisibleTo(view_.get()));
  EXPECT_EQ(view_->chart()->geometry(), expected(false, true, Arrangement::SideBySide).chart);
  EXPECT_TRUE(view_->model().chart().stacked());
  // The Y axes use 5 divisions without the lists.
  const ChartFeed& feed = view_->model().texts().chart();
  EXPECT_FLOAT_EQ(view_->model().chart().series(0).step,
                  SeriesStep(feed.axisLow[0], feed.axisHigh[0], 5));

  // With neither shown nothing moves: the chart stays where it was.
  const QRect chartRect = view_->chart()->geometry();
  // Unchecking the chart while the lists are hidden would leave no pane. The chart stays visible
  // at its old rect.
  form().showChart->click();
  EXPECT_EQ(view_->chart()->geometry(), chartRect);
  EXPECT_TRUE(view_->chart()->isVisibleTo(view_.get()));

  // Turning the lists back on now hides the chart, leaving the lists alone. Series 0's step is
  // checked against 10 divisions.
  form().showLists->click();
  EXPECT_FALSE(view_->chart()->isVisibleTo(view_.get()));
  EXPECT_EQ(view_->dataList()->geometry(), expected(true, false, Arrangement::SideBySide).dataList);
  EXPECT_FLOAT_EQ(view_->model().chart().series(0).step,
                  SeriesStep(feed.axisLow[0], feed.axisHigh[0], 10));

  // Clicking the radio button that is already checked emits nothing, so the count stays at one.
  form().sideBySide->click();  // no change, no signal
  EXPECT_EQ(arrangement.count(), 1);
}

TEST_F(DataView, StatisticsPaneFollowsTheQueryAndCopiesItsText) {
  Show(1);
  EXPECT_FALSE(form().showStats->isChecked());  // off at first
  EXPECT_FALSE(view_->statsPane()->isVisibleTo(view_.get()));
  QSignalSpy shown(view_.get(), &CDataView::statsShownChanged);
  const QRect chartBefore = view_->chart()->geometry();
  // The pane starts hidden. The first click emits statsShownChanged(true) and takes height from
  // the chart.
  form().showStats->click();
  ASSERT_EQ(shown.count(), 1);
  EXPECT_TRUE(shown.at(0).at(0).toBool());
  EXPECT_TRUE(view_->statsPane()->isVisibleTo(view_.get()));
  // The pane lies below the lists and the chart, which make room for it.
  EXPECT_LT(view_->chart()->geometry().height(), chartBefore.height());
  EXPECT_LE(view_->chart()->geometry().bottom(), view_->statsPane()->geometry().top());

  const QTableWidget* table = view_->statsPane()->statsTable();
  const auto& channels = view_->model().texts().displayChannels();
  ASSERT_EQ(table->rowCount(), static_cast<int>(channels.size()));
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("记录数"));
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("温度(℃)"));
  // The record-count column counts the rows the list currently shows, not the whole table, as the
  // narrowed query below confirms.
  EXPECT_EQ(table->item(0, 1)->text(), QString::number(Rows()));
  EXPECT_FALSE(view_->statsPane()->verdict()->text().isEmpty());

  // A query narrows the statistics with the list.
  form().days->click();
  form().dayCount->setValue(1);
  form().query->click();
  ASSERT_LT(Rows(), 432);
  EXPECT_EQ(table->item(0, 1)->text(), QString::number(Rows()));

  view_->statsPane()->copyButton()->click();
  // The copy button puts tab-separated text on the clipboard, starting with the header row.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("通道\t记录数\t")));

  // The programmatic setter unchecks the box, emits a second signal and gives the chart back its
  // earlier rectangle.
  view_->setStatsShown(false);
  EXPECT_FALSE(form().showStats->isChecked());
  EXPECT_EQ(shown.count(), 2);
  EXPECT_EQ(view_->chart()->geometry(), chartBefore);
}

TEST_F(DataView, ValuesBeyondTheirLimitAreRedInTheList) {
  Show(1);
  const QAbstractItemModel* model = view_->dataList()->model();
  const auto limits = view_->model().texts().limitLines();
  int red = 0, plain = 0;
  for (int row = 0; row < Rows(); ++row) {
    for (int col = 2; col < model->columnCount(); ++col) {
      const QVariant brush = model->data(model->index(row, col), Qt::ForegroundRole);
      // BeyondLimit decides independently from the model's texts and limit lines. Each value cell
      // must carry a foreground brush exactly when that call says it is beyond its limit.
      const bool beyond = BeyondLimit(view_->model().texts(), limits, row, col);
      EXPECT_EQ(brush.isValid(), beyond) << row << " " << col;
      if (beyond) {
        EXPECT_EQ(brush.value<QBrush>().color(), QColor(kBeyondLimitColour));
      }
      (beyond ? red : plain) += 1;
    }
  }
  // Both counts must be non-zero so the test shows red and plain cells, not just one kind.
  EXPECT_GT(red, 0);  // the generated days go beyond the limits
  EXPECT_GT(plain, 0);
}

TEST_F(DataView, OneChannelAlwaysStaysShown) {
  Show(1);
  CTrendWave* chart = view_->chart();
  auto visible = [chart] {
    return std::vector<bool>{chart->state().series(0).visible, chart->state().series(1).visible,
                             chart->state().series(2).visible};
  };
  // After a table is shown, only the first channel is plotted.
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
  form().legend->check(1)->click();
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, false}));
  form().legend->check(0)->click();
  // Unchecking the only checked box would hide every series, so the view checks it again at once
  // and the series stays visible.
  form().legend->check(1)->click();  // the last one: checked again at once
  EXPECT_TRUE(form().legend->check(1)->isChecked());
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, false}));

  // Only the dew point checked, then a type with temperature alone: its one box comes
  // back checked instead of leaving the chart empty.
  form().legend->check(2)->click();
  form().legend->check(1)->click();
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, true}));
  // Type 4 has one channel. The dew point choice cannot carry over, so that single box comes back
  // checked.
  Show(4, 20);
  EXPECT_TRUE(form().legend->check(0)->isChecked());
  EXPECT_TRUE(chart->state().series(0).visible);
}

TEST_F(DataView, ZoomCombosAndMarkers) {
  Show(1);
  const ChartFeed& feed = view_->model().texts().chart();
  CTrendWave* chart = view_->chart();
  EXPECT_EQ(chart->state().span(), feed.span);
  form().xZoom->setCurrentIndex(6);  // "放大10X"
  EXPECT_EQ(chart->state().span(), ZoomSpan(feed.span, 6).first);
  // The X step comes from the second value ZoomSpan returns for the same index.
  EXPECT_FLOAT_EQ(chart->state().xStep(), static_cast<float>(ZoomSpan(feed.span, 6).second));
  // "适合全部": every shown record on one screen.
  ASSERT_EQ(form().xZoom->itemText(7), QStringLiteral("适合全部"));
  form().xZoom->setCurrentIndex(7);
  // 432 points span 431 intervals, so fitting all records sets the span to Rows() - 1, starting at
  // point 0 with no scroll bar.
  EXPECT_EQ(chart->state().span(), Rows() - 1);
  EXPECT_EQ(chart->state().firstVisible(), 0);
  EXPECT_FALSE(chart->state().scrollBarNeeded());
  form().xZoom->setCurrentIndex(6);
  EXPECT_EQ(chart->state().span(), ZoomSpan(feed.span, 6).first);
  // "适合数据": the temperature's range just holds the shown temperatures.
  ASSERT_EQ(form().yZoom->itemText(7), QStringLiteral("适合数据"));
  form().yZoom->setCurrentIndex(7);
  // Sentinels far outside any reading, so the first visible point sets both bounds.
  float low = 1e9f, high = -1e9f;
  const TrendSeries& temperature = chart->state().series(0);
  for (int p = chart->state().firstVisible();
       p < chart->state().firstVisible() + chart->state().visibleCount(); ++p) {
    low = std::min(low, chart->state().pointValue(0, p));
    high = std::max(high, chart->state().pointValue(0, p));
  }
  // The fitted range must strictly contain the visible data and be no wider than 10% more than the
  // data's spread plus one unit.
  EXPECT_LT(temperature.min, low);
  EXPECT_GT(temperature.max, high);
  EXPECT_LE(temperature.max - temperature.min, (high - low) * 1.1f + 1.0f);
  form().yZoom->setCurrentIndex(3);  // "放大2X"
  // Index 3 halves the top of the axis. Series 3's check shows that the Y zoom reaches only series
  // 0 to 2.
  EXPECT_FLOAT_EQ(chart->state().series(0).max, feed.axisHigh[0] / 2);
  EXPECT_FLOAT_EQ(chart->state().series(3).max, feed.axisHigh[3]);  // only series 0..2
  // The markers button toggles the marker size between 3 and 0.
  form().markers->click();
  EXPECT_EQ(chart->state().markerSize(), 3);
  form().markers->click();
  EXPECT_EQ(chart->state().markerSize(), 0);

  // A query resets both boxes without zooming.
  view_->RunQuery();
  // A query puts the X box back at index 3 and the Y box at 0 without applying a zoom, so the span
  // returns to the feed's.
  EXPECT_EQ(form().xZoom->currentIndex(), 3);
  EXPECT_EQ(form().yZoom->currentIndex(), 0);
  EXPECT_EQ(chart->state().span(), feed.span);
}

TEST_F(DataView, DoubleClicksMoveBetweenListAndChart) {
  Show(1);
  QTableView* list = view_->dataList();
  CTrendWave* chart = view_->chart();
  // Showing the window is needed so visualRect and mouse events hit real geometry.
  view_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));

  // A row double click puts the chart cursor on that record.
  list->scrollToTop();
  const QRect row5 = list->visualRect(list->model()->index(5, 1));
  // A double click follows a click, as a user's does.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row5.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row5.center());
  EXPECT_EQ(chart->state().cursorIndex(), 5);

  // Overlaid, a chart double click selects the record nearest in time to the click.
  list->clearSelection();
  ASSERT_FALSE(chart->state().stacked());
  // A point 100 pixels into the plot. The test does not say which record lies there, only that the
  // list follows the chart cursor.
  const QPoint inPlot(chart->layout().plot.left + 100, chart->layout().plot.top + 20);
  QTest::mouseDClick(chart, Qt::LeftButton, {}, inPlot);
  const int nearest = chart->state().cursorIndex();
  ASSERT_GE(nearest, 0);
  EXPECT_EQ(list->currentIndex().row(), nearest);
  EXPECT_TRUE(list->selectionModel()->isRowSelected(nearest, QModelIndex()));

  // Stacked (chart alone), it hits a series: the list selects and shows that row.
  form().showLists->click();
  ASSERT_TRUE(chart->state().stacked());
  const QPoint inStrip(chart->layout().strips[0].left + 200, chart->layout().strips[0].top + 5);
  QTest::mouseDClick(chart, Qt::LeftButton, {}, inStrip);
  const int point = chart->state().cursorIndex();
  ASSERT_GE(point, 0);
  EXPECT_EQ(list->currentIndex().row(), point);
  EXPECT_TRUE(list->selectionModel()->isRowSelected(point, QModelIndex()));

  // The notification itself, stacked: series -1 or a negative point changes nothing.
  list->clearSelection();
  // A series of -1 or a point below 0 is ignored, so the selection stays empty.
  emit chart->pointDoubleClicked(ChartNotifyPoint{TRENDWAVE_DBLCLK, -1, 7});
  emit chart->pointDoubleClicked(ChartNotifyPoint{TRENDWAVE_DBLCLK, 0, -1});
  EXPECT_FALSE(list->selectionModel()->hasSelection());
  // Any valid series with point 400 selects row 400. The row follows the point index, whichever
  // series was hit.
  emit chart->pointDoubleClicked(ChartNotifyPoint{TRENDWAVE_DBLCLK, 1, 400});
  EXPECT_EQ(list->currentIndex().row(), 400);
}

// Tab passes the lists instead of walking their cells; the arrow keys move inside the
// data list and the chart cursor follows the row, as after a double click.
TEST_F(DataView, TabLeavesTheListsAndKeysMoveTheChartCursor) {
  Show(1);
  view_->show();
  view_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view_.get()));
  QTableView* list = view_->dataList();
  for (QAbstractItemView* widget :
       std::initializer_list<QAbstractItemView*>{list, view_->paramList()}) {
    // Names each list in failure output, since one loop body checks both.
    SCOPED_TRACE(widget->accessibleName().toStdString());
    widget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(widget->hasFocus());
    // One Tab moves focus out of the list, rather than to the next cell.
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_FALSE(widget->hasFocus());
  }

  CTrendWave* chart = view_->chart();
  list->setFocus(Qt::TabFocusReason);
  list->setCurrentIndex(list->model()->index(5, 1));
  // Making a row current in code leaves the cursor at -1. Only key navigation moves it.
  EXPECT_EQ(chart->state().cursorIndex(), -1);  // a row made current by the program
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentIndex().row(), 6);
  EXPECT_EQ(chart->state().cursorIndex(), 6);
  QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(list->currentIndex().row(), 431);
  EXPECT_EQ(chart->state().cursorIndex(), 431);
  // The view scrolls the chart so that the visible window reaches past point 431.
  EXPECT_GT(chart->state().position() + chart->state().span(), 431);  // scrolled to it
  // A move within the same row leaves the cursor on that record.
  QTest::keyClick(list, Qt::Key_Right);  // another column of the same row
  EXPECT_EQ(chart->state().cursorIndex(), 431);
}

TEST_F(DataView, DataListHeaderClickChangesNoOrder) {
  Show(1);
  view_->show();
  QHeaderView* header = view_->dataList()->horizontalHeader();
  // A click on the third column's header must not sort. Record numbers stay 1 and 432 at both
  // ends.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(2) + 5, 5));
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Cell(431, 0), "432");
}

TEST_F(DataView, ExportProposesTheWorkbookAndReportsTheOutcome) {
  Show(1);
  ui_.answer = std::nullopt;  // cancelled: nothing happens
  view_->onExport();
  ASSERT_EQ(ui_.dialogs, 1);
  // The first proposal puts the table's base name, with an xlsx extension, in the data folder.
  EXPECT_EQ(ui_.proposed, QDir(folder_.path()).filePath("log 1.xlsx"));
  EXPECT_EQ(ui_.filters, (QStringList{"Excel 文件(*.xlsx)", "Excel 文件(*.xls)", "CSV 文件(*.csv)",
                                      "文本文件(*.txt)"}));
  EXPECT_EQ(ui_.defaultSuffix, "xlsx");
  // Picking the last filter switches the default suffix to txt.
  EXPECT_EQ(ui_.suffixAfterTextFilter, "txt");
  EXPECT_TRUE(ui_.confirmsOverwrite);
  EXPECT_TRUE(ui_.infos.isEmpty());
  EXPECT_TRUE(ui_.warnings.isEmpty());

  struct Case {
    const char* name;
    bool ok;
    const char* magic;  // first bytes of the file written
  };
  // Each extension selects its own format even in mixed case. The expected leading bytes are
  // compared only with startsWith.
  const Case cases[] = {{"out.xlsx", true, "PK"},
                        {"out.XLS", true, "\xD0\xCF"},
                        {"out.txt", true, "\xFF\xFE"},
                        {"out.Csv", true, "\xEF\xBB"},
                        {"missing/out.txt", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.infos.clear();
    ui_.warnings.clear();
    ui_.reasons.clear();
    const QString path = QDir(folder_.path()).filePath(c.name);
    // The answer is padded with spaces, so success requires the view to trim it.
    ui_.answer = "  " + path + " ";  // white space around the name is trimmed
    view_->onExport();
    EXPECT_EQ(ui_.proposed.isEmpty(), false);
    if (c.ok) {
      ASSERT_EQ(ui_.infos, QStringList{"文件:" + path + "\n导出成功!"});
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_TRUE(file.read(2).startsWith(c.magic));
    } else {
      ASSERT_EQ(ui_.warnings, QStringList{"文件:" + path + "\n导出失败!"});
      // The reason is the system's error text for the failed open.
      EXPECT_EQ(ui_.reasons, QStringList{"No such file or directory"});
      EXPECT_FALSE(QFile::exists(path));
    }
  }
  // The next export proposes the last chosen file; a name without an extension
  // exports nothing and says nothing.
  ui_.warnings.clear();
  // No extension matches no format, so nothing is written and no message appears.
  ui_.answer = QDir(folder_.path()).filePath("noextension");
  view_->onExport();
  // The proposal is the last chosen path, even though that export failed.
  EXPECT_EQ(ui_.proposed, QDir(folder_.path()).filePath("missing/out.txt"));
  EXPECT_TRUE(ui_.infos.isEmpty() && ui_.warnings.isEmpty());
  EXPECT_FALSE(QFile::exists(*ui_.answer));

  // A new table proposes the data folder again.
  Show(1);
  ui_.answer = std::nullopt;
  view_->onExport();
  EXPECT_EQ(ui_.proposed, QDir(folder_.path()).filePath("log 1.xlsx"));
}

// The parameter rows are exported in the order the sorted parameter list shows,
// and a new table keeps the list's order.
TEST_F(DataView, ExportTakesTheParameterRowsInTheListOrder) {
  Show(1);
  QHeaderView* header = view_->paramList()->horizontalHeader();
  // A click on the second column's header sorts the parameter list by content.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 5, 5));
  // A new table of another type keeps the sorted order. The next check shows that it differs from
  // the type's own order.
  Show(2);
  const CMyListCtrl& list = *view_->paramList();
  QStringList shown, typeOrder;
  for (int row = 0; row < list.rowCount(); ++row)
    shown << list.text(row, 0) + "," + list.text(row, 1);
  for (const auto& [label, text] : ParamRows(view_->model().texts().paramTexts(), 2))
    typeOrder << QString::fromStdString(label + "," + text);
  ASSERT_EQ(shown.size(), typeOrder.size());
  // If the orders matched, the export check below could not tell them apart.
  ASSERT_NE(shown, typeOrder);

  const QString path = QDir(folder_.path()).filePath("params.txt");
  ui_.answer = path;
  view_->onExport();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The text export is UTF-16 with CRLF line ends. Two bytes per unit are decoded after the mark.
  const QByteArray bytes = file.readAll().mid(2);  // after the byte-order mark
  const QStringList lines =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
          .split("\r\n");
  // The file opens with the parameter rows, in the order the list shows.
  EXPECT_EQ(lines.mid(0, shown.size()), shown);
}

TEST_F(DataView, CopyChartPutsThePictureAsShownOnTheClipboard) {
  Show(1);
  view_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  // Clearing first ensures that the image read back came from onCopyChart.
  QGuiApplication::clipboard()->clear();
  view_->onCopyChart();
  const QImage image = QGuiApplication::clipboard()->image();
  // The copied image is measured in device pixels, so its size is the widget size scaled by the
  // pixel ratio.
  EXPECT_EQ(image.size(), view_->chart()->size() * view_->chart()->devicePixelRatioF());
  EXPECT_EQ(
      image.pixel(view_->chart()->layout().plot.left + 5, view_->chart()->layout().plot.top + 5),
      view_->chart()->grab().toImage().pixel(view_->chart()->layout().plot.left + 5,
                                             view_->chart()->layout().plot.top + 5));
}

TEST_F(DataView, RendersAGeneratedRecordFile) {
  Show(1);
  // Checking channels 1 and 2 adds them to the first, so all three curves are drawn.
  form().legend->check(1)->click();
  form().legend->check(2)->click();
  view_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  const QImage image = view_->grab().toImage();
  // SCREENSHOT_DIR comes from the build. The folder is created if missing before the image is
  // saved.
  QDir().mkpath(SCREENSHOT_DIR);
  EXPECT_TRUE(image.save(QStringLiteral(SCREENSHOT_DIR "/data_view.png")));
  // The temperature curve is drawn inside the chart.
  const QRect chart = view_->chart()->geometry();
  int curvePixels = 0;
  for (int y = chart.top(); y < chart.bottom(); ++y)
    for (int x = chart.left(); x < chart.right(); ++x)
      curvePixels += image.pixel(x, y) == qRgb(25, 28, 150);
  EXPECT_GT(curvePixels, 100);
}

}  // namespace
}  // namespace quor
