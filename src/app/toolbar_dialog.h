// "自定义...": which commands the toolbar "标准" shows and in which order.
#pragma once

#include <QDialog>
#include <functional>

#include "app/toolbar_layout.h"

class QListWidget;
class QListWidgetItem;

namespace quor {

class ToolbarDialog : public QDialog {
  Q_OBJECT
 public:
  // `describe` gives the text and icon of a command as its menu entry shows them.
  ToolbarDialog(const ToolbarLayout& layout, std::function<QListWidgetItem*(int id)> describe,
                QWidget* parent = nullptr);

  ToolbarLayout toolbarLayout() const;
  QListWidget* availableList() const { return available_; }
  QListWidget* shownList() const { return shown_; }

 private:
  void showLayout(const ToolbarLayout& layout);
  void addSelected();
  void addSeparator();
  void removeSelected();
  void moveSelected(int step);
  void refillAvailable();
  QListWidgetItem* commandItem(int id) const;

  std::function<QListWidgetItem*(int id)> describe_;
  QListWidget* available_;
  QListWidget* shown_;
};

}  // namespace quor
