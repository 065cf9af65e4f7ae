// The peer of quor's start in the start benchmark: the least Qt Widgets program that
// shows a window, built as quor is, at the size of quor's first window (1000 × 700), so
// that both fill and hand over as many pixels.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(1000, 700);
  window.show();
  return QApplication::exec();
}
