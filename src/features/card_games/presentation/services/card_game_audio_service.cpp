/*
 * Plays a card game's sounds on three players, one per slot, and turns exceptions from the player
 * calls into log lines instead of passing them on. Each public action runs its player calls inside
 * attempt(), which hands back the error text, if there is one. Playing first tries to make all
 * three players and then fetches its own through touch().
 */
#include "features/card_games/presentation/services/card_game_audio_service.h"

#include "core/services/audio/audio_controller.h"
#include "features/card_games/card_log.h"

#include <exception>
#include <stdexcept>

namespace tamvi::cards {
namespace {

// Runs `step`; answers the failure's text, or none.
template <typename Step>
std::optional<QString> attempt(Step step) {
  try {
    step();
    return std::nullopt;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

void playCardClick(AudioController& shared) {
  shared.playTapSound(QString::fromLatin1(kCardClickSound));
}

void CardGameAudioService::log(const QString& prefix, const QString& text) const {
  // An empty prefix is how a game mutes one kind of failure.
  if (!prefix.isEmpty()) qCDebug(lcCards).noquote() << prefix + text;
}

AudioPlayer& CardGameAudioService::touch(Slot slot) {
  std::unique_ptr<AudioPlayer>& player = players_[static_cast<int>(slot)];
  if (!player) player = backend_.createPlayer(PlayerKind::tap);
  // Throwing makes a missing player an ordinary failure for attempt(), so touch() must be called
  // inside one.
  if (!player) throw std::runtime_error("no audio player");
  return *player;
}

void CardGameAudioService::_init() {
  if (initialized_) return;
  const std::optional<QString> error = attempt([this] {
    for (Slot slot : {Slot::voice, Slot::wheel, Slot::win}) touch(slot);
  });
  // Players made before the failure stay in their slots, and the next try creates only the missing
  // ones.
  if (error) return log(texts_.initError, *error);
  initialized_ = true;
}

void CardGameAudioService::play(Slot slot, const QString& assetPath, bool loop) {
  // The outcome is not checked: if the voice player cannot be made, the wheel sound can still
  // play, since touch() below needs only its own slot.
  _init();
  const std::optional<QString> error = attempt([&] {
    AudioPlayer& p = touch(slot);
    p.stop();
    p.setReleaseMode(loop ? ReleaseMode::loop : ReleaseMode::once);
    p.setVolume(1.0);
    p.play(assetPath);
  });
  if (error) log(texts_.playError, assetPath + QStringLiteral(": ") + *error);
}

void CardGameAudioService::stopWheelRunning() {
  const std::optional<QString> error = attempt([this] {
    AudioPlayer& p = touch(Slot::wheel);
    p.setReleaseMode(ReleaseMode::once);
    p.stop();
  });
  if (error) log(texts_.wheelStopError, *error);
}

void CardGameAudioService::stopAll() {
  const std::optional<QString> error = attempt([this] {
    for (Slot slot : {Slot::voice, Slot::wheel, Slot::win}) {
      AudioPlayer& p = touch(slot);
      p.setReleaseMode(ReleaseMode::once);
      p.stop();
    }
  });
  if (error) log(texts_.stopError, *error);
}

}  // namespace tamvi::cards
