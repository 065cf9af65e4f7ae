// A Qt generic plugin for the start benchmark: loaded into a Qt program by
// QT_QPA_GENERIC_PLUGINS=firstframeexit, it ends the process as soon as the first
// window shown has been exposed, that is painted and handed to the window system, so
// that the program's run is its start to the first frame.
#include <unistd.h>

#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

namespace {

class FirstFrameExit : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
      // Queued: runs once the expose has been handled, the frame painted and flushed.
      QMetaObject::invokeMethod(
          this,
          [] {
            QGuiApplication::sync();
            _exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

class FirstFrameExitPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_frame_exit.json")

 public:
  QObject* create(const QString&, const QString&) override {
    auto* hook = new FirstFrameExit;
    QCoreApplication::instance()->installEventFilter(hook);
    return hook;
  }
};

#include "first_frame_exit.moc"
