#include "ui/instrument/quor_a1_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "link/instrument/instrument_commands.h"
#include "model/live_block.h"
#include "model/param_block.h"
#include "ui/instrument/live_panel_widget.h"
#include "ui/widgets/my_list_ctrl.h"

namespace quor {

namespace {

// Dialog units of the form's font ("宋体" 10 point) in pixels: a character is 7 pixels
// wide and 14 high, a dialog unit a quarter and an eighth of that.
QRect DialogRect(int x, int y, int width, int height) {
  auto px = [](int units) { return units * 7 / 4; };
  auto py = [](int units) { return units * 14 / 8; };
  return QRect(px(x), py(y), px(width), py(height));
}

QFont FormFont() {
  QFont font(QStringLiteral("宋体"), 10);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont ListFont() {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(14);
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

struct ButtonPlace {
  int command;
  const char* text;
  QRect rect;
};

const ButtonPlace kButtons[] = {
    {cmd::kRefresh, QT_TRANSLATE_NOOP("quor::CQuorA1View", "刷新"), DialogRect(97, 3, 34, 16)},
    {cmd::kSetClock, QT_TRANSLATE_NOOP("quor::CQuorA1View", "校正时钟"),
     DialogRect(141, 3, 41, 16)},
    {cmd::kReadParams, QT_TRANSLATE_NOOP("quor::CQuorA1View", "读入参数"),
     DialogRect(194, 3, 41, 16)},
    {cmd::kSetParams, QT_TRANSLATE_NOOP("quor::CQuorA1View", "设置参数"),
     DialogRect(239, 3, 41, 16)},
    {cmd::kReceiveData, QT_TRANSLATE_NOOP("quor::CQuorA1View", "接收数据"),
     DialogRect(284, 3, 41, 16)},
    {cmd::kStopRecording, QT_TRANSLATE_NOOP("quor::CQuorA1View", "停止记录"),
     DialogRect(333, 3, 41, 16)},
};

constexpr int kIntervals = 5;  // "1s" to "5s"
constexpr int kRowGap = 4;     // pixels between controls of the button row

}  // namespace

CQuorA1View::CQuorA1View(InstrumentController& controller, CTestCtrl& ctrl, bool autoRefresh,
                         QWidget* parent)
    : QWidget(parent), controller_(controller), autoRefreshOn_(autoRefresh) {
  setFont(FormFont());

  autoRefresh_ = new QCheckBox(tr("自动刷新"), this);
  autoRefresh_->setChecked(autoRefresh);
  autoRefresh_->setEnabled(false);  // shows the setting; not for changing here
  auto* label = new QLabel(tr("间隔:"), this);
  interval_ = new QComboBox(this);
  interval_->setAccessibleName(tr("间隔"));
  label->setBuddy(interval_);
  for (int seconds = 1; seconds <= kIntervals; ++seconds)
    interval_->addItem(QStringLiteral("%1s").arg(seconds));
  interval_->setCurrentIndex(std::clamp(controller_.readParamInterval(), 1, kIntervals) - 1);
  connect(interval_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    controller_.setReadParamInterval(index + 1);
    emit intervalChosen(index + 1);
  });

  // The row keeps the form's places, moved right where a control needs more room in
  // the installed font than the form gave it, and grown about its middle where it needs
  // more height.
  int left = 0;
  auto place = [&left](QWidget* control, QRect rect) {
    const QSize needed = control->sizeHint();
    rect.setWidth(std::max(rect.width(), needed.width()));
    if (needed.height() > rect.height()) {
      rect.setTop(rect.top() - (needed.height() - rect.height()) / 2);
      rect.setHeight(needed.height());
    }
    rect.moveLeft(std::max(rect.left(), left));
    control->setGeometry(rect);
    left = rect.right() + 1 + kRowGap;
  };
  place(autoRefresh_, DialogRect(4, 4, 38, 13));
  place(label, DialogRect(47, 5, 22, 13));
  // As high as the buttons.
  place(interval_, DialogRect(70, 3, 23, 16));
  for (const ButtonPlace& entry : kButtons) {
    auto* button = new QPushButton(tr(entry.text), this);
    place(button, entry.rect);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this,
            [this, id = entry.command] { emit commandRequested(id); });
    buttons_[entry.command] = button;
  }

  auto makeList = [this](const QString& title) {
    auto* list = new CMyListCtrl(this);
    list->setAccessibleName(title);
    list->setListFont(ListFont());
    list->setColumns({{title, 160}, {tr("内容"), 200}});
    return list;
  };
  currentList_ = makeList(tr("设置的参数"));
  recordingList_ = makeList(tr("记录的参数"));

  panel_ = new LivePanelWidget(ctrl, this);
  panel_->setAccessibleName(tr("实时数据"));
  panel_->setDeviceType(controller_.deviceType());

  layoutControls();
  updateControls();
}

void CQuorA1View::updateControls() {
  const bool connected = controller_.connected();
  interval_->setEnabled(connected);
  // A button works while its command may run.
  for (const auto& [id, button] : buttons_)
    button->setEnabled(connected && controller_.commandEnabled(id).value_or(false));
  refreshDisplay();
}

void CQuorA1View::refreshDisplay() {
  const DeviceType type = controller_.deviceType();
  panel_->setDeviceType(type);
  if (!controller_.liveValid()) return;
  panel_->showReadings(FormatLiveTexts(controller_.liveBlock(), type),
                       {controller_.connected(), autoRefreshOn_});
}

void CQuorA1View::showParams(ParamList list, const ParamBlock* block, DeviceType type) {
  const ParamTexts texts = block ? FormatParamTexts(*block, type) : ParamTexts{};
  paramList(list)->setRows(ParamRows(texts, type));
}

void CQuorA1View::statusChanged(const InstrumentStatus& /*status*/) { updateControls(); }

void CQuorA1View::liveChanged(const LiveBlock& /*block*/, DeviceType /*type*/) { refreshDisplay(); }

CMyListCtrl* CQuorA1View::paramList(ParamList list) const {
  return list == ParamList::Current ? currentList_ : recordingList_;
}

QPushButton* CQuorA1View::button(int command) const {
  const auto it = buttons_.find(command);
  return it == buttons_.end() ? nullptr : it->second;
}

void CQuorA1View::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutControls();
}

// The lists keep their left and top and reach the right and bottom edges, the upper
// one two fifths of their height; the panel area fills the rest on the left.
void CQuorA1View::layoutControls() {
  const int width = std::max(0, this->width() - kListsLeft);
  const int height = std::max(0, this->height() - kListsTop);
  const int upper = height * 2 / 5;
  currentList_->setGeometry(kListsLeft, kListsTop, width, upper);
  recordingList_->setGeometry(kListsLeft, kListsTop + upper, width, height - upper);
  panel_->setGeometry(0, kListsTop, kListsLeft, height);
}

}  // namespace quor
