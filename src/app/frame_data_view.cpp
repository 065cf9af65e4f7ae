/*
 * Adapts CDataView to the main frame. The view gets its start options from the settings and its
 * dialogs from the program's message boxes, and it writes its later arrangement, statistics and
 * white-plot changes back to the settings. It shows each table the record document reports. As the
 * frame's active view it answers the export, copy-chart, statistics and white-plot commands and
 * leaves every other id to the frame.
 */
#include "app/frame_data_view.h"

#include <QFileDialog>
#include <QPointer>

#include "app/command_ids.h"
#include "app/message_box.h"
#include "app/quor_a1_app.h"
#include "document/record_document.h"

namespace quor {

namespace {

// The program's own dialog and message boxes.
class MessageBoxUi final : public DataViewUi {
 public:
  std::optional<QString> runSaveDialog(QFileDialog& dialog) override {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
  }
  void ShowInfo(QWidget* owner, const QString& text) override { quor::ShowInfo(owner, text); }
  void ShowWarning(QWidget* owner, const QString& text, const QString& reason) override {
    quor::ShowWarning(owner, text, reason);
  }
};

// One shared instance for every data view; the function-local static is made on first use and
// lives until exit.
MessageBoxUi& Ui() {
  static MessageBoxUi ui;
  return ui;
}

DataViewOptions Options(CQuorA1App& app) {
  DataViewOptions options;
  // A trendPos of 0 gives the side-by-side arrangement; any other value gives the stacked one.
  options.arrangement =
      app.settings().trendPos == 0 ? Arrangement::SideBySide : Arrangement::Stacked;
  options.dataFolder = app.dataFolder();
  options.showStats = app.settings().showStats;
  options.whitePlot = app.settings().whitePlot;
  return options;
}

}  // namespace

FrameDataView::FrameDataView(CQuorA1App& app, RecordDocument& document, QWidget* parent)
    : CDataView(Ui(), Options(app), parent) {
  connect(this, &CDataView::arrangementChanged, this, [&app](Arrangement arrangement) {
    app.settings().trendPos = static_cast<int>(arrangement);
  });
  connect(this, &CDataView::statsShownChanged, this,
          [&app](bool shown) { app.settings().showStats = shown; });
  connect(this, &CDataView::whitePlotChanged, this,
          [&app](bool white) { app.settings().whitePlot = white; });
  // The listener holds a QPointer, so a table reported after the view is deleted is dropped
  // instead of reaching a dead view.
  document.addListener([view = QPointer<FrameDataView>(this), &document](const auto& table) {
    if (view) view->ShowRecordTable(table, document.path());
  });
  // A record set loaded before the view existed is shown at once; later ones come through the
  // listener.
  if (document.hasRecordSet()) ShowRecordTable(document.table(), document.path());
}

std::optional<bool> FrameDataView::commandEnabled(int id) const {
  // Export and copy need a record set, and the two view toggles are always enabled; nullopt leaves
  // the id to the frame and its other targets.
  if (id == cmd::kExport || id == cmd::kCopyChart) return hasRecordSet();
  if (id == cmd::kViewStats || id == cmd::kViewWhitePlot) return true;
  return std::nullopt;
}

void FrameDataView::runCommand(int id) {
  if (id == cmd::kExport) onExport();
  if (id == cmd::kCopyChart) onCopyChart();
  if (id == cmd::kViewStats) setStatsShown(!statsShown());
  if (id == cmd::kViewWhitePlot) setWhitePlot(!whitePlot());
}

}  // namespace quor
