// The about box "关于测试仪".
#pragma once

#include <QDialog>

namespace quor {

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace quor
