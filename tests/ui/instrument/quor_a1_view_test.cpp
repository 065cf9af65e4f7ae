// The instrument view over a controller connected to a simulated logger: the split of
// the lists, the enabling of the controls, the list rows, the refresh interval and the
// buttons' commands.
#include "ui/instrument/quor_a1_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "link/instrument/instrument_commands.h"
#include "link/scripted_ui.h"
#include "panel_test_support.h"
#include "sim/sim_backend.h"
#include "ui/instrument/live_panel_widget.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor::test {
namespace {

// The six buttons in the order the click test presses them. Without a connection all six are off;
// after connecting, all but cmd::kSetParams are on; after a successful refresh all six are on.
constexpr int kButtonCommands[] = {cmd::kRefresh,   cmd::kSetClock,    cmd::kReadParams,
                                   cmd::kSetParams, cmd::kReceiveData, cmd::kStopRecording};

// The backend, the link and the controller share one manual clock, so simulated time moves only
// when a test advances it. The controller reports to the scripted UI, and the view sits on top of
// the controller.
class CQuorA1ViewTest : public testing::Test {
 protected:
  // Registering the scripted UI lets its counters, such as liveChanges, show what the controller
  // reported.
  CQuorA1ViewTest() { controller.addListener(ui); }

  // Each logger gets 100 records. The returned logger lets a test script failures or read the
  // logger's parameters.
  SimLogger& addLogger(DeviceType type) {
    SimLoggerOptions options;
    options.type = type;
    options.records = 100;
    return backend.add(options);
  }

  // Reads column c of every row of the chosen list, top to bottom, so the result can be compared
  // with the expected labels or texts.
  QStringList column(ParamList list, int c) const {
    QStringList texts;
    const CMyListCtrl* l = view.paramList(list);
    for (int r = 0; r < l->rowCount(); ++r) texts << l->text(r, c);
    return texts;
  }

  // Members are built in declaration order, and later ones take references to earlier ones. The
  // zone guard and the clock must therefore come before the backend, the link, the controller and
  // the view. The link's time zone minutes are computed under the guarded zone from the clock's
  // current seconds.
  TzGuard zone{"Asia/Shanghai"};
  ManualClock clock;
  SimBackend backend{clock};
  LoggerLink link{backend, clock, ComputeTimeZoneMinutes(clock.nowSeconds())};
  ScriptedUi ui;
  RecordDocument document;
  InstrumentController controller{link, clock, ui, document, InstrumentSettings{}};
  CTestCtrl ctrl;
  CQuorA1View view{controller, ctrl, true};
};

// height is the space below kListsTop. The upper list gets height * 2 / 5, rounded down by integer
// division. QRect::bottom() is top + height - 1, so the lower list starts on the row right after
// the upper one and ends on the view's last row and column. The live panel fills the strip left of
// kListsLeft for the full height.
TEST_F(CQuorA1ViewTest, ListsSplitTwoFifthsAndKeepTheirLeftEdge) {
  view.show();  // a shown view lays out at once
  for (const QSize size : {QSize(900, 600), QSize(700, 401), QSize(400, 200)}) {
    view.resize(size);
    const QRect upper = view.paramList(ParamList::Current)->geometry();
    const QRect lower = view.paramList(ParamList::Recording)->geometry();
    const int height = size.height() - CQuorA1View::kListsTop;
    EXPECT_EQ(upper, QRect(CQuorA1View::kListsLeft, CQuorA1View::kListsTop,
                           size.width() - CQuorA1View::kListsLeft, height * 2 / 5));
    EXPECT_EQ(lower.top(), upper.bottom() + 1);
    EXPECT_EQ(lower.bottom(), size.height() - 1);
    EXPECT_EQ(lower.left(), upper.left());
    EXPECT_EQ(lower.right(), size.width() - 1);
    EXPECT_EQ(view.livePanel()->geometry(),
              QRect(0, CQuorA1View::kListsTop, CQuorA1View::kListsLeft, height));
  }
}

TEST_F(CQuorA1ViewTest, ControlsFollowTheConnectionAndTheCommandRules) {
  EXPECT_FALSE(view.intervalList()->isEnabled());
  for (int id : kButtonCommands) EXPECT_FALSE(view.button(id)->isEnabled()) << id;
  EXPECT_FALSE(view.autoRefreshCheck()->isEnabled());
  EXPECT_TRUE(view.autoRefreshCheck()->isChecked());

  SimLogger& logger = addLogger(1);
  logger.failReport(5);  // the connection's live read fails: no communication yet
  ASSERT_TRUE(controller.connect());
  view.UpdateControls();
  EXPECT_TRUE(view.intervalList()->isEnabled());
  for (int id : kButtonCommands)
    EXPECT_EQ(view.button(id)->isEnabled(), id != cmd::kSetParams) << id;
  // Only a successful live read enables cmd::kSetParams. The auto refresh check stays disabled
  // even then.
  ASSERT_TRUE(controller.refresh());
  view.UpdateControls();
  for (int id : kButtonCommands) EXPECT_TRUE(view.button(id)->isEnabled()) << id;
  EXPECT_FALSE(view.autoRefreshCheck()->isEnabled());  // never for changing here

  controller.disconnect();
  view.UpdateControls();
  EXPECT_FALSE(view.intervalList()->isEnabled());
  for (int id : kButtonCommands) EXPECT_FALSE(view.button(id)->isEnabled()) << id;
}

// The current list gets the logger's block and the recording list gets nullptr. Both still show
// every label row for type 5, but only the first has texts.
TEST_F(CQuorA1ViewTest, ListsShowTheTypesRowsWithOrWithoutTexts) {
  SimLogger& logger = addLogger(5);
  ASSERT_TRUE(controller.connect());
  const ParamBlock& current = logger.currentParams();
  view.ShowParams(ParamList::Current, &current, 5);
  view.ShowParams(ParamList::Recording, nullptr, 5);

  QStringList labels, texts;
  // The expected rows come from FormatParamTexts and ParamRows over the logger's current block.
  // The test therefore checks the view's rows against those helpers.
  for (const auto& [label, text] : ParamRows(FormatParamTexts(current, 5), 5)) {
    labels << QString::fromStdString(label);
    texts << QString::fromStdString(text);
  }
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(column(ParamList::Current, 0), labels);
  EXPECT_EQ(column(ParamList::Current, 1), texts);
  EXPECT_EQ(column(ParamList::Recording, 0), labels);  // labels, empty texts
  EXPECT_EQ(column(ParamList::Recording, 1), QStringList(labels.size(), QString()));

  const CMyListCtrl* list = view.paramList(ParamList::Recording);
  EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "记录的参数");
  EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "内容");
  EXPECT_EQ(list->columnWidth(0), 160);
  EXPECT_EQ(list->columnWidth(1), 200);
  EXPECT_EQ(view.paramList(ParamList::Current)->model()->headerData(0, Qt::Horizontal).toString(),
            "设置的参数");
}

// Index 2 holds "3s". Choosing it sets the controller's read interval to 3 and emits
// intervalChosen once with 3.
TEST_F(CQuorA1ViewTest, IntervalChoiceReachesTheController) {
  QStringList entries;
  for (int i = 0; i < view.intervalList()->count(); ++i)
    entries << view.intervalList()->itemText(i);
  EXPECT_EQ(entries, (QStringList{"1s", "2s", "3s", "4s", "5s"}));
  EXPECT_EQ(view.intervalList()->currentIndex(), 0);

  addLogger(1);
  ASSERT_TRUE(controller.connect());
  view.UpdateControls();
  QSignalSpy chosen(&view, &CQuorA1View::intervalChosen);
  view.intervalList()->setCurrentIndex(2);
  EXPECT_EQ(controller.readParamInterval(), 3);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);

  // The next tick reads at once, although the last read is less than 3 s ago.
  controller.onLiveTimer();
  // Captured after the first tick's read, so each later read adds one to liveChanges.
  const int before = ui.liveChanges;
  clock.advanceMs(500);
  controller.onLiveTimer();
  EXPECT_EQ(ui.liveChanges, before);  // 500 ms later: within the 3 s
  // Choosing a new interval makes the next tick read at once. The test expects this even though
  // only 500 ms have passed, which is also short of the new 1 s.
  view.intervalList()->setCurrentIndex(0);
  controller.onLiveTimer();
  EXPECT_EQ(ui.liveChanges, before + 1);
}

// Each click must emit commandRequested exactly once with its own id, in click order.
// cmd::kConnect has no button in the view.
TEST_F(CQuorA1ViewTest, ButtonsForwardTheirCommands) {
  addLogger(1);
  ASSERT_TRUE(controller.connect());
  view.UpdateControls();
  QSignalSpy commands(&view, &CQuorA1View::commandRequested);
  for (int id : kButtonCommands) QTest::mouseClick(view.button(id), Qt::LeftButton);
  // std::size of the array is six; the cast matches the type QSignalSpy::size returns.
  ASSERT_EQ(commands.size(), static_cast<qsizetype>(std::size(kButtonCommands)));
  for (size_t i = 0; i < std::size(kButtonCommands); ++i)
    EXPECT_EQ(commands.at(static_cast<qsizetype>(i)).at(0).toInt(), kButtonCommands[i]);
  EXPECT_EQ(view.button(cmd::kSetParams)->text(), "设置参数");
  EXPECT_EQ(view.button(cmd::kConnect), nullptr);  // menu and toolbar only
}

// The probe is 100 pixels right of and 17 below the origin that LivePanel::SurfaceOrigin gives for
// the panel's own rectangle. It is then shifted by the panel's top-left into view coordinates. The
// colour goes from the empty window, to black when connected with auto refresh, to the offline ink
// after disconnecting.
TEST_F(CQuorA1ViewTest, PanelShowsReadingsOnlyOnceALiveReadArrived) {
  view.resize(800, 500);
  addLogger(1);
  const QRect panelArea = view.livePanel()->geometry();
  const QPoint headerLine = panelArea.topLeft() +
                            LivePanel::SurfaceOrigin(QRect(QPoint(), panelArea.size()), 1) +
                            QPoint(100, 17);
  // grab() renders the whole view. The alpha byte is masked off so the pixel compares with the RGB
  // constants.
  auto shown = [this, headerLine] { return view.grab().toImage().pixel(headerLine) & 0xFFFFFFu; };
  view.UpdateControls();
  EXPECT_EQ(shown(), kWindow);  // the empty display window
  ASSERT_TRUE(controller.connect());
  view.UpdateControls();
  EXPECT_EQ(shown(), kBlack);  // connected with auto refresh
  controller.disconnect();
  view.UpdateControls();
  EXPECT_EQ(shown(), kOfflineInk);
}

}  // namespace
}  // namespace quor::test
