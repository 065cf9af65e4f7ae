// The peer of quor's start in the start benchmark: the least Qt Widgets program that
// shows a window, built as quor is.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
