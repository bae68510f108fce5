#pragma once

// The Rerura Zodaru screens on a root navigator with the app's route table, over the engine
// harness: recorded sounds, a presence socket that goes nowhere and helpers for the pointer.

#include "recording_audio.h"
#include "rerura_zodaru_harness.h"

#include "app/routers.h"
#include "core/routing/navigator.h"
#include "core/services/audio/audio_backend.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "core/utils/toast_view.h"
#include "core/utils/utils.h"
#include "features/profile/profile_notifier.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

namespace tamvi::test {

struct ReruraScreenFixture : ReruraHarness {
  explicit ReruraScreenFixture(bool printing = true) : ReruraHarness(printing) {
    ProviderContainer& c = rest.container;
    c.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    c.overrideWith(onlineOfflineSocketProvider, [this](ProviderRef& ref) {
      return std::make_unique<OnlineOfflineSocketNotifier>(
          QStringLiteral("http://127.0.0.1:%1").arg(HttpTestServer::unusedPort()),
          ref.read(clockProvider));
    });
    navigator = std::make_unique<Navigator>(
        [this](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          if (!name) return std::nullopt;
          setCurrentRouteName(*name);
          if (*name == QLatin1String("/host")) {
            return [](QWidget* parent) { return new QWidget(parent); };
          }
          if (*name == QLatin1String("/login") || *name == QLatin1String("/dashboard")) {
            return [n = *name](QWidget* parent) { return new QLabel(n, parent); };
          }
          return Routers::generateRoute(*name, rest.container);
        });
    navigator->resize(1600, 900);
    navigator->show();
  }
  ~ReruraScreenFixture() { navigator.reset(); }

  ProviderContainer& container() { return rest.container; }
  ProfileNotifier& profile() { return rest.container.read(profileProvider); }
  // A blank route to put widgets on.
  QWidget* host() {
    navigator->pushNamed(QStringLiteral("/host"));
    return navigator->topPage();
  }
  // The sounds played as taps, in order (the asset paths).
  QStringList taps() const {
    QStringList out;
    for (const QString& call : audio.calls(QStringLiteral("tap"))) {
      const int at = call.indexOf(QLatin1String(" play "));
      if (at >= 0) out << call.mid(at + 6);
    }
    return out;
  }
  QString toast() {
    auto* view = qobject_cast<ToastView*>(rest.container.read(utilsProvider).currentToast());
    return view ? view->message() : QString();
  }

  RecordingAudioBackend audio;
  std::unique_ptr<Navigator> navigator;
};

// Pointer helpers: Qt's test clicks do not move the pointer, and the boards react to moves.
inline void moveTo(QWidget* w, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(w, &move);
}
inline void press(QWidget* w, QPointF at, Qt::MouseButton button) {
  QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
inline void release(QWidget* w, QPointF at, Qt::MouseButton button) {
  QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
inline void click(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  moveTo(w, at);
  press(w, at, button);
  release(w, at, button);
}

}  // namespace tamvi::test
