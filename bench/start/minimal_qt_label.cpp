// The start benchmark's second peer: the least Qt Widgets program that shows a window
// with text, one label of Chinese text, built as quor is, at the size of quor's first
// window. Its first frame opens a CJK font, as any window with Chinese text does.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("仪器通讯"));
  window.resize(1000, 700);
  window.show();
  return QApplication::exec();
}
