/*
 * Connects the game's hooks to the profile, audio and speech services, so that the engine calls
 * plain functions and needs none of those classes. Every hook is set here, the profile ones
 * included, and each forwards straight to its service when called.
 */
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"

#include "core/services/audio/audio_controller.h"
#include "core/services/speech/tts_service.h"
#include "features/profile/profile_notifier.h"

namespace tamvi::rerura {

std::unique_ptr<ReruraZodaruLinks> makeReruraZodaruLinks(ProviderRef& ref) {
  // The hooks capture these three by reference, so the services must live at least as long as the
  // links.
  AudioController& audio = ref.read(audioControllerProvider);
  TtsService& tts = ref.read(ttsServiceProvider);
  ProfileNotifier& profile = ref.read(profileProvider);
  auto links = std::make_unique<ReruraZodaruLinks>();
  // Read at each call, so the engine sees the current balance and not the one at wiring time.
  links->balance = [&profile] { return profile.state().balance; };
  links->deductBalance = [&profile](int amount) { profile.deductBalance(amount); };
  links->addBalance = [&profile](int amount) { profile.addBalance(amount); };
  // The profile reports a text when it ends; it is dropped here, as the engine only needs to know
  // that the refresh is over. `done` may be empty.
  links->profileApi = [&profile](std::function<void()> done) {
    profile.profileApi([done = std::move(done)](const QString&) {
      if (done) done();
    });
  };
  links->walletReads = [&profile] { return profile.walletReads(); };
  links->setSessionError = [&profile](const QString& text) { profile.setSessionError(text); };
  links->playTapSound = [&audio](const QString& path) { audio.playTapSound(path); };
  links->playSpinMusic = [&audio](const QString& path, bool loop) {
    audio.playSpinMusic(path, loop);
  };
  links->stopSpinMusic = [&audio] { audio.stopSpinMusic(); };
  links->stopAudio = [&audio] { audio.stopAudio(); };
  links->playCelebrationSound = [&audio] { audio.playCelebrationSound(); };
  links->stopCelebrationSound = [&audio] { audio.stopCelebrationSound(); };
  links->speak = [&tts](const QString& text) { tts.speak(text); };
  // Speech failures never reach the game.
  links->stopSpeech = [&tts] {
    try {
      tts.stop();
    } catch (...) {
    }
  };
  return links;
}

}  // namespace tamvi::rerura
