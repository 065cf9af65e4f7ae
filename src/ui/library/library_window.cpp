/*
 * Shows the record library in a filterable, sortable table and acts on the entry the table's
 * current row points at. Every filter change calls refresh, which builds an EntryFilter from the
 * controls, asks the library to list matching entries, hands them to the LibraryEntryModel and
 * puts the current row back on the same entry id if it is still listed. The buttons open an entry
 * or its instrument's history through the callbacks given to the constructor, or export, annotate,
 * review, remove or verify entries through the library, refreshing after a note, review or removal
 * and showing the library's error text in a warning box.
 */
#include "ui/library/library_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QVBoxLayout>

#include "library/library_texts.h"
#include "model/platform.h"
#include "ui/library/library_entry_model.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor {
namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// The width that shows `edit`'s placeholder whole: a line edit draws it inside the style's
// contents rectangle less its text margins and 2 pixels either side, and cuts it short
// when it is wider.
int PlaceholderFitWidth(const QLineEdit* edit) {
  // The 1000-pixel rectangle is only a probe: subtracting the contents width from it leaves the
  // frame's share, which does not depend on the probe's width.
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = QRect(0, 0, 1000, edit->sizeHint().height());
  option.lineWidth = edit->hasFrame()
                         ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                         : 0;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  constexpr int kTextSideMargin = 2;
  const QMargins margins = edit->textMargins();
  return option.rect.width() - contents.width() + margins.left() + margins.right() +
         2 * kTextSideMargin + edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + 1;
}

// The width that shows `edit`'s date whole. With its calendar button a date box is drawn
// as an editable combo box, whose button is wider than the spin arrows its size hint
// makes room for, so the hint cuts the date's last digit.
int DateFitWidth(const QDateEdit* edit) {
  QStyleOptionComboBox option;
  option.initFrom(edit);
  option.editable = true;
  const QFontMetrics metrics = edit->fontMetrics();
  // The widest date: eights are the widest digits in most faces.
  const QString widest = QDate(2888, 8, 28).toString(edit->displayFormat());
  // Two average characters of slack around the widest date; sizeFromContents then adds the combo
  // box frame and button.
  const QSize text(metrics.horizontalAdvance(widest) + 2 * metrics.averageCharWidth(),
                   metrics.height());
  return edit->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, edit).width();
}

}  // namespace

LibraryWindow::LibraryWindow(RecordLibrary& library, std::function<void(int64_t id)> openEntry,
                             std::function<void(const std::string& number)> openHistory,
                             QWidget* parent)
    : QDialog(parent),
      library_(library),
      openEntry_(std::move(openEntry)),
      openHistory_(std::move(openHistory)) {
  // The title carries the library's location, so two windows over different libraries can be told
  // apart.
  setWindowTitle(tr("记录库") + QStringLiteral(" - ") + Qs(library.location()));
  setObjectName(QStringLiteral("libraryWindow"));

  logger_ = new QLineEdit;
  logger_->setObjectName(QStringLiteral("loggerFilter"));
  logger_->setPlaceholderText(tr("仪器编号"));
  logger_->setMinimumWidth(PlaceholderFitWidth(logger_));
  type_ = new QComboBox;
  type_->setObjectName(QStringLiteral("typeFilter"));
  // The all-models item carries 0 and each model its DeviceType; filter() passes this data as
  // deviceType.
  type_->addItem(tr("全部型号"), 0);
  for (DeviceType t = kFirstDeviceType; t <= kLastDeviceType; ++t)
    type_->addItem(Qs(GetModelName(t)), t);
  dated_ = new QCheckBox(tr("日期"));
  // The range starts one month back; both date boxes stay disabled until the date box is checked.
  from_ = new QDateEdit(QDate::currentDate().addMonths(-1));
  to_ = new QDateEdit(QDate::currentDate());
  for (QDateEdit* edit : {from_, to_}) {
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Measured after setDisplayFormat, since DateFitWidth formats its sample date with the box's
    // display format.
    edit->setMinimumWidth(DateFitWidth(edit));
    edit->setEnabled(false);
  }
  breached_ = new QCheckBox(tr("超限"));
  breached_->setObjectName(QStringLiteral("breachedFilter"));
  reviewed_ = new QComboBox;
  reviewed_->setObjectName(QStringLiteral("reviewedFilter"));
  // The order matters: filter() reads index 0 as any, 1 as reviewed and 2 as not reviewed.
  reviewed_->addItems({tr("全部"), tr("已审核"), tr("未审核")});
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("searchBox"));
  search_->setPlaceholderText(tr("搜索"));
  search_->setAccessibleName(tr("搜索"));

  auto* filters = new QHBoxLayout;
  filters->addWidget(logger_);
  filters->addWidget(type_);
  filters->addWidget(dated_);
  filters->addWidget(from_);
  filters->addWidget(new QLabel(QStringLiteral("-")));
  filters->addWidget(to_);
  filters->addWidget(breached_);
  filters->addWidget(reviewed_);
  filters->addWidget(search_, 1);

  // The header texts must follow the model's Column order, since headerData serves them by
  // section.
  entries_ =
      new LibraryEntryModel({tr("序号"), tr("仪器编号"), tr("测量名"), tr("型号"), tr("首条记录"),
                             tr("末条记录"), tr("记录数"), tr("超限"), tr("已审核"), tr("备注")},
                            tr("是"), this);
  table_ = new QTableView;
  table_->setObjectName(QStringLiteral("entryList"));
  table_->setAccessibleName(tr("记录库"));
  table_->setModel(entries_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSortingEnabled(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // The record times whole, "2020-09-13 12:26:40".
  const int timeWidth =
      table_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16;
  table_->setColumnWidth(LibraryEntryModel::kFirst, timeWidth);
  table_->setColumnWidth(LibraryEntryModel::kLast, timeWidth);
  for (int column = 0; column < LibraryEntryModel::kColumnCount; ++column) {
    table_->setColumnWidth(
        column, HeaderFitWidth(table_->horizontalHeader(), column, table_->columnWidth(column)));
  }
  connect(table_, &QTableView::doubleClicked, this, [this] { openCurrent(); });

  auto* buttons = new QHBoxLayout;
  // Each button gets an object name for lookup and calls its member slot on click.
  const auto button = [this, buttons](const QString& text, const char* name,
                                      void (LibraryWindow::*slot)()) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button(tr("打开"), "openButton", &LibraryWindow::openCurrent);
  button(tr("仪器历史记录"), "historyButton", &LibraryWindow::openHistory);
  button(tr("导出..."), "exportButton", &LibraryWindow::exportCurrent);
  button(tr("备注..."), "noteButton", &LibraryWindow::noteCurrent);
  button(tr("审核..."), "reviewButton", &LibraryWindow::reviewCurrent);
  button(tr("删除"), "removeButton", &LibraryWindow::removeCurrent);
  button(tr("校验"), "verifyButton", &LibraryWindow::verifyAll);
  buttons->addStretch(1);
  auto* close = new QPushButton(tr("关闭"));
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(980, 520);

  connect(logger_, &QLineEdit::textChanged, this, &LibraryWindow::refresh);
  connect(search_, &QLineEdit::textChanged, this, &LibraryWindow::refresh);
  connect(type_, &QComboBox::currentIndexChanged, this, &LibraryWindow::refresh);
  connect(reviewed_, &QComboBox::currentIndexChanged, this, &LibraryWindow::refresh);
  connect(breached_, &QCheckBox::toggled, this, &LibraryWindow::refresh);
  connect(dated_, &QCheckBox::toggled, this, [this](bool on) {
    from_->setEnabled(on);
    to_->setEnabled(on);
    refresh();
  });
  connect(from_, &QDateEdit::dateChanged, this, &LibraryWindow::refresh);
  connect(to_, &QDateEdit::dateChanged, this, &LibraryWindow::refresh);
  // Fills the table once; after this only the filter signals and the actions refresh it.
  refresh();
}

EntryFilter LibraryWindow::filter() const {
  EntryFilter f;
  f.instrumentNumber = logger_->text().trimmed().toStdString();
  f.deviceType = type_->currentData().toInt();
  if (dated_->isChecked()) {
    // Whole local days: a range of 2020-09-01 to 2020-09-13 runs from the start of the first day
    // through the end of the last one.
    f.from = from_->date().startOfDay().toSecsSinceEpoch();
    f.to = to_->date().endOfDay().toSecsSinceEpoch();
  }
  f.breachedOnly = breached_->isChecked();
  // Left unset for "all"; true for index 1, false for index 2.
  if (reviewed_->currentIndex() > 0) f.reviewed = reviewed_->currentIndex() == 1;
  f.text = search_->text().trimmed().toStdString();
  return f;
}

void LibraryWindow::refresh() {
  std::vector<EntryInfo> entries;
  std::string error;
  // On a listing error the warning is shown and the table keeps its previous rows.
  if (!library_.list(filter(), entries, error)) return warn(tr("记录库出错!"), error);
  // Read before setEntries, because the model reset clears the view's current index; 0 when
  // nothing is current, which matches no row.
  const int64_t id = currentId();
  entries_->setEntries(std::move(entries));
  if (const int row = entries_->rowOf(id); row >= 0)
    table_->setCurrentIndex(entries_->index(row, LibraryEntryModel::kId));
}

std::vector<int64_t> LibraryWindow::shownIds() const {
  std::vector<int64_t> ids;
  // Ids in view order, which follows the current sort.
  for (int row = 0; row < entries_->rowCount(); ++row) ids.push_back(entries_->entry(row).id);
  return ids;
}

const EntryInfo* LibraryWindow::current() const {
  const QModelIndex index = table_->currentIndex();
  // Points into the model's entries, so it holds only until the next setEntries.
  return index.isValid() ? &entries_->entry(index.row()) : nullptr;
}

int64_t LibraryWindow::currentId() const {
  const EntryInfo* entry = current();
  // 0 stands for no current entry; each action below returns early on it.
  return entry ? entry->id : 0;
}

void LibraryWindow::openCurrent() {
  if (const int64_t id = currentId(); id != 0) openEntry_(id);
}

void LibraryWindow::openHistory() {
  if (const EntryInfo* entry = current()) openHistory_(entry->instrumentNumber);
}

void LibraryWindow::exportCurrent() {
  const int64_t id = currentId();
  if (id == 0) return;
  std::vector<uint8_t> bytes;
  std::string error;
  // The entry's bytes are fetched before the file dialog, so a library error shows before a path
  // is asked for; an empty path is a cancelled dialog.
  if (!library_.entryBytes(id, bytes, error)) return warn(tr("记录库出错!"), error);
  const QString path =
      QFileDialog::getSaveFileName(this, tr("导出"), QString(), tr("记录文件 (*.QuorRec)"));
  if (path.isEmpty()) return;
  // encodeName converts the path to the local file-name encoding for the byte-string file call.
  const std::string file = QFile::encodeName(path).toStdString();
  if (const FileResult written = ReplaceFileBytes(file, bytes); !written)
    warn(tr("文件:%1\n导出失败!").arg(path), written.reason);
}

void LibraryWindow::noteCurrent() {
  const EntryInfo* entry = current();
  if (entry == nullptr) return;
  // The id and old note are copied before the dialog runs, so nothing reads through the entry
  // pointer afterwards.
  const int64_t id = entry->id;
  const QString old = Qs(entry->note);
  bool ok = false;
  const QString note =
      QInputDialog::getText(this, tr("备注"), tr("备注:"), QLineEdit::Normal, old, &ok);
  std::string error;
  // Saved only when the dialog was confirmed; refresh runs either way so the note column shows the
  // library's stored text.
  if (ok && !library_.setNote(id, note.toStdString(), error)) warn(tr("记录库出错!"), error);
  refresh();
}

void LibraryWindow::reviewCurrent() {
  const int64_t id = currentId();
  if (id == 0) return;
  bool ok = false;
  // The review comment starts empty, unlike the note, which starts from the existing text.
  const QString comment =
      QInputDialog::getText(this, tr("审核"), tr("审核意见:"), QLineEdit::Normal, QString(), &ok);
  std::string error;
  if (ok && !library_.review(id, comment.toStdString(), error)) warn(tr("记录库出错!"), error);
  refresh();
}

void LibraryWindow::removeCurrent() {
  const int64_t id = currentId();
  if (id == 0) return;
  const QString question = tr("确定要从记录库中删除编号为%1的记录吗?").arg(id);
  // Only an explicit Yes removes the entry; any other answer returns without touching the library.
  if (QMessageBox::question(this, tr("记录库"), question) != QMessageBox::Yes) return;
  std::string error;
  if (!library_.remove(id, error)) warn(tr("记录库出错!"), error);
  refresh();
}

void LibraryWindow::verifyAll() {
  std::vector<VerifyMismatch> mismatches;
  std::string error;
  // A library error stops here; otherwise no mismatch gets an information box and any mismatches
  // get one warning line per changed entry id.
  if (!library_.verify(mismatches, error)) return warn(tr("记录库出错!"), error);
  if (mismatches.empty()) {
    QMessageBox::information(this, tr("记录库"), tr("记录库中的记录都没有改动."));
    return;
  }
  QStringList lines;
  for (const VerifyMismatch& m : mismatches) lines << tr("记录库中编号%1的记录已被改动!").arg(m.id);
  QMessageBox::warning(this, tr("记录库"), lines.join(QLatin1Char('\n')));
}

void LibraryWindow::warn(const QString& text, const std::string& reason) {
  QMessageBox::warning(this, tr("记录库"),
                       reason.empty() ? text : text + QLatin1Char('\n') + Qs(reason));
}

}  // namespace quor
