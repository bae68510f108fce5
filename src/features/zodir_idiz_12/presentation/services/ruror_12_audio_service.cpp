#include "features/zodir_idiz_12/presentation/services/ruror_12_audio_service.h"

#include "core/services/audio/audio_controller.h"

#include <QDebug>

#include <exception>
#include <stdexcept>

namespace tamvi::ruror12 {
namespace {

QString what(const std::exception* error) {
  return error ? QString::fromUtf8(error->what()) : QStringLiteral("unknown error");
}

}  // namespace

Ruror12AudioService::Ruror12AudioService(AudioBackend& backend, AudioController& shared)
    : backend_(backend), shared_(shared) {
  auto stopper = [this](std::unique_ptr<AudioPlayer>& player, PlayerKind kind) {
    return Player{[this, &player, kind] {
      AudioPlayer& p = touch(player, kind);
      p.setReleaseMode(ReleaseMode::once);
      p.stop();
    }};
  };
  setPlayers({stopper(voicePlayer_, PlayerKind::tap), stopper(wheelPlayer_, PlayerKind::media),
              stopper(winPlayer_, PlayerKind::media)});
}

AudioPlayer& Ruror12AudioService::touch(std::unique_ptr<AudioPlayer>& player, PlayerKind kind) {
  if (!player) player = backend_.createPlayer(kind);
  if (!player) throw std::runtime_error("no audio player");
  return *player;
}

void Ruror12AudioService::_init() {
  if (initialized_) return;
  try {
    touch(voicePlayer_, PlayerKind::tap);
    touch(wheelPlayer_, PlayerKind::media);
    touch(winPlayer_, PlayerKind::media);
    initialized_ = true;
  } catch (const std::exception& error) {
    qDebug().noquote() << "Ruror12 Audio Service Init Error: " + what(&error);
  } catch (...) {
    qDebug().noquote() << "Ruror12 Audio Service Init Error: " + what(nullptr);
  }
}

void Ruror12AudioService::_play(std::unique_ptr<AudioPlayer>& player, PlayerKind kind,
                                const QString& path, bool loop) {
  _init();
  try {
    AudioPlayer& p = touch(player, kind);
    p.stop();
    p.setReleaseMode(loop ? ReleaseMode::loop : ReleaseMode::once);
    p.setVolume(1.0);
    p.play(path);
  } catch (const std::exception& error) {
    qDebug().noquote() << "Ruror12 Audio Error playing " + path + ": " + what(&error);
  } catch (...) {
    qDebug().noquote() << "Ruror12 Audio Error playing " + path + ": " + what(nullptr);
  }
}

void Ruror12AudioService::playWheelRunning() {
  _play(wheelPlayer_, PlayerKind::media, QString::fromLatin1(kWheelSound), true);
}

void Ruror12AudioService::stopWheelRunning() {
  try {
    AudioPlayer& p = touch(wheelPlayer_, PlayerKind::media);
    p.setReleaseMode(ReleaseMode::once);
    p.stop();
  } catch (...) {
  }
}

void Ruror12AudioService::playWinAudio() {
  _play(winPlayer_, PlayerKind::media, QString::fromLatin1(kWinSound), false);
}

void Ruror12AudioService::playButtonTap() {
  shared_.playTapSound(QString::fromLatin1(kClickSound));
}

std::unique_ptr<Ruror12AudioService> makeRuror12AudioService(ProviderRef& ref) {
  return std::make_unique<Ruror12AudioService>(ref.read(audioBackendProvider),
                                               ref.read(audioControllerProvider));
}

}  // namespace tamvi::ruror12
