#include "core/services/keep_awake.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#endif

namespace tamvi {

KeepAwake::~KeepAwake() { enable(false); }

void KeepAwake::enable(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
#ifdef Q_OS_WIN
  SetThreadExecutionState(on ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED)
                             : ES_CONTINUOUS);
#else
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusInterface saver("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                       "org.freedesktop.ScreenSaver", bus);
  if (!saver.isValid()) return;
  if (on) {
    QDBusReply<uint> reply = saver.call("Inhibit", "tamvi_quorlo", "betting terminal in use");
    if (reply.isValid()) cookie_ = reply.value();
  } else if (cookie_ != 0) {
    saver.call("UnInhibit", cookie_);
    cookie_ = 0;
  }
#endif
}

}  // namespace tamvi
