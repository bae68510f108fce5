#include "features/quorlo_joker/presentation/services/quorlo_joker_audio_service.h"

#include <QDebug>

#include <exception>
#include <stdexcept>

namespace tamvi::quorlo {
namespace {

QString what(const std::exception* error) {
  return error ? QString::fromUtf8(error->what()) : QStringLiteral("unknown error");
}

}  // namespace

QuorloJokerAudioService::QuorloJokerAudioService(AudioBackend& backend)
    : CardGameAudioService([](const QString& error) {
        qDebug().noquote() << "Quorlo Joker Audio -> Stop error: " + error;
      }),
      backend_(backend) {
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

AudioPlayer& QuorloJokerAudioService::touch(std::unique_ptr<AudioPlayer>& player, PlayerKind kind) {
  if (!player) player = backend_.createPlayer(kind);
  if (!player) throw std::runtime_error("no audio player");
  return *player;
}

void QuorloJokerAudioService::_init() {
  if (initialized_) return;
  try {
    touch(voicePlayer_, PlayerKind::tap);
    touch(wheelPlayer_, PlayerKind::media);
    touch(winPlayer_, PlayerKind::media);
    initialized_ = true;
  } catch (const std::exception& error) {
    qDebug().noquote() << "Quorlo Joker Audio Service Init Error: " + what(&error);
  } catch (...) {
    qDebug().noquote() << "Quorlo Joker Audio Service Init Error: " + what(nullptr);
  }
}

void QuorloJokerAudioService::_play(std::unique_ptr<AudioPlayer>& player, PlayerKind kind,
                                    const QString& path, bool loop) {
  _init();
  try {
    AudioPlayer& p = touch(player, kind);
    p.stop();
    p.setReleaseMode(loop ? ReleaseMode::loop : ReleaseMode::once);
    p.setVolume(1.0);
    p.play(path);
  } catch (const std::exception& error) {
    qDebug().noquote() << "Quorlo Audio -> ERROR playing " + path + ": " + what(&error);
  } catch (...) {
    qDebug().noquote() << "Quorlo Audio -> ERROR playing " + path + ": " + what(nullptr);
  }
}

void QuorloJokerAudioService::playWheelRunning() {
  _play(wheelPlayer_, PlayerKind::media, QString::fromLatin1(kWheelSound), true);
}

void QuorloJokerAudioService::stopWheelRunning() {
  try {
    AudioPlayer& p = touch(wheelPlayer_, PlayerKind::media);
    p.setReleaseMode(ReleaseMode::once);
    p.stop();
  } catch (const std::exception& error) {
    qDebug().noquote() << "Quorlo Joker Audio -> Wheel stop error: " + what(&error);
  } catch (...) {
    qDebug().noquote() << "Quorlo Joker Audio -> Wheel stop error: " + what(nullptr);
  }
}

void QuorloJokerAudioService::playPlaceYourBets() {
  _play(voicePlayer_, PlayerKind::tap, QString::fromLatin1(kPlaceYourBets), false);
}

void QuorloJokerAudioService::playNoMoreBet() {
  _play(voicePlayer_, PlayerKind::tap, QString::fromLatin1(kNoMoreBet), false);
}

std::unique_ptr<QuorloJokerAudioService> makeQuorloJokerAudioService(ProviderRef& ref) {
  return std::make_unique<QuorloJokerAudioService>(ref.read(audioBackendProvider));
}

}  // namespace tamvi::quorlo
