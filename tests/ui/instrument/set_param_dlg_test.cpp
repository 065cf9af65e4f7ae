// The parameter dialog, driven through its controls' accessible names as UI automation
// would: which controls each type shows, the messages while typing with the focus on the
// refused edit, the defaults, and OK writing exactly what the form encodes.
#include "ui/instrument/set_param_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

namespace quor::test {
namespace {

using F = ParamField;

// Passed to both the dialog and the bare form. The modal edit test expects this value at
// param::kTimeZone after OK.
constexpr int16_t kTimeZone = -480;
// A non-zero setting time, so the dialog opens on the block's values; a block with setting time 0
// opens on the defaults.
constexpr uint32_t kSetAt = 1'800'000'000;

// The dialog with its message box replaced by a record of the messages.
class ScriptedDlg : public CSetParamDlg {
 public:
  using CSetParamDlg::CSetParamDlg;
  // Every refusal appends its text, so comparing the whole vector checks both that there was
  // exactly one message and what it said.
  std::vector<std::string> messages;

 protected:
  // Recording the message instead of showing a box keeps the tests from blocking on a modal
  // message.
  void warn(const QString& text) override { messages.push_back(text.toStdString()); }
};

// A block as a logger of `type` holds it after a configuration.
ParamBlock Configured(DeviceType type) {
  ParamBlock b;
  b.setU8(param::kAddress, 7);
  b.setInstrumentNumber("A12");
  b.setMeasurementName("仓库");
  b.setU16(param::kConfiguredCount, 500);
  // Interval 2 with unit index 1 opens as "2" and "Min". With 500 records this gives 1000 minutes,
  // shown as "16小时 40分钟 ".
  b.setU8(param::kIntervalValue, 2);
  b.setU8(param::kIntervalUnit, 1);
  b.setU8(param::kLedFlash, 10);
  // By these codes, temperature limits step by 0.1 degree from -40 ℃. Code 300 is -10 ℃ and 800 is
  // 40 ℃.
  b.setU16(param::kLowLimit, 300);   // -10 ℃ (sound level: 30 dB)
  b.setU16(param::kHighLimit, 800);  // 40 ℃ (80 dB)
  b.setU16(param::kLowHumLimit, type == 7 ? 0 : 200);
  b.setU16(param::kHighHumLimit, 900);
  b.setU8(param::kAlarmIndication, 2);
  b.setU32(param::kSettingTime, kSetAt);
  b.setU16(param::kStoredCount, 321);
  // Only types for which HasGasLimit holds get a gas limit. Type 11 uses the formaldehyde code,
  // the others a ppm value.
  if (HasGasLimit(type)) b.setU16(param::kGasLimit, type == 11 ? 50 : 1000);  // 0.5 mg/m3, 1000 ppm
  // The opening test reads coefficient B back as "-0.25".
  if (type == 6) SetFlowCoefficients(b, 1.5f, -0.25f, 12.5f);
  return b;
}

class SetParamDlgTest : public testing::Test {
 protected:
  // Assigning the unique_ptr destroys any dialog a previous case opened. Waiting for activation
  // matters because the focus checks need an active window.
  ScriptedDlg& Open(DeviceType type, const ParamBlock& block) {
    dialog = std::make_unique<ScriptedDlg>(type, kTimeZone, block);
    dialog->show();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return *dialog;
  }

  // Looks controls up by accessible name, the name UI automation sees, and returns nullptr when
  // none matches. Get does the same but also records a test failure.
  template <class T = QWidget>
  T* Find(const char* name) const {
    const QString wanted = QString::fromUtf8(name);
    for (T* widget : dialog->findChildren<T*>()) {
      if (widget->accessibleName() == wanted) return widget;
    }
    return nullptr;
  }
  template <class T = QWidget>
  T* Get(const char* name) const {
    T* widget = Find<T>(name);
    if (widget == nullptr) ADD_FAILURE() << "no control " << name;
    return widget;
  }

  // isVisibleTo(dialog) checks the control's own hidden state and that of its ancestors up to the
  // dialog. A control hidden for the type counts as not shown.
  bool Shown(const char* name) const { return Get(name) && Get(name)->isVisibleTo(dialog.get()); }
  // Compares the label's whole text, trailing spaces included, as in "PPM  " or "8分钟 20秒 ".
  bool LabelShown(const char* text) const {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text() == QString::fromUtf8(text) && label->isVisibleTo(dialog.get())) return true;
    }
    return false;
  }

  // The edit of a control: a line edit or the record count's editable list.
  QLineEdit* EditOf(const char* name) const {
    // The record count is an editable combobox, so its text lives in the combobox's own line edit.
    if (auto* list = Find<QComboBox>(name)) return list->lineEdit();
    return Get<QLineEdit>(name);
  }
  std::string Text(const char* name) const { return EditOf(name)->text().toStdString(); }
  std::string Current(const char* name) const {
    return Get<QComboBox>(name)->currentText().toStdString();
  }
  bool Checked(const char* name) const { return Get<QAbstractButton>(name)->isChecked(); }

  // Types over the whole text of an edit, key by key, as a user does (Chinese comes
  // through the input method at once); the focus stays where it was.
  void Type(const char* name, const char* text) {
    QLineEdit* edit = EditOf(name);
    // Selecting all first makes the first keystroke replace the old text.
    edit->selectAll();
    const QString typed = QString::fromUtf8(text);
    for (const QChar c : typed) {
      if (c.unicode() < 0x80) {
        // keyClick takes a Latin-1 character, so only ASCII goes through it. Other characters are
        // sent as an input method commit, one character per event.
        QTest::keyClick(edit, c.toLatin1());
      } else {
        QInputMethodEvent event;
        event.setCommitString(c);
        QApplication::sendEvent(edit, &event);
      }
    }
  }
  void Click(const char* name) { Get<QAbstractButton>(name)->click(); }
  // setCurrentIndex alone does not emit activated, which Qt emits only for user interaction, so
  // the helper emits it to stand for a user's choice.
  void choose(const char* name, int index) {
    auto* list = Get<QComboBox>(name);
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  // The focus may be inside the control, such as the line edit of the editable record count list,
  // so descendants count too.
  bool HasFocus(const char* name) const {
    QWidget* focus = dialog->focusWidget();
    QWidget* control = Get(name);
    return focus != nullptr && (focus == control || control->isAncestorOf(focus));
  }

  std::unique_ptr<ScriptedDlg> dialog;
};

// Each case opens a fresh dialog on an empty block. It checks the common controls, then the
// controls that must be shown and hidden for that type.
TEST_F(SetParamDlgTest, ShowsTheControlsOfTheType) {
  const std::vector<const char*> always = {
      "地址(1-254):",    "仪器编号:", "测量名称:", "测量记录数:", "记录间隔:", "记录间隔单位",
      "当前计算机时间:", "手动测量",  "立即测量",  "默认参数",    "确定(O)",   "取消(C)"};
  const struct {
    DeviceType type;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  } cases[] = {
      {1,
       {"工作LED闪烁:", "报警方式:", "℃(摄氏度)", "温度报警域值: 低", "湿度报警域值: 高"},
       {"气压测量单位:", "流量测量单位:", "流量计算参数: A", "噪声报警域值: 低", "快速", "A级",
        "CO2报警域值: 高", "循环记录", "延时:"}},
      {2,
       {"循环记录", "温度报警域值: 高", "湿度报警域值: 低"},
       {"工作LED闪烁:", "报警方式:", "气压测量单位:"}},
      {6,
       {"气压测量单位:", "流量测量单位:", "流量计算参数: A", "流量计算参数: C", "℉(华氏度)",
        "湿度报警域值: 低"},
       {"工作LED闪烁:", "报警方式:", "噪声报警域值: 低", "CO2报警域值: 高", "延时:"}},
      {7,
       {"噪声报警域值: 低", "噪声报警域值: 高", "快速", "慢速", "A级", "C级"},
       {"℃(摄氏度)", "温度报警域值: 低", "湿度报警域值: 低",
        "工作LED闪烁:", "报警方式:", "流量测量单位:"}},
      {9, {"噪声报警域值: 高", "工作LED闪烁:", "报警方式:"}, {"快速", "A级", "温度报警域值: 高"}},
      {10, {"延时:", "工作LED闪烁:", "温度报警域值: 低"}, {"湿度报警域值: 低", "循环记录"}},
      {8, {"CO2报警域值: 高", "湿度报警域值: 低"}, {"工作LED闪烁:", "气压测量单位:"}},
      {11, {"甲醛报警域值: 高", "湿度报警域值: 高"}, {"报警方式:", "延时:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    Open(c.type, {});
    for (const char* name : always) EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : c.shown) EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(Shown(name)) << name;
  }
  // Row labels hide with their controls; the gas alarm is relabelled for formaldehyde.
  Open(7, {});
  EXPECT_TRUE(LabelShown("噪声报警域值:"));
  EXPECT_FALSE(LabelShown("温度报警域值:"));
  EXPECT_FALSE(LabelShown("温度测量单位:"));
  Open(11, {});
  EXPECT_TRUE(LabelShown("甲醛报警域值:"));
  EXPECT_TRUE(LabelShown("mg/m3"));
  EXPECT_FALSE(LabelShown("PPM  "));
  Open(8, {});
  EXPECT_TRUE(LabelShown("CO2报警域值:"));
  EXPECT_TRUE(LabelShown("PPM  "));
}

TEST_F(SetParamDlgTest, ListsHoldTheChoicesOfTheType) {
  const auto items = [this](const char* name) {
    std::vector<std::string> texts;
    auto* list = Get<QComboBox>(name);
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i).toStdString());
    return texts;
  };
  // For type 6 the largest record count offered is 14224, which is also the typing limit for that
  // type.
  Open(6, Configured(6));
  EXPECT_EQ(items("气压测量单位:"), (std::vector<std::string>{"kPa", "psi", "mmHg", "hPa"}));
  EXPECT_EQ(items("流量测量单位:"), (std::vector<std::string>{"m3/s", "l/s"}));
  EXPECT_EQ(items("测量记录数:").back(), "14224");
  EXPECT_EQ(items("记录间隔单位"), (std::vector<std::string>{"Sec", "Min", "Hour"}));
  EXPECT_EQ(Text("流量计算参数: B"), "-0.25");
  Open(5, {});
  EXPECT_EQ(items("气压测量单位:"), (std::vector<std::string>{"mbar", "hPa", "psi"}));
  Open(1, {});
  EXPECT_EQ(items("工作LED闪烁:"), (std::vector<std::string>{"无", "检测时闪", "每隔5s", "每隔10s",
                                                             "每隔20s", "每隔30s", "每隔60s"}));
  EXPECT_EQ(items("报警方式:"), (std::vector<std::string>{"不闪", "慢闪", "快闪"}));
  // Type 1 offers eleven record counts in its list.
  EXPECT_EQ(items("测量记录数:").size(), 11u);
}

TEST_F(SetParamDlgTest, OpensOnTheBlockOrTheDefaults) {
  Open(1, Configured(1));
  EXPECT_EQ(Text("地址(1-254):"), "7");
  EXPECT_EQ(Text("仪器编号:"), "A12");
  EXPECT_EQ(Text("测量名称:"), "仓库");
  EXPECT_EQ(Text("测量记录数:"), "500");
  EXPECT_EQ(Text("记录间隔:"), "2");
  EXPECT_EQ(Current("记录间隔单位"), "Min");
  EXPECT_EQ(Current("工作LED闪烁:"), "每隔10s");
  EXPECT_EQ(Current("报警方式:"), "快闪");
  EXPECT_EQ(Text("温度报警域值: 低"), "-10");
  EXPECT_EQ(Text("温度报警域值: 高"), "40");
  EXPECT_TRUE(LabelShown("16小时 40分钟 "));  // 500 × 2 min
  EXPECT_TRUE(Checked("手动测量"));

  // "默认参数", and a block never written, show the defaults.
  for (bool viaButton : {true, false}) {
    SCOPED_TRACE(viaButton ? "默认参数" : "setting time 0");
    if (viaButton) {
      Click("默认参数");
    } else {
      Open(1, {});
    }
    EXPECT_EQ(Text("地址(1-254):"), "1");
    EXPECT_EQ(Text("仪器编号:"), "");
    EXPECT_EQ(Text("测量记录数:"), "100");
    EXPECT_EQ(Text("记录间隔:"), "5");
    EXPECT_EQ(Current("记录间隔单位"), "Sec");
    EXPECT_EQ(Current("工作LED闪烁:"), "检测时闪");
    EXPECT_EQ(Text("温度报警域值: 低"), "0");
    EXPECT_EQ(Text("温度报警域值: 高"), "70");
    EXPECT_EQ(Text("湿度报警域值: 低"), "10");
    EXPECT_EQ(Text("湿度报警域值: 高"), "95");
    EXPECT_TRUE(Checked("℃(摄氏度)"));
    EXPECT_TRUE(LabelShown("8分钟 20秒 "));
    EXPECT_TRUE(dialog->messages.empty());
  }
}

// The focus is put on the name edit first, so each case can tell whether a refusal moved it. The
// accepted cases sit exactly on a limit: 21000 records for type 1 and -40 for the low temperature.
// The limits depend on the type, so 14225 is refused for type 6.
TEST_F(SetParamDlgTest, TypingReportsRefusedValuesAndFocusesTheEdit) {
  const struct {
    DeviceType type;
    const char* control;
    const char* text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {1, "测量记录数:", "21001", "数值范围应在1-21000之间!"},
      {1, "测量记录数:", "21000", nullptr},
      {6, "测量记录数:", "14225", "数值范围应在1-14224之间!"},
      {1, "记录间隔:", "61", "数值范围应在1-60之间!"},
      {1, "温度报警域值: 低", "-41", "数值范围应在-40-80之间!"},
      {1, "温度报警域值: 低", "-40", nullptr},
      {10, "温度报警域值: 高", "81", "数值范围应在-40-80之间!"},
      {1, "地址(1-254):", "999", nullptr},  // checked at OK only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << c.type << " " << c.control << " '" << c.text << "'");
    Open(c.type, {});
    Get("测量名称:")->setFocus();
    Type(c.control, c.text);
    EXPECT_EQ(Text(c.control), c.text) << "the edit keeps what was typed";
    if (c.message == nullptr) {
      EXPECT_TRUE(dialog->messages.empty());
      EXPECT_TRUE(HasFocus("测量名称:"));
    } else {
      EXPECT_EQ(dialog->messages, std::vector<std::string>{c.message});
      EXPECT_TRUE(HasFocus(c.control)) << "the focus moves to the refused edit";
    }
  }
}

// 21000 records × 5 s is 105000 s, which is 1 day 5 h 10 min. Switching the unit to Hour gives
// 105000 h, which is 4375 days. Choosing the first count puts "20" in the edit, and 20 × 5 h is
// 100 h, which is 4 days 4 h.
TEST_F(SetParamDlgTest, DurationFollowsCountIntervalAndUnit) {
  Open(1, {});
  Type("测量记录数:", "21000");
  EXPECT_TRUE(LabelShown("1天 5小时 10分钟 "));
  choose("记录间隔单位", 2);
  EXPECT_TRUE(LabelShown("4375天 "));  // 21000 × 5 h
  choose("测量记录数:", 0);
  EXPECT_EQ(Text("测量记录数:"), "20");
  EXPECT_TRUE(LabelShown("4天 4小时 "));
  // Typing goes key by key, so "2" is accepted first and changes the duration. Only the following
  // "5" is refused, with the hour range 1-24.
  Type("记录间隔:", "25");  // 25 h is refused: the duration stays at 20 × 2 h
  EXPECT_EQ(dialog->messages, std::vector<std::string>{"数值范围应在1-24之间!"});
  EXPECT_TRUE(LabelShown("1天 16小时 "));
}

// In ℉ the high limit 176 is accepted without a message. Switching back to ℃ keeps the number and
// rechecks it against the Celsius range -40..80. 176 is refused there, and the focus moves to that
// edit.
TEST_F(SetParamDlgTest, TemperatureUnitRelabelsAndRechecksTheLimits) {
  Open(1, {});
  Click("℉(华氏度)");
  EXPECT_TRUE(dialog->messages.empty());
  EXPECT_TRUE(LabelShown("℉"));
  EXPECT_FALSE(LabelShown("℃"));
  Type("温度报警域值: 高", "176");
  EXPECT_TRUE(dialog->messages.empty());
  Get("地址(1-254):")->setFocus();
  Click("℃(摄氏度)");
  EXPECT_EQ(dialog->messages, std::vector<std::string>{"数值范围应在-40-80之间!"});
  EXPECT_TRUE(HasFocus("温度报警域值: 高"));
  EXPECT_TRUE(LabelShown("℃"));
}

// A stored count of param::kCircular opens with circular recording checked and the count disabled.
// Toggling twice returns to that state, and OK writes kCircular back.
TEST_F(SetParamDlgTest, CircularRecordingDisablesTheCount) {
  ParamBlock block = Configured(2);
  block.setU16(param::kConfiguredCount, param::kCircular);
  Open(2, block);
  EXPECT_TRUE(Checked("循环记录"));
  EXPECT_FALSE(Get("测量记录数:")->isEnabled());
  Click("循环记录");
  EXPECT_TRUE(Get("测量记录数:")->isEnabled());
  Click("循环记录");
  EXPECT_FALSE(Get("测量记录数:")->isEnabled());
  Click("确定(O)");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->block().u16(param::kConfiguredCount), param::kCircular);
}

// What a user does in the dialog, and the same on a bare form.
struct Step {
  // The control's accessible name in the dialog. field names the same input for the bare
  // ParamForm.
  const char* control;
  ParamField field;
  const char* text;  // typed, or nullptr to choose `index`
  // The choice's index, used when text is nullptr. For a radio button it is the choice the button
  // stands for.
  int index = 0;
};

// Each case applies the same steps to the dialog and to a ParamForm opened on the same block.
// After OK the dialog's block must equal the form's encoding, must differ from the given block,
// and must hold one code checked by value. For the type 1 case, 25 ℉ is about -3.9 ℃, which gives
// code 361 at 0.1 degree from -40. For the type 7 case, 120 dB gives 1200, with 80 dB stored as
// 800.
TEST_F(SetParamDlgTest, OkWritesWhatTheFormEncodes) {
  const struct {
    DeviceType type;
    std::vector<Step> steps;
    size_t offset;  // a code the steps fix, checked by value too
    uint16_t code;
  } cases[] = {
      {1,
       {{"℉(华氏度)", F::TempUnit, nullptr, 1},
        {"温度报警域值: 低", F::TempLow, "25"},
        {"温度报警域值: 高", F::TempHigh, "150"},
        {"仪器编号:", F::InstrumentNumber, "B7"},
        {"测量名称:", F::MeasurementName, "冷库一号"},
        {"立即测量", F::StartMode, nullptr, 1}},
       param::kLowLimit,
       361},
      {6,
       {{"气压测量单位:", F::PressureUnit, nullptr, 2},
        {"流量测量单位:", F::FlowUnit, nullptr, 1},
        {"流量计算参数: A", F::FlowA, "-2.5"},
        {"测量记录数:", F::RecordCount, "14224"}},
       param::kConfiguredCount,
       14224},
      {7,
       {{"慢速", F::SamplingSpeed, nullptr, 1},
        {"C级", F::Weighting, nullptr, 1},
        {"噪声报警域值: 高", F::SoundHigh, "120"}},
       param::kHighLimit,
       1200},
      {11,
       {{"甲醛报警域值: 高", F::GasLimit, "0.29"}, {"湿度报警域值: 低", F::HumLow, "35"}},
       param::kGasLimit,
       28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    const ParamBlock given = Configured(c.type);
    Open(c.type, given);
    ParamForm form(c.type, kTimeZone);
    form.open(given);
    // Comboboxes are chosen through the helper that also emits activated. Other choices are
    // buttons that are clicked. In both cases the form gets the same index through setChoice.
    for (const Step& step : c.steps) {
      if (step.text != nullptr) {
        Type(step.control, step.text);
        form.setText(step.field, step.text);
      } else if (Find<QComboBox>(step.control) != nullptr) {
        choose(step.control, step.index);
        form.setChoice(step.field, step.index);
      } else {
        Click(step.control);
        form.setChoice(step.field, step.index);
      }
    }
    EXPECT_TRUE(dialog->messages.empty());
    EXPECT_EQ(dialog->block().bytes, given.bytes) << "nothing is written before OK";
    Click("确定(O)");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    ParamBlock expected = given;
    // expected starts as the given block, so encode writes only what the form holds into an
    // otherwise identical block.
    ASSERT_TRUE(form.encode(expected));
    EXPECT_EQ(dialog->block().bytes, expected.bytes);
    EXPECT_NE(dialog->block().bytes, given.bytes);
    EXPECT_EQ(dialog->block().u16(c.offset), c.code);
  }
}

// An address of 255 passes while typing but is refused at OK. The dialog stays open, the focus
// moves to the address, and the block stays unchanged.
TEST_F(SetParamDlgTest, OkRefusesAFieldOutOfRange) {
  const ParamBlock given = Configured(1);
  Open(1, given);
  Type("地址(1-254):", "255");
  Get("测量名称:")->setFocus();
  Click("确定(O)");
  EXPECT_EQ(dialog->messages, std::vector<std::string>{"请输入一个介于1和254之间的整数。"});
  EXPECT_TRUE(HasFocus("地址(1-254):"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->block().bytes, given.bytes);
  // A lone minus sign passes while typing but not at OK.
  dialog->messages.clear();
  // The address is set to a valid 254 first, so only the temperature limit can cause the refusal.
  Type("地址(1-254):", "254");
  Type("温度报警域值: 低", "-");
  EXPECT_TRUE(dialog->messages.empty());
  Click("确定(O)");
  EXPECT_EQ(dialog->messages, std::vector<std::string>{"数值范围应在-40-80之间!"});
  EXPECT_TRUE(dialog->isVisible());
}

// Neither typed text nor the defaults button writes to the block. Only an accepted OK does.
TEST_F(SetParamDlgTest, CancelChangesNothing) {
  const ParamBlock given = Configured(1);
  Open(1, given);
  Type("地址(1-254):", "9");
  Click("默认参数");
  Click("取消(C)");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(dialog->block().bytes, given.bytes);
}

// Edit runs the dialog modally with no parent. The queued timer presses the named button inside
// that modal loop. On Cancel the block must come back unchanged. On OK it must equal the bare
// form's encoding of the unchanged block, which also sets the time zone.
TEST_F(SetParamDlgTest, EditRunsModallyAndReturnsTheEditedBlock) {
  const ParamBlock given = Configured(8);
  for (const char* button : {"取消(C)", "确定(O)"}) {
    SCOPED_TRACE(button);
    // Presses the button once the modal dialog runs.
    QTimer::singleShot(0, [button] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(modal, nullptr);
      for (auto* b : modal->findChildren<QPushButton*>()) {
        if (b->accessibleName() == QString::fromUtf8(button)) b->click();
      }
      if (modal->isVisible()) modal->reject();  // a refused OK must not hang the test
    });
    ParamBlock block = given;
    const bool ok = CSetParamDlg::Edit(nullptr, block, 8, kTimeZone);
    ParamBlock expected = given;
    if (ok) {
      ParamForm form(8, kTimeZone);
      form.open(given);
      ASSERT_TRUE(form.encode(expected));
      EXPECT_EQ(expected.s16(param::kTimeZone), kTimeZone);
    }
    EXPECT_EQ(ok, std::string(button) == "确定(O)");
    EXPECT_EQ(block.bytes, expected.bytes);
  }
}

// The computer time is read-only and shown as yyyy-MM-dd HH:mm:ss.
TEST_F(SetParamDlgTest, ShowsTheComputerClock) {
  Open(1, {});
  auto* clock = Get<QLineEdit>("当前计算机时间:");
  EXPECT_TRUE(clock->isReadOnly());
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                  .match(clock->text())
                  .hasMatch())
      << clock->text().toStdString();
}

}  // namespace
}  // namespace quor::test
