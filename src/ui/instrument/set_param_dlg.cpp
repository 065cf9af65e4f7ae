/*
 * Builds the instrument parameter dialog as two form columns of line edits, combo boxes, one check
 * box and radio groups, each stored in controls_ (and radio groups also in radios_) at the index
 * of its ParamField. form_ holds every value: each user edit or choice goes through typed or
 * chosen into form_, then showFields copies every field's text, choice and enabled state back into
 * the controls, and report shows and focuses anything the form refused. Rows whose ParamGroup does
 * not apply to the device type are hidden once, when they are built. OK validates the whole form
 * before encoding it into block_, and a one-second timer keeps the computer clock line current.
 */
#include "ui/instrument/set_param_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <ctime>

#include "model/text_helpers.h"

namespace quor {
namespace {

constexpr const char* kAppTitle = "Quor软件";
constexpr int kNumberWidth = 60;   // edits of whole numbers
constexpr int kDecimalWidth = 70;  // the flow coefficients
constexpr int kTextWidth = 150;    // instrument number, name, clock
constexpr int kClockMs = 1000;

QString Qs(const std::string& text) { return QString::fromStdString(text); }
QString Qs(const char* text) { return QString::fromUtf8(text); }

// The label is created without a parent; it gets one when a layout places it.
QLabel* Caption(const char* text) { return new QLabel(Qs(text)); }

// Several controls on one line, left-aligned.
QWidget* Line(const QList<QWidget*>& widgets) {
  // Zero margins let a composed line sit flush with the plain fields in the same form column, and
  // the trailing stretch keeps the fixed-width controls packed to the left.
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  layout->addStretch();
  return line;
}

}  // namespace

CSetParamDlg::CSetParamDlg(DeviceType type, int16_t timeZoneMinutes, const ParamBlock& block,
                           QWidget* parent)
    : QDialog(parent), form_(type, timeZoneMinutes), block_(block) {
  setWindowTitle(Qs("设置仪器参数"));
  // Loaded before any control exists; the controls receive the form's values only when showFields
  // runs at the end of the constructor.
  form_.open(block);

  // Left: the recording; right: units and alarms.
  auto* left = new QFormLayout;
  addRow(left, "地址(1-254):", addEdit(ParamField::Address, "地址(1-254):", kNumberWidth),
         ParamGroup::Always);
  addRow(left, "仪器编号:",
         Line({addEdit(ParamField::InstrumentNumber, "仪器编号:", kTextWidth),
               Caption("<=10个字母或数字")}),
         ParamGroup::Always);
  addRow(left, "测量名称:",
         Line({addEdit(ParamField::MeasurementName, "测量名称:", kTextWidth),
               Caption("<=18个英文或汉字")}),
         ParamGroup::Always);
  // The check box is built by hand rather than through addEdit or addList, so it is registered in
  // controls_ here; showFields checks it when the field's choice is 1, and a click stores choice 1
  // or 0.
  auto* circular = new QCheckBox(Qs("循环记录"));
  circular->setAccessibleName(circular->text());
  circular->setVisible(form_.shown(ParamField::Circular));
  controls_[static_cast<size_t>(ParamField::Circular)] = circular;
  connect(circular, &QCheckBox::clicked, this,
          [this](bool checked) { chosen(ParamField::Circular, checked ? 1 : 0); });
  addRow(left, "测量记录数:", Line({addList(ParamField::RecordCount, "测量记录数:"), circular}),
         ParamGroup::Always);
  addRow(left, "记录间隔:",
         Line({addEdit(ParamField::IntervalValue, "记录间隔:", kNumberWidth),
               addList(ParamField::IntervalUnit, "记录间隔单位")}),
         ParamGroup::Always);
  addRow(left, "工作LED闪烁:", addList(ParamField::LedFlash, "工作LED闪烁:"),
         ParamGroup::LedAndIndication);
  // Spans the whole row with no caption; showFields sets its text from form_.durationText() after
  // every edit, so it follows the count and interval.
  duration_ = new QLabel;
  duration_->setAlignment(Qt::AlignCenter);
  left->addRow(duration_);
  // The clock is kept out of controls_, so showFields never writes to it; only showClock does.
  clock_ = new QLineEdit;
  clock_->setReadOnly(true);
  clock_->setFixedWidth(kTextWidth);
  clock_->setAccessibleName(Qs("当前计算机时间:"));
  addRow(left, "当前计算机时间:", clock_, ParamGroup::Always);
  // Added straight to the layout rather than through addRow, so this row is not hidden by device
  // type.
  left->addRow(addRadios(ParamField::StartMode));
  addRow(left,
         "延时:", Line({addEdit(ParamField::StartDelay, "延时:", kNumberWidth), Caption("分")}),
         ParamGroup::StartDelay);

  auto* right = new QFormLayout;
  addRow(right, "温度测量单位:", addRadios(ParamField::TempUnit), ParamGroup::Temperature);
  // Both unit labels get their text in showFields from the form's temperature unit, so they follow
  // the unit radio choice.
  tempLowUnit_ = new QLabel;
  tempHighUnit_ = new QLabel;
  addRow(right, "温度报警域值:",
         addLimitPair(ParamField::TempLow, ParamField::TempHigh, "温度报警域值:", tempLowUnit_,
                      tempHighUnit_),
         ParamGroup::Temperature);
  addRow(right, "湿度报警域值:",
         addLimitPair(ParamField::HumLow, ParamField::HumHigh, "湿度报警域值:", Caption("%RH"),
                      Caption("%RH")),
         ParamGroup::HumidityAlarm);
  addRow(right, "噪声报警域值:",
         addLimitPair(ParamField::SoundLow, ParamField::SoundHigh, "噪声报警域值:", Caption("dB"),
                      Caption("dB")),
         ParamGroup::SoundAlarm);
  addRow(right, "采样速度:", addRadios(ParamField::SamplingSpeed), ParamGroup::SpeedAndWeighting);
  addRow(right, "声级:", addRadios(ParamField::Weighting), ParamGroup::SpeedAndWeighting);
  // The form supplies the gas label, which serves as both the row caption and the prefix of the
  // limit edit's accessible name.
  const QString gas = Qs(form_.gasLabel());
  addRow(right, gas,
         Line({Caption("高"), addEdit(ParamField::GasLimit, gas + Qs(" 高"), kNumberWidth),
               Caption(form_.gasUnitLabel())}),
         ParamGroup::GasAlarm);
  addRow(right, "报警方式:", addList(ParamField::AlarmIndication, "报警方式:"),
         ParamGroup::LedAndIndication);
  addRow(right, "气压测量单位:", addList(ParamField::PressureUnit, "气压测量单位:"),
         ParamGroup::PressureUnit);
  addRow(right, "流量测量单位:", addList(ParamField::FlowUnit, "流量测量单位:"), ParamGroup::Flow);
  addRow(right, "流量计算参数:",
         Line({addEdit(ParamField::FlowA, "流量计算参数: A", kDecimalWidth),
               addEdit(ParamField::FlowB, "流量计算参数: B", kDecimalWidth),
               addEdit(ParamField::FlowC, "流量计算参数: C", kDecimalWidth)}),
         ParamGroup::Flow);

  auto* defaults = new QPushButton(Qs("默认参数"));
  auto* ok = new QPushButton(Qs("确定(&O)"));
  auto* cancel = new QPushButton(Qs("取消(&C)"));
  // Accessible names drop the '&' mnemonic marker; turning off autoDefault on every button leaves
  // OK, set as default below, as the only one Enter presses.
  for (QPushButton* button : {defaults, ok, cancel}) {
    button->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
  }
  ok->setDefault(true);
  // Defaults change only the form; block_ stays as given until OK accepts.
  connect(defaults, &QPushButton::clicked, this, [this] {
    form_.loadDefaults();
    showFields();
  });
  connect(ok, &QPushButton::clicked, this, &CSetParamDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CSetParamDlg::reject);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addSpacing(16);
  columns->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addStretch();
  layout->addLayout(buttons);
  // SetFixedSize pins the dialog to the layout's size hint, so the rows hidden for the device type
  // leave no empty space.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Runs after every control is registered, since it walks controls_ by field.
  showFields();
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &CSetParamDlg::showClock);
  timer->start(kClockMs);
  // Called once directly so the clock is not blank during the timer's first second.
  showClock();
}

// The dialog lives on the stack for the modal run; `block` is overwritten only on Accepted, from
// block_, which accept() has encoded.
bool CSetParamDlg::Edit(QWidget* parent, ParamBlock& block, DeviceType type,
                        int16_t timeZoneMinutes) {
  CSetParamDlg dialog(type, timeZoneMinutes, block, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  block = dialog.block();
  return true;
}

void CSetParamDlg::accept() {
  // A refused field keeps the dialog open with its control focused; encoding only after validation
  // keeps refused values out of block_.
  if (const std::optional<FieldError> error = form_.validate()) {
    report(error);
    return;
  }
  form_.encode(block_);
  QDialog::accept();
}

void CSetParamDlg::warn(const QString& text) {
  // A modal box parented to the dialog, titled kAppTitle.
  QMessageBox box(QMessageBox::Warning, Qs(kAppTitle), text, QMessageBox::Ok, this);
  box.exec();
}

QLineEdit* CSetParamDlg::addEdit(ParamField field, const QString& name, int width) {
  auto* edit = new QLineEdit;
  edit->setAccessibleName(name);
  edit->setFixedWidth(width);
  controls_[static_cast<size_t>(field)] = edit;
  // textEdited fires only for user typing, not for setText, so showFields writing the form's text
  // back does not loop into typed again.
  connect(edit, &QLineEdit::textEdited, this,
          [this, field](const QString& text) { typed(field, text); });
  return edit;
}

QComboBox* CSetParamDlg::addList(ParamField field, const QString& name) {
  auto* list = new QComboBox;
  list->setAccessibleName(name);
  // Items are added in the form's choice order, so a combo index and the form's choice index are
  // the same number.
  for (const std::string& choice : form_.choices(field)) list->addItem(Qs(choice));
  if (field == ParamField::RecordCount) {
    // The record count is typed or chosen.
    list->setEditable(true);
    // NoInsert keeps typed counts out of the item list; the typed text reaches the form through
    // the line edit's textEdited.
    list->setInsertPolicy(QComboBox::NoInsert);
    connect(list->lineEdit(), &QLineEdit::textEdited, this,
            [this, field](const QString& text) { typed(field, text); });
  }
  controls_[static_cast<size_t>(field)] = list;
  // activated fires only on a user pick, not when showFields calls setCurrentIndex.
  connect(list, &QComboBox::activated, this, [this, field](int index) { chosen(field, index); });
  return list;
}

QWidget* CSetParamDlg::addRadios(ParamField field) {
  auto* group = new QButtonGroup(this);
  QList<QWidget*> buttons;
  for (const std::string& choice : form_.choices(field)) {
    auto* radio = new QRadioButton(Qs(choice));
    radio->setAccessibleName(radio->text());
    // Button ids are positions 0, 1, 2... in the form's choice order, so an id is the form's
    // choice index; for three choices the ids are 0 to 2.
    group->addButton(radio, static_cast<int>(buttons.size()));
    buttons.append(radio);
  }
  QWidget* line = Line(buttons);
  // The line widget is registered for enabling and focus, and the group separately in radios_ so
  // showFields and report can reach the buttons.
  controls_[static_cast<size_t>(field)] = line;
  radios_[static_cast<size_t>(field)] = group;
  connect(group, &QButtonGroup::idClicked, this,
          [this, field](int index) { chosen(field, index); });
  return line;
}

QWidget* CSetParamDlg::addLimitPair(ParamField low, ParamField high, const QString& name,
                                    QLabel* lowUnit, QLabel* highUnit) {
  // Each edit's accessible name is the row caption plus the low or high marker, so the two edits
  // of a pair can be told apart.
  return Line({Caption("低"), addEdit(low, name + Qs(" 低"), kNumberWidth), lowUnit, Caption("高"),
               addEdit(high, name + Qs(" 高"), kNumberWidth), highUnit});
}

void CSetParamDlg::addRow(QFormLayout* form, const QString& label, QWidget* field,
                          ParamGroup group) {
  // Applied on every call; it keeps the fixed-width fields from stretching across the column.
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->addRow(label, field);
  // Hides the label and field together when the row's group does not apply to the form's device
  // type; this is checked only here, at construction.
  form->setRowVisible(field, GroupShown(group, form_.type()));
}

void CSetParamDlg::typed(ParamField field, const QString& text) {
  // showFields runs before report, so the controls already show what the form kept when the
  // warning box appears.
  const std::optional<FieldError> error = form_.setText(field, text.toStdString());
  showFields();
  report(error);
}

void CSetParamDlg::chosen(ParamField field, int index) {
  const std::optional<FieldError> error = form_.setChoice(field, index);
  showFields();
  report(error);
}

void CSetParamDlg::report(const std::optional<FieldError>& error) {
  // No error means nothing is shown and focus stays where it is.
  if (!error) return;
  warn(Qs(error->message));
  QWidget* control = controls_[static_cast<size_t>(error->field)];
  // A radio field focuses its checked button, or the first button when none is checked, rather
  // than the line widget that holds them.
  if (QButtonGroup* group = radios_[static_cast<size_t>(error->field)]) {
    control = group->checkedButton() ? group->checkedButton() : group->buttons().value(0);
  }
  control->setFocus();
}

void CSetParamDlg::showFields() {
  // Fields without a control, such as those never added for this layout, stay null in controls_
  // and are skipped.
  for (int i = 0; i < kParamFieldCount; ++i) {
    const auto field = static_cast<ParamField>(i);
    QWidget* control = controls_[static_cast<size_t>(i)];
    if (!control) continue;
    const QString text = Qs(form_.text(field));
    const int choice = form_.choice(field);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      if (edit->text() != text) edit->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      // A fixed list takes the form's choice index directly; an editable list is reset only when
      // its text differs, and setEditText after setCurrentIndex lets a typed count that is not
      // among the items still be shown.
      if (!list->isEditable()) {
        list->setCurrentIndex(choice);
      } else if (list->currentText() != text) {
        list->setCurrentIndex(choice);
        list->setEditText(text);
      }
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      check->setChecked(choice == 1);
    } else if (QButtonGroup* group = radios_[static_cast<size_t>(i)]) {
      // No button is checked for a choice outside the group.
      group->setExclusive(false);
      for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == choice);
      group->setExclusive(true);
    }
    // Every control, whatever its kind, takes its enabled state from the form on each pass.
    control->setEnabled(form_.enabled(field));
  }
  // The derived labels are refreshed on every pass, since any edit can change them.
  duration_->setText(Qs(form_.durationText()));
  tempLowUnit_->setText(Qs(form_.tempUnitLabel()));
  tempHighUnit_->setText(Qs(form_.tempUnitLabel()));
}

void CSetParamDlg::showClock() {
  // Current local time of the computer, rewritten every kClockMs by the timer.
  clock_->setText(Qs(FormatLocalTime(std::time(nullptr), "%Y-%m-%d %H:%M:%S")));
}

}  // namespace quor
