#pragma once

#include "core/app_config.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"
#include "features/card_games/card_game_socket.h"
#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_state.h"
#include "features/zodir_idiz_12/presentation/services/ruror_12_audio_service.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::ruror12 {

inline const Provider<cards::CardGameSocketFactory> ruror12SocketFactoryProvider{
    "ruror12SocketFactory", [](ProviderRef& ref) {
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
  int wheelIndex = 0;
  bool operator==(const WheelIndices&) const = default;
};

// The round engine of the twelve-card game: runs the rounds from the game-round socket's ticks
// and owns the bet board. It starts the result fetches and the bet submissions and never waits
// for them.
class Ruror12Notifier final : public Notifier<Ruror12State> {
 public:
  static constexpr const char* kTickEvent = "broviktc";

  explicit Ruror12Notifier(ProviderContainer& container);
  ~Ruror12Notifier() override;

  // --- socket and rounds ---
  void connectToServer();
  // Stops the game's sounds, empties the board and drops the socket when one is held.
  void disConnectToServer();
  void setTimer(int seconds, int status);
  void setResultShowTime();
  void rotateWheel(int gameId, std::optional<int> multiplierIndex);
  bool hasSocket() const { return socket_ != nullptr; }

  static WheelIndices getWheelIndices(int gameId);
  static WheelIndices getIndicesFromWheelIndex(int sector);
  // The multiplier index of a round's "jackpot": none below 2, at most 8.
  static std::optional<int> multiplierIndexOf(qint64 jackpot);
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

 private:
  struct Board {
    SpotMap bets;
    SpotMap last;
    StackMap stacks;
  };
  Board board() const { return {state().activeBets, state().cardLastChip, state().cardChipStack}; }
  // Publishes a board change; the part of each spot that the request in flight carries never
  // exceeds what the spot still holds.
  void setBoard(const Board& next, Ruror12State::Patch patch);
  void publish(const Ruror12State::Patch& patch) { setState(state().copyWith(patch)); }
  void handleTick(const QJsonArray& args);
  void bettingPhase(int t);
  void drawPhase(int t);
  void startWheel(const Ruror12ResultData& result);
  void fetchGameResult();
  void submissionEnded(int outcome, int amount, const SpotMap& sent);
  void removeSent(const SpotMap& sent);
  void dropSocket();

  ProviderContainer& container_;
  Clock& clock_;
  Ruror12AudioService& audio_;
  std::unique_ptr<cards::CardGameSocket> socket_;
  // Per spot, the points of the request in flight.
  SpotMap inFlight_;
  std::optional<int> inFlightAmount_;
};

std::unique_ptr<Ruror12Notifier> makeRuror12Notifier(ProviderRef& ref);

inline const Provider<Ruror12Notifier> ruror12Provider{"ruror12", &makeRuror12Notifier};

}  // namespace tamvi::ruror12

namespace tamvi {
// The names the shell and the account use.
using ruror12::Ruror12AudioService;
using ruror12::ruror12AudioServiceProvider;
using ruror12::Ruror12Notifier;
using ruror12::ruror12Provider;
}  // namespace tamvi
