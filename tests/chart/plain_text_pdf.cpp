// plain_text_pdf OUT.pdf: writes a page of plain texts in the CJK face, regular and bold,
// as the report's pages draw them; the font cache's tests run it as a process of its own
// so that each run finds or makes the face's copies anew.
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>

#include "chart/plain_text.h"
#include "gui/font_table.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  quor::InstallFontSubstitutions();
  QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
  QPainter painter(&writer);
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(12);
  painter.setFont(font);
  quor::DrawPlainText(painter, QPointF(200, 400), QStringLiteral("气压 1013.2hPa 温度 21.5℃"));
  font.setBold(true);
  painter.setFont(font);
  quor::DrawPlainText(painter, QPointF(200, 800), QStringLiteral("检测数据记录表 No.7"));
  return painter.end() ? 0 : 1;
}
