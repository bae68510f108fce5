/*
 * Holds or drops a request to keep the screen on, through SetThreadExecutionState on Windows and
 * D-Bus elsewhere. On D-Bus, enable(true) sends an Inhibit call and returns; the reply brings a
 * cookie, which enable(false) or the destructor gives back through release. enabled_ holds the
 * latest wish, and the reply is judged by it.
 */
#include "core/services/keep_awake.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
// unique_ptr's deleter needs a complete type, so the forward-declared class gets an empty body
// here.
class QDBusPendingCallWatcher {};  // no bus there
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#include <utility>

namespace tamvi {

#ifndef Q_OS_WIN
namespace {

QDBusMessage saverCall(const QString& method) {
  return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                        QStringLiteral("/org/freedesktop/ScreenSaver"),
                                        QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

}  // namespace
#endif

KeepAwake::KeepAwake() = default;

KeepAwake::~KeepAwake() { enable(false); }

void KeepAwake::enable(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
#ifdef Q_OS_WIN
  // ES_CONTINUOUS alone clears the display and system requests set earlier.
  SetThreadExecutionState(on ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED)
                             : ES_CONTINUOUS);
#else
  if (!on) {
    // Zero means no cookie is held; the exchange keeps one from being released twice.
    if (cookie_ != 0) release(std::exchange(cookie_, 0u));
    return;
  }
  if (asking_) return;  // the answer on its way is kept, as the terminal wants it again
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Asked without waiting: a blocking call (and the introspection a QDBusInterface makes first)
  // held up the start-up before its first frame.
  QDBusMessage inhibit = saverCall(QStringLiteral("Inhibit"));
  inhibit << QStringLiteral("tamvi_quorlo") << QStringLiteral("betting terminal in use");
  asking_ = true;
  pending_ = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(inhibit));
  QObject::connect(pending_.get(), &QDBusPendingCallWatcher::finished, pending_.get(),
                   [this](QDBusPendingCallWatcher* call) {
                     // Cleared before the error check, so a failed request can be followed by a
                     // new one after enable(false) and enable(true).
                     asking_ = false;
                     const QDBusPendingReply<uint> reply = *call;
                     if (reply.isError()) return;
                     if (enabled_) {
                       cookie_ = reply.value();
                     } else {
                       release(reply.value());  // turned off meanwhile
                     }
                   });
#endif
}

void KeepAwake::release([[maybe_unused]] unsigned cookie) {
#ifndef Q_OS_WIN
  QDBusMessage uninhibit = saverCall(QStringLiteral("UnInhibit"));
  uninhibit << cookie;
  QDBusConnection::sessionBus().send(uninhibit);
#endif
}

}  // namespace tamvi
