#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace tamvi::cards {

// The named players of a card game (voice, wheel, win). stopAll stops them in that order, each
// set to play once first; the first failure ends the sequence, reported to `onError`, and the
// call always completes normally.
class CardGameAudioService {
 public:
  struct Player {
    std::function<void()> releaseAndStop;
  };
  explicit CardGameAudioService(std::function<void(const QString&)> onError = {})
      : onError_(std::move(onError)) {}
  virtual ~CardGameAudioService() = default;

  void setPlayers(std::vector<Player> players) { players_ = std::move(players); }
  void stopAll();

 private:
  std::vector<Player> players_;
  std::function<void(const QString&)> onError_;
};

}  // namespace tamvi::cards
