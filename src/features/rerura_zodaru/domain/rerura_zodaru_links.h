#pragma once

#include "core/state/provider.h"

#include <QString>

#include <functional>

namespace tamvi::rerura {

// What the engine uses of the profile holder, the sound service and the speech service. Sounds
// and speech are wired to AudioController and TtsService here; the profile hooks are wired by
// the app to the profile holder. An unwired hook does nothing (and reads a balance of 0).
struct ReruraZodaruLinks {
  // Profile (balance, refresh, session errors).
  std::function<double()> balance;
  std::function<void(int)> deductBalance;
  std::function<void(int)> addBalance;
  // Refreshes the profile; `done` runs when the refresh has ended.
  std::function<void(std::function<void()> done)> profileApi;
  std::function<void(const QString&)> setSessionError;
  // Counts the refreshes that have read the server's wallet into the balance.
  std::function<int()> walletReads;

  // Sounds.
  std::function<void(const QString& path)> playTapSound;
  std::function<void(const QString& path, bool loop)> playSpinMusic;
  std::function<void()> stopSpinMusic;
  std::function<void()> stopAudio;
  std::function<void()> playCelebrationSound;
  std::function<void()> stopCelebrationSound;

  // Speech.
  std::function<void(const QString&)> speak;
  std::function<void()> stopSpeech;

  double readBalance() const { return balance ? balance() : 0.0; }
  int readWalletReads() const { return walletReads ? walletReads() : 0; }
  void refreshProfile(std::function<void()> done = {}) const {
    if (profileApi) {
      profileApi(std::move(done));
    } else if (done) {
      done();
    }
  }
  template <typename Hook, typename... Args>
  static void call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
  }
};

// A refusal that speaks of the session, an unauthorised or deactivated user or a block becomes
// the profile's session error.
inline bool isSessionRefusal(const QString& message) {
  const QString lower = message.toLower();
  for (const char* word : {"session", "unauthorized", "deactivate", "block"}) {
    if (lower.contains(QLatin1String(word))) return true;
  }
  return false;
}

std::unique_ptr<ReruraZodaruLinks> makeReruraZodaruLinks(ProviderRef& ref);

inline const Provider<ReruraZodaruLinks> reruraZodaruLinksProvider{"reruraZodaruLinks",
                                                                   &makeReruraZodaruLinks};

}  // namespace tamvi::rerura
