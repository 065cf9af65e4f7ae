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
#include <ctime>
#include <tuple>

#include "browser/export_choice.h"
#include "chart/data_view_chart.h"
#include "ui/chart/trend_wave.h"
#include "ui/data_view/data_list_model.h"
#include "ui/data_view/legend.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor {

namespace {

// The right part starts beside the form; lists side by side end kListsWidth further
// right, stacked ones kListsHeight below the top.
constexpr int kListsWidth = 440;
constexpr int kListsHeight = 300;
constexpr int kFormGap = 4;

constexpr int kOneTimesZoom = 3;  // "不变(1x)" in the X-zoom box

QFont ViewFont() {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(14);
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// Seconds since 1970 of a moment inside a local calendar day.
int64_t MiddayOf(const QDate& date) { return QDateTime(date, QTime(12, 0)).toSecsSinceEpoch(); }

QDate LocalDateOf(int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds).date(); }

// The extension a name filter such as "文本文件(*.txt)" gives a name typed without one.
QString SuffixOfFilter(const QString& filter) {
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
    setTabKeyNavigation(false);
  }

 protected:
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
  channelChecks_.fill(false);
  channelChecks_[0] = true;
  QFont formFont(QStringLiteral("宋体"), 10);
  formFont.setStyleHint(QFont::SansSerif);
  setFont(formFont);
  formPane_ = BuildForm();

  model_ = new DataListModel(texts_, this);
  dataList_ = new DataList([this](int row) { onDataListRowChosen(row); }, this);
  dataList_->setAccessibleName(QStringLiteral("数据列表"));
  dataList_->setModel(model_);
  dataList_->setFont(ViewFont());
  dataList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  dataList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dataList_->setWordWrap(false);
  dataList_->setSortingEnabled(false);
  dataList_->verticalHeader()->hide();
  dataList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dataList_->verticalHeader()->setDefaultSectionSize(QFontMetrics(ViewFont()).height() + 4);
  dataList_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  dataList_->horizontalHeader()->setHighlightSections(false);
  connect(dataList_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { onDataListRowChosen(index.row()); });

  paramList_ = new CMyListCtrl(this);
  paramList_->setAccessibleName(QStringLiteral("参数列表"));
  paramList_->setListFont(ViewFont());
  paramList_->setColumns({{QStringLiteral("记录的参数"), 110}, {QStringLiteral("内容"), 160}});
  // The exports take the parameter rows in the order the list shows.
  connect(paramList_, &CMyListCtrl::rowsSorted, this,
          [this] { texts_.setParamOrder(paramList_->rowOrder()); });

  chart_ = new CTrendWave(this);
  chart_->setAccessibleName(QStringLiteral("曲线图"));
  SetUpDataViewChart(chart_->state());
  connect(chart_, &CTrendWave::pointDoubleClicked, this, &CDataView::onChartNotify);

  (arrangement_ == Arrangement::SideBySide ? form_.sideBySide : form_.stacked)->setChecked(true);
  updateEnabling();
  LayoutPanes();
}

CDataView::~CDataView() = default;

QWidget* CDataView::BuildForm() {
  // The form scrolls when the view is lower than the form.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  auto* pane = new QWidget(scroll);
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);

  auto* range = new QGroupBox(QStringLiteral("查询时间范围"), pane);
  auto* rangeGrid = new QGridLayout(range);
  form_.all = new QRadioButton(QStringLiteral("所有"), range);
  form_.days = new QRadioButton(QStringLiteral("前"), range);
  form_.days->setAccessibleName(QStringLiteral("前…天"));
  form_.dayCount = new QSpinBox(range);
  form_.dayCount->setRange(1, 300);
  form_.dayCount->setAccessibleName(QStringLiteral("天"));
  form_.months = new QRadioButton(QStringLiteral("前"), range);
  form_.months->setAccessibleName(QStringLiteral("前…个月"));
  form_.monthCount = new QSpinBox(range);
  form_.monthCount->setRange(1, 30);
  form_.monthCount->setAccessibleName(QStringLiteral("个月"));
  form_.dates = new QRadioButton(QStringLiteral("从"), range);
  form_.fromDate = new QDateEdit(range);
  form_.toDate = new QDateEdit(range);
  const int64_t today = now();
  for (auto [picker, seconds, name] :
       {std::tuple{form_.fromDate, today - 86400, "从"}, std::tuple{form_.toDate, today, "至"}}) {
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setDate(LocalDateOf(seconds));
    picker->setAccessibleName(QString::fromUtf8(name));
  }
  form_.query = new QPushButton(QStringLiteral("查询"), range);
  rangeGrid->addWidget(form_.all, 0, 0, 1, 3);
  rangeGrid->addWidget(form_.days, 1, 0);
  rangeGrid->addWidget(form_.dayCount, 1, 1);
  rangeGrid->addWidget(new QLabel(QStringLiteral("天"), range), 1, 2);
  rangeGrid->addWidget(form_.months, 2, 0);
  rangeGrid->addWidget(form_.monthCount, 2, 1);
  rangeGrid->addWidget(new QLabel(QStringLiteral("个月"), range), 2, 2);
  rangeGrid->addWidget(form_.dates, 3, 0);
  rangeGrid->addWidget(form_.fromDate, 3, 1, 1, 2);
  rangeGrid->addWidget(new QLabel(QStringLiteral("至"), range), 4, 0, Qt::AlignRight);
  rangeGrid->addWidget(form_.toDate, 4, 1, 1, 2);
  rangeGrid->addWidget(form_.query, 5, 0, 1, 3);
  form_.all->setChecked(true);
  for (QRadioButton* radio : {form_.all, form_.days, form_.months, form_.dates})
    connect(radio, &QRadioButton::toggled, this, &CDataView::updateEnabling);
  connect(form_.query, &QPushButton::clicked, this, &CDataView::RunQuery);

  auto* arrange = new QGroupBox(QStringLiteral("表图排列"), pane);
  auto* arrangeGrid = new QGridLayout(arrange);
  form_.sideBySide = new QRadioButton(QStringLiteral("横排"), arrange);
  form_.stacked = new QRadioButton(QStringLiteral("纵排"), arrange);
  form_.showLists = new QCheckBox(QStringLiteral("显示列表"), arrange);
  form_.showChart = new QCheckBox(QStringLiteral("显示曲线"), arrange);
  form_.showLists->setChecked(true);
  form_.showChart->setChecked(true);
  arrangeGrid->addWidget(form_.sideBySide, 0, 0);
  arrangeGrid->addWidget(form_.stacked, 0, 1);
  arrangeGrid->addWidget(form_.showLists, 1, 0);
  arrangeGrid->addWidget(form_.showChart, 1, 1);
  for (QRadioButton* radio : {form_.sideBySide, form_.stacked})
    connect(radio, &QRadioButton::clicked, this, &CDataView::onArrangementClicked);
  for (QCheckBox* check : {form_.showLists, form_.showChart})
    connect(check, &QCheckBox::clicked, this, &CDataView::LayoutPanes);

  auto* chartBox = new QGroupBox(QStringLiteral("曲线图显示"), pane);
  auto* chartGrid = new QGridLayout(chartBox);
  form_.xZoom = new QComboBox(chartBox);
  form_.xZoom->addItems({QStringLiteral("缩小10X"), QStringLiteral("缩小5X"),
                         QStringLiteral("缩小2X"), QStringLiteral("不变(1x)"),
                         QStringLiteral("放大2X"), QStringLiteral("放大5X"),
                         QStringLiteral("放大10X")});
  form_.xZoom->setCurrentIndex(kOneTimesZoom);
  form_.xZoom->setAccessibleName(QStringLiteral("X轴:"));
  form_.yZoom = new QComboBox(chartBox);
  form_.yZoom->addItems({QStringLiteral("不变(1x)"), QStringLiteral("放大1.2X"),
                         QStringLiteral("放大1.5X"), QStringLiteral("放大2X"),
                         QStringLiteral("放大4X"), QStringLiteral("放大8X"),
                         QStringLiteral("放大16X")});
  form_.yZoom->setAccessibleName(QStringLiteral("Y轴:"));
  form_.markers = new QCheckBox(QStringLiteral("节点标记"), chartBox);
  form_.legend = new LegendPanel(chartBox);
  form_.legend->setFont(ViewFont());
  chartGrid->addWidget(new QLabel(QStringLiteral("X轴:"), chartBox), 0, 0);
  chartGrid->addWidget(form_.xZoom, 0, 1);
  chartGrid->addWidget(new QLabel(QStringLiteral("Y轴:"), chartBox), 1, 0);
  chartGrid->addWidget(form_.yZoom, 1, 1);
  chartGrid->addWidget(form_.markers, 2, 0, 1, 2);
  chartGrid->addWidget(form_.legend, 3, 0, 1, 2);
  connect(form_.xZoom, &QComboBox::currentIndexChanged, this, &CDataView::onXZoom);
  connect(form_.yZoom, &QComboBox::currentIndexChanged, this, &CDataView::onYZoom);
  connect(form_.markers, &QCheckBox::toggled, this,
          [this](bool on) { SetPointMarkers(chart_->state(), on); });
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
  return options_.now ? options_.now() : static_cast<int64_t>(std::time(nullptr));
}

int CDataView::formWidth() const {
  const auto* scroll = static_cast<const QScrollArea*>(formPane_);
  return scroll->widget()->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
}

QRect CDataView::placeholder() const {
  return QRect(formWidth() + kFormGap, 0, kListsWidth, kListsHeight);
}

void CDataView::ShowRecordTable(std::shared_ptr<const SampleTable> table,
                                const std::string& recordPath) {
  if (table == nullptr) return;
  const DeviceType previousType = texts_.deviceType();
  hasRecordSet_ = true;
  recordPath_ = recordPath;
  exportPath_.clear();
  texts_.ShowTable(std::move(table));

  paramList_->setRows(texts_.paramRows());

  form_.all->setChecked(true);
  // The date range starts out as the recording's own days.
  if (const std::optional<TimeRange> times = texts_.recordTimes()) {
    form_.fromDate->setDate(LocalDateOf(times->from));
    form_.toDate->setDate(LocalDateOf(times->to));
  }
  afterFill();
  UpdateSummary();
  if (texts_.deviceType() != previousType) {
    form_.legend->setRows(LegendRows(texts_.deviceType(), texts_.chart().names),
                          static_cast<int>(texts_.displayChannels().size()));
    LayoutPanes();
  }
}

void CDataView::RunQuery() {
  Query query;
  if (form_.days->isChecked()) query.kind = QueryKind::Days;
  if (form_.months->isChecked()) query.kind = QueryKind::Months;
  if (form_.dates->isChecked()) query.kind = QueryKind::Dates;
  query.days = form_.dayCount->value();
  query.months = form_.monthCount->value();
  query.fromDate = MiddayOf(form_.fromDate->date());
  query.toDate = MiddayOf(form_.toDate->date());
  const QueryResult result = texts_.Query(query, now());
  if (query.kind == QueryKind::Days || query.kind == QueryKind::Months) {
    form_.fromDate->setDate(LocalDateOf(result.from));
    form_.toDate->setDate(LocalDateOf(result.to));
  }
  afterFill();
  UpdateSummary();
}

void CDataView::afterFill() {
  {
    const QSignalBlocker blockX(form_.xZoom);
    const QSignalBlocker blockY(form_.yZoom);
    form_.xZoom->setCurrentIndex(kOneTimesZoom);
    form_.yZoom->setCurrentIndex(0);
  }
  LoadChartFeed(chart_->state(), texts_.chart(), form_.showLists->isChecked() ? 10 : 5);
  model_->reload();
  const auto& columns = texts_.columns();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    dataList_->setColumnWidth(i, columns[i].width);
  if (texts_.shownCount() > 0) dataList_->scrollToBottom();
  updateEnabling();
  ApplyChannelChecks();
}

void CDataView::updateEnabling() {
  form_.dayCount->setEnabled(form_.days->isChecked());
  form_.monthCount->setEnabled(form_.months->isChecked());
  form_.fromDate->setEnabled(form_.dates->isChecked());
  form_.toDate->setEnabled(form_.dates->isChecked());
  const bool shown = texts_.shownCount() > 0;
  form_.xZoom->setEnabled(shown);
  form_.yZoom->setEnabled(shown);
  form_.markers->setEnabled(shown);
  form_.query->setEnabled(texts_.recordCount() > 0);
}

void CDataView::UpdateSummary() {
  const QString text = QString::fromStdString(texts_.summary());
  setWindowTitle(text);
  emit WindowTextChanged(text);
}

QString CDataView::recordFileName() const {
  return QFileInfo(QFile::decodeName(recordPath_.c_str())).completeBaseName();
}

void CDataView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPanes();
}

void CDataView::LayoutPanes() {
  formPane_->setGeometry(0, 0, formWidth(), height());
  const PaneLayout layout = quor::LayoutPanes(rect(), placeholder(), form_.showLists->isChecked(),
                                              form_.showChart->isChecked(), arrangement_);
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
  chart_->state().SetRedraw(false);
  chart_->state().SetStacked(layout.stackedChart);
  if (hasRecordSet_) ApplyYScales(chart_->state(), texts_.chart(), layout.yDivisions);
  chart_->state().SetRedraw(true);
}

void CDataView::ApplyChannelChecks() {
  const int count = static_cast<int>(texts_.displayChannels().size());
  auto anyShown = [count](const std::array<bool, 8>& checks) {
    for (int k = 0; k < count; ++k)
      if (checks[static_cast<size_t>(k)]) return true;
    return false;
  };
  std::array<bool, 8> checks{};
  for (int k = 0; k < 8; ++k) checks[static_cast<size_t>(k)] = form_.legend->check(k)->isChecked();
  if (count > 0 && !anyShown(checks)) {
    // One channel always stays shown: the previous choice comes back, or the first
    // channel when that choice showed none of this type's channels.
    checks = channelChecks_;
    if (!anyShown(checks)) checks[0] = true;
    for (int k = 0; k < 8; ++k) form_.legend->check(k)->setChecked(checks[static_cast<size_t>(k)]);
  }
  channelChecks_ = checks;
  if (hasRecordSet_)
    ApplyChannelVisibility(chart_->state(), texts_.displayChannels(), channelChecks_);
}

void CDataView::onArrangementClicked() {
  const Arrangement chosen =
      form_.sideBySide->isChecked() ? Arrangement::SideBySide : Arrangement::Stacked;
  const bool changed = chosen != arrangement_;
  arrangement_ = chosen;
  LayoutPanes();
  if (changed) emit ArrangementChanged(arrangement_);
}

void CDataView::onXZoom(int choice) {
  if (texts_.shownCount() > 0) ApplyXZoom(chart_->state(), texts_.chart(), choice);
}

void CDataView::onYZoom(int choice) {
  if (texts_.shownCount() > 0) ApplyYZoom(chart_->state(), texts_.chart(), choice);
}

void CDataView::onDataListRowChosen(int row) {
  if (texts_.shownCount() > 0 && row >= 0) chart_->state().SetCursorIndex(row);
}

void CDataView::onChartNotify(const ChartNotifyPoint& point) {
  if (point.point < 0 || point.point >= texts_.shownCount()) return;
  // Stacked, a click beside every strip selects nothing; overlaid, no series is hit.
  if (point.series == -1 && chart_->state().stacked()) return;
  const QModelIndex index = model_->index(point.point, 0);
  dataList_->scrollTo(index);
  dataList_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CDataView::onExport() {
  if (!hasRecordSet_) return;
  if (exportPath_.isEmpty()) {
    exportPath_ = QDir(options_.dataFolder).filePath(recordFileName() + QStringLiteral(".xlsx"));
  }
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The Office Open XML workbook comes first; ".xls" writes the Excel 97-2003 format.
  dialog.setNameFilters({QStringLiteral("Excel 文件(*.xlsx)"), QStringLiteral("Excel 文件(*.xls)"),
                         QStringLiteral("CSV 文件(*.csv)"), QStringLiteral("文本文件(*.txt)")});
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
  dialog.selectFile(exportPath_);
  const std::optional<QString> chosen = ui_.runSaveDialog(dialog);
  if (!chosen) return;

  const ExportOutcome outcome = ExportByName(QFile::encodeName(*chosen).toStdString(), texts_);
  exportPath_ = QFile::decodeName(outcome.path.c_str());
  if (outcome.kind == ExportKind::Skipped) return;
  const QString text = QStringLiteral("文件:%1\n").arg(exportPath_);
  if (outcome.result) {
    ui_.ShowInfo(this, text + QStringLiteral("导出成功!"));
  } else {
    ui_.ShowWarning(this, text + QStringLiteral("导出失败!"),
                    QString::fromStdString(outcome.result.reason));
  }
}

void CDataView::onCopyChart() {
  if (!hasRecordSet_) return;
  QGuiApplication::clipboard()->setImage(chart_->grab().toImage());
}

}  // namespace quor
