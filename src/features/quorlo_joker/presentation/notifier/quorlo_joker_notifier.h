#pragma once

#include "core/app_config.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"
#include "features/card_games/card_game_socket.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_state.h"
#include "features/quorlo_joker/presentation/services/quorlo_joker_audio_service.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::quorlo {

inline const Provider<cards::CardGameSocketFactory> quorloJokerSocketFactoryProvider{
    "quorloJokerSocketFactory", [](ProviderRef& ref) {
      const QString url = ref.read(appConfigProvider).gameSocketUrl;
      Clock& clock = ref.read(clockProvider);
      return std::make_unique<cards::CardGameSocketFactory>(
          cards::CardGameSocketFactory{[url, &clock]() -> std::unique_ptr<cards::CardGameSocket> {
            return std::make_unique<cards::SioCardGameSocket>(url, clock);
          }});
    }};

struct WheelIndices {
  int rank = 1;
  int suit = 0;
  bool operator==(const WheelIndices&) const = default;
};

// The round engine of the card-wheel game: runs the rounds from the game-round socket's ticks
// and owns the bet board. It starts the result fetches and the bet submissions and never waits
// for them.
class QuorloJokerNotifier final : public Notifier<QuorloJokerState> {
 public:
  static constexpr const char* kTickEvent = "broviktc";

  explicit QuorloJokerNotifier(ProviderContainer& container);
  ~QuorloJokerNotifier() override;

  // --- socket and rounds ---
  void connectToServer();
  // Stops the game's sounds, empties the board and drops the socket when one is held.
  void disConnectToServer();
  void setTimer(int seconds, int status);
  void setResultShowTime();
  void rotateWheel(int gameId, int multiplierIndex);
  bool hasSocket() const { return socket_ != nullptr; }

  static WheelIndices getWheelIndices(int gameId);
  // The multiplier index of a round's "jackpot": the jackpot less 1, unbounded.
  static int multiplierIndexOf(qint64 jackpot);
  static const QStringList& rankList();
  static const QStringList& suitList();
  static const QStringList& multiplierList();

  // --- bet board ---
  void selectChip(int position, int value);
  void addBet(const QString& spot);
  void removeBet(const QString& spot);
  void doubleUpBets();
  void repeatBets();
  void clearBets();
  void placeBetsManual();
  void clearLocalBets();
  // Builds the request from the card spots and hands it to the bet holder.
  void _triggerBettingApi(bool isPrinter = false);

  // The wallet that bounds the board: the profile record's wallet, else the shown balance.
  double wallet() const;
  // The user id every request carries: the session's, else the profile record's; none for
  // none or "0".
  std::optional<QString> resolveUserId() const;
  // The stake of the request in flight, if any (already marked as sent on the board).
  std::optional<int> inFlightAmount() const { return inFlightAmount_; }

  // The no-more-bets popup; the game screen's popup service sets it.
  std::function<void()> showNoMoreBets;

 private:
  struct Board {
    SpotMap bets;
    SpotMap last;
  };
  Board board() const { return {state().activeBets, state().cardLastChip}; }
  // Publishes a board change; the part of each spot that the request in flight carries never
  // exceeds what the spot still holds.
  void setBoard(const Board& next, QuorloJokerState::Patch patch);
  void publish(const QuorloJokerState::Patch& patch) { setState(state().copyWith(patch)); }
  void handleTick(const QJsonArray& args);
  void bettingPhase(int t, int s);
  void drawPhase(int t, int s);
  void fetchGameResult();
  void submissionEnded(int outcome, int amount, const SpotMap& sent);
  void removeSent(const SpotMap& sent);
  void dropSocket();

  ProviderContainer& container_;
  Clock& clock_;
  QuorloJokerAudioService& audio_;
  std::unique_ptr<cards::CardGameSocket> socket_;
  // Per spot, the points of the request in flight.
  SpotMap inFlight_;
  std::optional<int> inFlightAmount_;
};

std::unique_ptr<QuorloJokerNotifier> makeQuorloJokerNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerNotifier> quorloJokerProvider{"quorloJoker",
                                                               &makeQuorloJokerNotifier};

}  // namespace tamvi::quorlo

namespace tamvi {
// The names the shell and the account use.
using quorlo::QuorloJokerAudioService;
using quorlo::quorloJokerAudioServiceProvider;
using quorlo::QuorloJokerNotifier;
using quorlo::quorloJokerProvider;
}  // namespace tamvi
