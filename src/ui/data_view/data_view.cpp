/*
 * Runs the record browser's window: a query form on the left, and on the right a data list, a
 * parameter list, the trend chart and an optional statistics pane. A new table (ShowRecordTable)
 * or a query (RunQuery) refills the model's texts, then afterFill resets the zoom boxes, reloads
 * the chart and list, sizes the columns and reapplies the channel checks. LayoutPanes places every
 * pane from the form width, the check boxes and the arrangement. The chart and the list follow
 * each other: a row chosen in the list moves the chart cursor, and a chart double click selects
 * that row. Exports and chart copies work only while a record set is loaded.
 */
#include "ui/data_view/data_view.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <tuple>

#include "browser/export_choice.h"
#include "browser/record_stats.h"
#include "chart/data_view_chart.h"
#include "ui/chart/trend_wave.h"
#include "ui/data_view/data_list_model.h"
#include "ui/data_view/legend.h"
#include "ui/data_view/stats_pane.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor {

namespace {

// The right part starts beside the form; lists side by side end kListsWidth further
// right, stacked ones kListsHeight below the top.
constexpr int kListsWidth = 440;
constexpr int kListsHeight = 300;
// Gap in pixels between the form's right edge and the placeholder rectangle where the right part
// begins.
constexpr int kFormGap = 4;

// The constructor and afterFill both set the X box to this index; the Y box's 1x item is index 0
// instead.
constexpr int kOneTimesZoom = 3;  // "不变(1x)" in the X-zoom box

// One 14-pixel font shared by the lists and the legend; the style hint lets Qt pick a sans-serif
// face when the named family is not installed.
QFont ViewFont() {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(14);
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// Seconds since 1970 of a moment inside a local calendar day.
int64_t MiddayOf(const QDate& date) { return QDateTime(date, QTime(12, 0)).toSecsSinceEpoch(); }

// Local calendar date of a time in seconds since 1970; used with MiddayOf to move between the
// pickers and the model.
QDate LocalDateOf(int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds).date(); }

// The extension a name filter such as "文本文件(*.txt)" gives a name typed without one.
QString SuffixOfFilter(const QString& filter) {
  // Example: for "文本文件(*.txt)", mid gives "txt)" and the chop drops the ")", leaving "txt". A
  // filter without "*." gives an empty suffix.
  const qsizetype dot = filter.lastIndexOf(QLatin1String("*."));
  if (dot < 0) return {};
  QString suffix = filter.mid(dot + 2);
  suffix.chop(suffix.endsWith(QLatin1Char(')')) ? 1 : 0);
  return suffix;
}

// The data list. Tab leaves it and the arrow keys move inside it; a row the keyboard
// makes current is told, so that the chart cursor can follow it.
class DataList final : public QTableView {
 public:
  DataList(std::function<void(int row)> keyedRow, QWidget* parent)
      : QTableView(parent), keyedRow_(std::move(keyedRow)) {
    // Without this, Tab would step between cells instead of moving focus out of the list.
    setTabKeyNavigation(false);
  }

 protected:
  // Only a key that really changes the current row calls back. A press that leaves the row alone,
  // or one that leaves no current index (row -1), is not reported.
  void keyPressEvent(QKeyEvent* event) override {
    const int before = currentIndex().row();
    QTableView::keyPressEvent(event);
    const int row = currentIndex().row();
    if (row >= 0 && row != before) keyedRow_(row);
  }

 private:
  std::function<void(int row)> keyedRow_;
};

}  // namespace

CDataView::CDataView(DataViewUi& ui, DataViewOptions options, QWidget* parent)
    : QWidget(parent), ui_(ui), options_(std::move(options)), arrangement_(options_.arrangement) {
  // Only the first channel starts checked; ApplyChannelChecks falls back to this array when the
  // user unchecks every channel.
  channelChecks_.fill(false);
  channelChecks_[0] = true;
  QFont formFont(QStringLiteral("宋体"), 10);
  formFont.setStyleHint(QFont::SansSerif);
  setFont(formFont);
  formPane_ = buildForm();

  // The list model and the chart keep references into model_, which is why the destructor deletes
  // the chart explicitly.
  listModel_ = new DataListModel(model_.texts(), this);
  // Both a keyed row change and a double click move the chart cursor to that row.
  dataList_ = new DataList([this](int row) { onDataListRowChosen(row); }, this);
  dataList_->setAccessibleName(tr("数据列表"));
  dataList_->setModel(listModel_);
  dataList_->setFont(ViewFont());
  dataList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  dataList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dataList_->setWordWrap(false);
  dataList_->setSortingEnabled(false);
  dataList_->verticalHeader()->hide();
  dataList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row gets the same height: the font's line height plus 4 pixels.
  dataList_->verticalHeader()->setDefaultSectionSize(QFontMetrics(ViewFont()).height() + 4);
  dataList_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  dataList_->horizontalHeader()->setHighlightSections(false);
  connect(dataList_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { onDataListRowChosen(index.row()); });

  paramList_ = new CMyListCtrl(this);
  paramList_->setAccessibleName(tr("参数列表"));
  paramList_->setListFont(ViewFont());
  paramList_->setColumns({{tr("记录的参数"), 110}, {tr("内容"), 160}});
  // The exports take the parameter rows in the order the list shows.
  connect(paramList_, &CMyListCtrl::rowsSorted, this,
          [this] { model_.texts().setParamOrder(paramList_->rowOrder()); });

  chart_ = new CTrendWave(model_.chart(), this);
  chart_->setAccessibleName(tr("曲线图"));
  connect(chart_, &CTrendWave::pointDoubleClicked, this, &CDataView::onChartNotify);

  statsPane_ = new StatsPane(this);
  // The chart's colours come from the options before the first layout draws it.
  model_.setLightChart(options_.whitePlot);

  (arrangement_ == Arrangement::SideBySide ? form_.sideBySide : form_.stacked)->setChecked(true);
  // These run last because LayoutPanes places every pane and reads the check boxes built above.
  updateEnabling();
  LayoutPanes();
}

// The chart shows the model's state, so it goes before the model.
CDataView::~CDataView() { delete chart_; }

// Returns a scroll area holding the form; it becomes formPane_, and formWidth reads the inner
// widget's size hint from it.
QWidget* CDataView::buildForm() {
  // The form scrolls when the view is lower than the form.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // No horizontal scrolling is needed, because formWidth already sizes the pane to the form's full
  // hinted width.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  auto* pane = new QWidget(scroll);
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);

  auto* range = new QGroupBox(tr("查询时间范围"), pane);
  auto* rangeGrid = new QGridLayout(range);
  form_.all = new QRadioButton(tr("所有"), range);
  form_.days = new QRadioButton(tr("前"), range);
  form_.days->setAccessibleName(tr("前…天"));
  form_.dayCount = new QSpinBox(range);
  form_.dayCount->setRange(1, 300);
  form_.dayCount->setAccessibleName(tr("天"));
  form_.months = new QRadioButton(tr("前"), range);
  form_.months->setAccessibleName(tr("前…个月"));
  form_.monthCount = new QSpinBox(range);
  form_.monthCount->setRange(1, 30);
  form_.monthCount->setAccessibleName(tr("个月"));
  form_.dates = new QRadioButton(tr("从"), range);
  form_.fromDate = new QDateEdit(range);
  form_.toDate = new QDateEdit(range);
  // The pickers start on the local dates of one day (86400 seconds) before now and of now itself.
  // now() can be replaced through the options.
  const int64_t today = now();
  for (auto [picker, seconds, name] : {std::tuple{form_.fromDate, today - 86400, tr("从")},
                                       std::tuple{form_.toDate, today, tr("至")}}) {
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setDate(LocalDateOf(seconds));
    picker->setAccessibleName(name);
  }
  form_.query = new QPushButton(tr("查询"), range);
  rangeGrid->addWidget(form_.all, 0, 0, 1, 3);
  rangeGrid->addWidget(form_.days, 1, 0);
  rangeGrid->addWidget(form_.dayCount, 1, 1);
  rangeGrid->addWidget(new QLabel(tr("天"), range), 1, 2);
  rangeGrid->addWidget(form_.months, 2, 0);
  rangeGrid->addWidget(form_.monthCount, 2, 1);
  rangeGrid->addWidget(new QLabel(tr("个月"), range), 2, 2);
  rangeGrid->addWidget(form_.dates, 3, 0);
  rangeGrid->addWidget(form_.fromDate, 3, 1, 1, 2);
  rangeGrid->addWidget(new QLabel(tr("至"), range), 4, 0, Qt::AlignRight);
  rangeGrid->addWidget(form_.toDate, 4, 1, 1, 2);
  rangeGrid->addWidget(form_.query, 5, 0, 1, 3);
  // "All" starts checked. Each radio's toggle reruns updateEnabling, so only the spin box or the
  // date pickers of the chosen kind can be edited.
  form_.all->setChecked(true);
  for (QRadioButton* radio : {form_.all, form_.days, form_.months, form_.dates})
    connect(radio, &QRadioButton::toggled, this, &CDataView::updateEnabling);
  connect(form_.query, &QPushButton::clicked, this, &CDataView::RunQuery);

  auto* arrange = new QGroupBox(tr("表图排列"), pane);
  auto* arrangeGrid = new QGridLayout(arrange);
  form_.sideBySide = new QRadioButton(tr("横排"), arrange);
  form_.stacked = new QRadioButton(tr("纵排"), arrange);
  form_.showLists = new QCheckBox(tr("显示列表"), arrange);
  form_.showChart = new QCheckBox(tr("显示曲线"), arrange);
  form_.showStats = new QCheckBox(tr("显示统计"), arrange);
  form_.showLists->setChecked(true);
  form_.showChart->setChecked(true);
  form_.showStats->setChecked(options_.showStats);
  arrangeGrid->addWidget(form_.sideBySide, 0, 0);
  arrangeGrid->addWidget(form_.stacked, 0, 1);
  arrangeGrid->addWidget(form_.showLists, 1, 0);
  arrangeGrid->addWidget(form_.showChart, 1, 1);
  arrangeGrid->addWidget(form_.showStats, 2, 0, 1, 2);
  // clicked fires only on a user click and not on setChecked, so setStatsShown repeats these steps
  // itself.
  connect(form_.showStats, &QCheckBox::clicked, this, [this](bool shown) {
    updateStats();
    LayoutPanes();
    emit statsShownChanged(shown);
  });
  for (QRadioButton* radio : {form_.sideBySide, form_.stacked})
    connect(radio, &QRadioButton::clicked, this, &CDataView::onArrangementClicked);
  for (QCheckBox* check : {form_.showLists, form_.showChart})
    connect(check, &QCheckBox::clicked, this, &CDataView::LayoutPanes);

  auto* chartBox = new QGroupBox(tr("曲线图显示"), pane);
  auto* chartGrid = new QGridLayout(chartBox);
  form_.xZoom = new QComboBox(chartBox);
  form_.xZoom->addItems({tr("缩小10X"), tr("缩小5X"), tr("缩小2X"), tr("不变(1x)"), tr("放大2X"),
                         tr("放大5X"), tr("放大10X")});
  // This item lands at index 7, after the seven fixed factors; the same holds for the Y box below.
  form_.xZoom->addItem(tr("适合全部"));  // the whole range on one screen
  form_.xZoom->setCurrentIndex(kOneTimesZoom);
  form_.xZoom->setAccessibleName(tr("X轴:"));
  form_.yZoom = new QComboBox(chartBox);
  form_.yZoom->addItems({tr("不变(1x)"), tr("放大1.2X"), tr("放大1.5X"), tr("放大2X"), tr("放大4X"),
                         tr("放大8X"), tr("放大16X")});
  form_.yZoom->addItem(tr("适合数据"));  // the range of the shown values
  form_.yZoom->setAccessibleName(tr("Y轴:"));
  form_.markers = new QCheckBox(tr("节点标记"), chartBox);
  form_.legend = new LegendPanel(chartBox);
  form_.legend->setFont(ViewFont());
  chartGrid->addWidget(new QLabel(tr("X轴:"), chartBox), 0, 0);
  chartGrid->addWidget(form_.xZoom, 0, 1);
  chartGrid->addWidget(new QLabel(tr("Y轴:"), chartBox), 1, 0);
  chartGrid->addWidget(form_.yZoom, 1, 1);
  chartGrid->addWidget(form_.markers, 2, 0, 1, 2);
  chartGrid->addWidget(form_.legend, 3, 0, 1, 2);
  // The model gets the raw combo index, so reordering the items changes what each index means to
  // zoomX and zoomY.
  connect(form_.xZoom, &QComboBox::currentIndexChanged, this, &CDataView::onXZoom);
  connect(form_.yZoom, &QComboBox::currentIndexChanged, this, &CDataView::onYZoom);
  connect(form_.markers, &QCheckBox::toggled, this,
          [this](bool on) { SetPointMarkers(model_.chart(), on); });
  // There are eight legend checks, matching channelChecks_ and the array that ApplyChannelChecks
  // builds.
  for (int k = 0; k < 8; ++k)
    connect(form_.legend->check(k), &QCheckBox::clicked, this, &CDataView::ApplyChannelChecks);

  column->addWidget(range);
  column->addWidget(arrange);
  column->addWidget(chartBox);
  column->addStretch(1);
  for (QGridLayout* grid : {rangeGrid, arrangeGrid, chartGrid}) {
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
  }
  scroll->setWidget(pane);
  return scroll;
}

int64_t CDataView::now() const {
  // An injected clock in the options wins over the system time.
  return options_.now ? options_.now() : static_cast<int64_t>(std::time(nullptr));
}

int CDataView::formWidth() const {
  const auto* scroll = static_cast<const QScrollArea*>(formPane_);
  // The scroll bar's width is added so that the form still fits when its vertical scroll bar
  // appears.
  return scroll->widget()->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
}

QRect CDataView::placeholder() const {
  // Example: with a form width of 220, the right part starts at x 224 and the side-by-side split
  // is 440 by 300.
  return QRect(formWidth() + kFormGap, 0, kListsWidth, kListsHeight);
}

void CDataView::ShowRecordTable(std::shared_ptr<const SampleTable> table,
                                const std::string& recordPath) {
  // A null table is ignored, and the view keeps what it shows.
  if (table == nullptr) return;
  const TableTexts& texts = model_.texts();
  // Read before showTable: texts refers into the model and reflects the new table once it has been
  // shown.
  const DeviceType previousType = texts.deviceType();
  // Cleared so that the next export proposes a name built from the new record file.
  exportPath_.clear();
  model_.showTable(std::move(table), recordPath);

  paramList_->setRows(texts.paramRows());

  // A new table always starts with the "All" range. The dates are copied into the pickers only
  // when the texts report record times.
  form_.all->setChecked(true);
  // The date range starts out as the recording's own days.
  if (const std::optional<TimeRange> times = texts.recordTimes()) {
    form_.fromDate->setDate(LocalDateOf(times->from));
    form_.toDate->setDate(LocalDateOf(times->to));
  }
  afterFill();
  UpdateSummary();
  // The legend is rebuilt only when the device type changes; the layout then runs again.
  if (texts.deviceType() != previousType) {
    form_.legend->setRows(LegendRows(texts.deviceType(), texts.chart().names),
                          static_cast<int>(texts.displayChannels().size()));
    LayoutPanes();
  }
}

void CDataView::RunQuery() {
  Query query;
  // When none of these three is checked, the kind stays at Query's default.
  if (form_.days->isChecked()) query.kind = QueryKind::Days;
  if (form_.months->isChecked()) query.kind = QueryKind::Months;
  if (form_.dates->isChecked()) query.kind = QueryKind::Dates;
  query.days = form_.dayCount->value();
  query.months = form_.monthCount->value();
  // Each picked date becomes its local midday in seconds.
  query.fromDate = MiddayOf(form_.fromDate->date());
  query.toDate = MiddayOf(form_.toDate->date());
  const QueryResult result = model_.query(query, now());
  // For relative ranges the model resolves the real dates, and the pickers show them so that a
  // later date query starts from there.
  if (query.kind == QueryKind::Days || query.kind == QueryKind::Months) {
    form_.fromDate->setDate(LocalDateOf(result.from));
    form_.toDate->setDate(LocalDateOf(result.to));
  }
  afterFill();
  UpdateSummary();
}

// The signal blockers keep the resets from calling zoomX or zoomY before loadChart replaces the
// chart. ApplyChannelChecks runs last, so the new data shows the checked channels.
void CDataView::afterFill() {
  {
    const QSignalBlocker blockX(form_.xZoom);
    const QSignalBlocker blockY(form_.yZoom);
    form_.xZoom->setCurrentIndex(kOneTimesZoom);
    form_.yZoom->setCurrentIndex(0);
  }
  model_.loadChart(form_.showLists->isChecked());
  // The reset comes after the texts are filled, so the list reads the new row and column counts.
  listModel_->reload();
  updateStats();
  const TableTexts& texts = model_.texts();
  const auto& columns = texts.columns();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    dataList_->setColumnWidth(i,
                              HeaderFitWidth(dataList_->horizontalHeader(), i, columns[i].width));
  // The list opens on its last rows; an empty list is not scrolled.
  if (texts.shownCount() > 0) dataList_->scrollToBottom();
  updateEnabling();
  ApplyChannelChecks();
}

void CDataView::updateEnabling() {
  form_.dayCount->setEnabled(form_.days->isChecked());
  form_.monthCount->setEnabled(form_.months->isChecked());
  form_.fromDate->setEnabled(form_.dates->isChecked());
  form_.toDate->setEnabled(form_.dates->isChecked());
  // The zoom boxes and markers need shown rows; the query button needs recorded rows, even when a
  // query showed none of them.
  const bool shown = model_.texts().shownCount() > 0;
  form_.xZoom->setEnabled(shown);
  form_.yZoom->setEnabled(shown);
  form_.markers->setEnabled(shown);
  form_.query->setEnabled(model_.texts().recordCount() > 0);
}

void CDataView::UpdateSummary() {
  // The summary goes to the window title and, through the signal, to whoever frames this view.
  const QString text = QString::fromStdString(model_.texts().summary());
  setWindowTitle(text);
  emit windowTextChanged(text);
}

QString CDataView::recordFileName() const {
  // completeBaseName drops only the last extension: "a.b.rec" gives "a.b".
  return QFileInfo(QFile::decodeName(model_.recordPath().c_str())).completeBaseName();
}

void CDataView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPanes();
}

bool CDataView::statsShown() const { return form_.showStats->isChecked(); }

void CDataView::setStatsShown(bool shown) {
  // An unchanged value returns early, so no redundant signal is sent.
  if (shown == statsShown()) return;
  form_.showStats->setChecked(shown);
  updateStats();
  LayoutPanes();
  emit statsShownChanged(shown);
}

void CDataView::setWhitePlot(bool white) {
  if (white == whitePlot()) return;
  model_.setLightChart(white);
  emit whitePlotChanged(white);
}

void CDataView::updateStats() {
  // While hidden, the statistics are not computed; both ways of showing the pane call this first.
  if (statsShown()) statsPane_->setStats(ComputeRecordStats(model_.texts()));
}

void CDataView::LayoutPanes() {
  formPane_->setGeometry(0, 0, formWidth(), height());
  // The statistics pane takes the lower quarter of the right part.
  QRect client = rect();
  statsPane_->setVisible(statsShown());
  if (statsShown()) {
    // Example: a height of 800 gives a 200-pixel pane, and a height of 400 gives the 140-pixel
    // minimum.
    const int paneHeight = std::max(140, height() / 4);
    client.setBottom(client.bottom() - paneHeight);
    statsPane_->setGeometry(placeholder().x(), client.bottom() + 1, width() - placeholder().x(),
                            paneHeight);
  }
  QRect split = placeholder();
  // The split is clipped so that stacked lists never reach into the statistics pane.
  split.setBottom(std::min(split.bottom(), client.bottom()));
  const PaneLayout layout = quor::LayoutPanes(client, split, form_.showLists->isChecked(),
                                              form_.showChart->isChecked(), arrangement_);
  // Panes are shown, hidden or moved only when the layout says so, but the chart arrangement below
  // is always passed on.
  if (layout.moves) {
    dataList_->setVisible(layout.listsShown);
    paramList_->setVisible(layout.listsShown);
    chart_->setVisible(layout.chartShown);
    if (layout.listsShown) {
      dataList_->setGeometry(layout.dataList);
      paramList_->setGeometry(layout.paramList);
    }
    if (layout.chartShown) chart_->setGeometry(layout.chart);
  }
  model_.arrangeChart(layout.stackedChart, layout.yDivisions);
}

void CDataView::ApplyChannelChecks() {
  const int count = static_cast<int>(model_.texts().displayChannels().size());
  // Only the first count checks belong to this device type's channels; checks beyond count do not
  // count as shown.
  auto anyShown = [count](const std::array<bool, 8>& checks) {
    for (int k = 0; k < count; ++k)
      if (checks[static_cast<size_t>(k)]) return true;
    return false;
  };
  std::array<bool, 8> checks{};
  for (int k = 0; k < 8; ++k) checks[static_cast<size_t>(k)] = form_.legend->check(k)->isChecked();
  // Example: with three channels, unchecking the last shown one brings back the previous checks.
  // If those showed none of the three channels, only the first one is checked. With no channels
  // (count 0), nothing is forced.
  if (count > 0 && !anyShown(checks)) {
    // One channel always stays shown: the previous choice comes back, or the first
    // channel when that choice showed none of this type's channels.
    checks = channelChecks_;
    if (!anyShown(checks)) checks[0] = true;
    for (int k = 0; k < 8; ++k) form_.legend->check(k)->setChecked(checks[static_cast<size_t>(k)]);
  }
  channelChecks_ = checks;
  model_.showChannels(channelChecks_);
}

void CDataView::onArrangementClicked() {
  const Arrangement chosen =
      form_.sideBySide->isChecked() ? Arrangement::SideBySide : Arrangement::Stacked;
  // The layout runs on every click, but the signal is sent only on a real change.
  const bool changed = chosen != arrangement_;
  arrangement_ = chosen;
  LayoutPanes();
  if (changed) emit arrangementChanged(arrangement_);
}

void CDataView::onXZoom(int choice) { model_.zoomX(choice); }

void CDataView::onYZoom(int choice) { model_.zoomY(choice); }

void CDataView::onDataListRowChosen(int row) { model_.moveCursor(row); }

void CDataView::onChartNotify(const ChartNotifyPoint& point) {
  // Points outside the shown rows are ignored.
  if (point.point < 0 || point.point >= model_.texts().shownCount()) return;
  // Stacked, a click beside every strip selects nothing; overlaid, no series is hit.
  if (point.series == -1 && model_.chart().stacked()) return;
  const QModelIndex index = listModel_->index(point.point, 0);
  dataList_->scrollTo(index);
  // This selection change does not go through DataList's keyPressEvent, so it does not call back
  // into moveCursor.
  dataList_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CDataView::onExport() {
  if (!model_.hasRecordSet()) return;
  if (exportPath_.isEmpty()) {
    // The first export proposes the record file's base name with ".xlsx" in the data folder.
    exportPath_ = QDir(options_.dataFolder).filePath(recordFileName() + QStringLiteral(".xlsx"));
  }
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The Office Open XML workbook comes first; ".xls" writes the Excel 97-2003 format.
  dialog.setNameFilters({tr("Excel 文件(*.xlsx)"), tr("Excel 文件(*.xls)"), tr("CSV 文件(*.csv)"),
                         tr("文本文件(*.txt)")});
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  // Choosing another filter switches the suffix added to a name typed without one.
  connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
  dialog.selectFile(exportPath_);
  const std::optional<QString> chosen = ui_.runSaveDialog(dialog);
  if (!chosen) return;

  const ExportOutcome outcome =
      ExportByName(QFile::encodeName(*chosen).toStdString(), model_.texts());
  // The path the export reports is kept, even when skipped, so the next dialog starts there.
  exportPath_ = QFile::decodeName(outcome.path.c_str());
  // A skipped export shows no message; otherwise the result decides between the success and
  // failure boxes.
  if (outcome.kind == ExportKind::Skipped) return;
  if (outcome.result) {
    ui_.ShowInfo(this, tr("文件:%1\n导出成功!").arg(exportPath_));
  } else {
    ui_.ShowWarning(this, tr("文件:%1\n导出失败!").arg(exportPath_),
                    QString::fromStdString(outcome.result.reason));
  }
}

void CDataView::onCopyChart() {
  if (!model_.hasRecordSet()) return;
  // grab renders the chart widget as it is shown, including its child scroll bar and any crosshair
  // already drawn into the image.
  QGuiApplication::clipboard()->setImage(chart_->grab().toImage());
}

}  // namespace quor
