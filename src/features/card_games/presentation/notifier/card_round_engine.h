#pragma once

#include "core/socketio/newest_round.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/card_games/card_game_socket.h"
#include "features/card_games/domain/card_board.h"
#include "features/card_games/domain/card_game_rules.h"
#include "features/card_games/domain/card_round_state.h"
#include "features/card_games/presentation/notifier/card_bet_notifier.h"

#include <QJsonArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {
class Clock;
}

namespace tamvi::cards {

class CardGameAudioService;
struct CardTick;
class CardResultNotifier;
struct CardResultData;

// The round engine of a card game: runs the rounds from the game-round socket's ticks and owns
// the bet board. It starts the result fetches and the bet submissions and never waits for them.
// The game gives its rules and its draw-phase steps.
class CardRoundEngine : public Notifier<CardRoundState> {
 public:
  using State = CardRoundState;
  using Patch = State::Patch;
  static constexpr const char* kTickEvent = "broviktc";
  // A held result older than the round being drawn is fetched again this often, this far apart,
  // before the wheel is spun to it anyway.
  static constexpr int kStaleRefetches = 2;
  static constexpr int kStaleRefetchMs = 2000;

  struct Links {
    CardGameAudioService& audio;
    CardResultNotifier& results;
    CardBetNotifier& bets;
    CardGameSocketFactory& sockets;
  };
  CardRoundEngine(ProviderContainer& container, const CardGameRules& rules, Links links);
  ~CardRoundEngine() override;

  // --- socket and rounds ---
  void connectToServer();
  // Stops the game's sounds, empties the board and drops the socket when one is held.
  void disConnectToServer();
  void setTimer(int seconds, int status);
  // The wheel has shown the result of the running wheel round.
  void setResultShowTime();
  // The same for the spin started for `round` (the spin event's round): a spin of an earlier
  // round sets nothing.
  void setResultShowTime(const QString& round);
  bool hasSocket() const { return socket_ != nullptr; }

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

  double wallet() const;
  std::optional<QString> resolveUserId() const;
  // The stake of the request in flight, if any (already taken off the shown balance; its lines
  // are `inFlightBets` of the state).
  std::optional<int> inFlightAmount() const { return inFlightAmount_; }
  bool inFlight() const { return inFlightAmount_.has_value(); }
  const CardGameRules& rules() const { return rules_; }

  // The no-more-bets popup, for a game that shows one; the game screen's popup service sets it.
  std::function<void()> showNoMoreBets;

 protected:
  virtual void drawPhase(int t, int s) = 0;

  void publish(const Patch& patch) { setState(state().copyWith(patch)); }
  void publishSpin(std::shared_ptr<CardSpin> spin);
  // The result the wheel may start on now; none while it must wait. A round number (1 to 12)
  // outside the cards is no result. A result of an earlier round than the one being drawn is
  // fetched again first.
  std::optional<CardResultData> startableResult(bool waitWhileLoading);
  // Today's results. The latest round is the one the wheel is to turn to: it joins the strip
  // when the wheel lands. At a round start it is the last round, already drawn.
  void fetchGameResult(bool forTheWheel = true);

  ProviderContainer& container_;
  Clock& clock_;
  const CardGameRules& rules_;
  Links links_;

 private:
  CardBoard board() const;
  // Publishes a board change; the part of each spot that the request in flight carries never
  // exceeds what the spot still holds.
  void setBoard(const CardBoard& next, Patch patch);
  void handleTick(const QJsonArray& args);
  void bettingPhase(int t, int s);
  void startRound(int t, int s);
  void lock(int t);
  // The round flags of a round not yet started.
  static Patch freshRound();
  // The first tick of a visit of a game that keeps its round across visits: flags of another
  // round, or a lock in a round still open for bets, are not this round's.
  void joinRound(const CardTick& tick);
  void submissionEnded(int outcome, bool isPrinter);
  void linesNotPlaced(const SpotMap& carried);
  // While a request is in flight its lines stay and nothing else is sent: true (and the
  // retailer told why) when `what` is refused for that.
  bool heldByFlight(const char* what, const char* notice = CardBetNotifier::kInFlightNotice);
  void dropSocket();

  std::unique_ptr<CardGameSocket> socket_;
  // Of the ticks' periods ("games_no" + 1) since the socket connected.
  NewestRound newestRound_;
  std::optional<int> inFlightAmount_;
  bool visitStarting_ = false;
  // The stale-result refetches of the running draw.
  int staleRefetches_ = 0;
  qint64 lastRefetchAt_ = 0;
  QString refusedRound_;
};

// Reads the holders every engine uses, so that they are made before it and outlive it.
void readEngineHolders(ProviderRef& ref);
// Drops the engine's socket when its provider is disposed.
void disconnectOnDispose(ProviderRef& ref, CardRoundEngine& engine);

// Makes a game's engine on its own sound, result, bet and socket holders, made first so that
// they outlive the engine, whose disposal still uses them.
template <typename Engine, typename Audio, typename Results, typename Bets, typename Sockets>
std::unique_ptr<Engine> makeCardEngine(ProviderRef& ref, const Audio& audio, const Results& results,
                                       const Bets& bets, const Sockets& sockets) {
  typename Engine::Links links{ref.read(audio), ref.read(results), ref.read(bets),
                               ref.read(sockets)};
  readEngineHolders(ref);
  auto engine = std::make_unique<Engine>(ref.container(), links);
  disconnectOnDispose(ref, *engine);
  return engine;
}

}  // namespace tamvi::cards
