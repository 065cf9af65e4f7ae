// "设置仪器参数": the parameter dialog. It shows the fields of a ParamForm for the
// device type, forwards every edit and choice to the form, reports what the form
// refuses and, on OK, hands back the block the form encodes.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "model/param_block.h"
#include "panel/param_form.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QFormLayout;

namespace quor {

class CSetParamDlg : public QDialog {
 public:
  // The dialog over a copy of `block`: its fields, or the defaults when the block was
  // never written.
  CSetParamDlg(DeviceType type, int16_t timeZoneMinutes, const ParamBlock& block,
               QWidget* parent = nullptr);

  // Runs the dialog modally; on OK `block` becomes the edited block and the result is
  // true, on Cancel it is left as it was.
  static bool Edit(QWidget* parent, ParamBlock& block, DeviceType type, int16_t timeZoneMinutes);

  // The edited block (the given one until OK).
  const ParamBlock& block() const { return block_; }
  const ParamForm& form() const { return form_; }

  // OK: closes only when the form accepts every field.
  void accept() override;

 protected:
  // Shows a refused entry's message: a warning box with the application title.
  virtual void warn(const QString& text);

 private:
  QLineEdit* addEdit(ParamField field, const QString& name, int width);
  QComboBox* addList(ParamField field, const QString& name);
  QWidget* addRadios(ParamField field);
  QWidget* addLimitPair(ParamField low, ParamField high, const QString& name, QLabel* lowUnit,
                        QLabel* highUnit);
  void addRow(QFormLayout* form, const QString& label, QWidget* field, ParamGroup group);

  void typed(ParamField field, const QString& text);
  void chosen(ParamField field, int index);
  void report(const std::optional<FieldError>& error);
  // Puts the form's fields into the controls; a control already showing its field's
  // value is left alone, so typing keeps its cursor.
  void showFields();
  void showClock();

  ParamForm form_;
  ParamBlock block_;
  std::array<QWidget*, kParamFieldCount> controls_{};
  std::array<QButtonGroup*, kParamFieldCount> radios_{};
  QLabel* duration_ = nullptr;
  QLabel* tempLowUnit_ = nullptr;
  QLabel* tempHighUnit_ = nullptr;
  QLineEdit* clock_ = nullptr;
};

}  // namespace quor
