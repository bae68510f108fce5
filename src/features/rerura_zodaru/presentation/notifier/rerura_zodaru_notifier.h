#pragma once

#include "core/socketio/newest_round.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_state.h"

#include <QHash>
#include <QJsonArray>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {
class ProviderContainer;
class GameRoundSocket;
}  // namespace tamvi

namespace tamvi::rerura {

struct ReruraZodaruLinks;
class ReruraZodaruResultNotifier;
class ReruraZodaruBetNotifier;
class RandomSource;

// The Rerura Zodaru round engine: turns the game-round socket's ticks into the round (betting,
// lock, automatic submission, draw, wheel stops, result show), and owns the bet list operations,
// the banner and the socket-loss rule. Holders it talks to are read from the container when
// needed, since they talk back to it.
class ReruraZodaruNotifier final : public Notifier<ReruraZodaruState> {
 public:
  static constexpr const char* kTickEvent = "broviktc";
  static constexpr int kSocketLossMs = 3000;
  static constexpr int kBannerMs = 2000;
  static constexpr int kLockDelayMs = 500;
  static constexpr int kAutoSubmitDelayMs = 100;
  // How often, and how far apart, the latest result is asked for while the shown one is older
  // than the round the ticks name.
  static constexpr int kCatchUpTries = 3;
  static constexpr int kCatchUpRetryMs = 5000;
  static constexpr const char* kInProgressBanner = "BET IN PROGRESS";
  static constexpr const char* kNotSentBanner = "BETS NOT SENT";

  ReruraZodaruNotifier(ProviderContainer& container, Clock& clock);
  ~ReruraZodaruNotifier() override;

  // --- socket and round machine ---
  void connectToServer();
  void disConnectToServer();
  void setSocketError(bool flag);
  void setData(int timerBetTime, int timerStatus);
  void handleWheelTimer(int timerBetTime);
  bool hasSocket() const { return socket_ != nullptr; }
  // Called when the state container disposes the engine.
  void dispose();

  // Wheel slots: the wheels put their own operations here while they are on screen.
  std::function<void()> onFirstWheelStart;
  std::function<void(int)> onFirstWheelStop;
  std::function<void()> onSecondWheelStart;
  std::function<void(int)> onSecondWheelStop;
  std::function<void()> onThirdWheelStart;
  std::function<void(int)> onThirdWheelStop;
  void initializeWheelCallbacks();
  void firstStart();
  void secondStart();
  void thirdStart();
  void firstStop(int index);
  void secondStop(int index);
  void thirdStop(int index);

  void clearResult();
  void resetWheel();
  void setWheelPositions(int first, int second, int third);
  void setWin1stNumber(const QString& text);
  void setWin2ndNumber(const QString& text);
  void setWin3rdNumber(const QString& text);
  void setGridWins(const QString& single, const QString& dbl, const QString& triple);
  void showResult1Now();
  void setSliderTime(bool flag);
  QString win1stNumber() const { return state().win1stNumber; }
  QString win2ndNumber() const { return state().win2ndNumber; }
  QString win3rdNumber() const { return state().win3rdNumber; }
  // The banner line; blank again 2 seconds later, whatever it holds then.
  void setMessage(const QString& text);
  // The Pro variant, chosen by the lobby.
  void setType();

  // --- bet list ---
  void singleAddBet(int number, int amount, int wheel);
  void singleAddBet(const QString& number, int amount, int wheel);
  void removeSingleBet(int number, int amount, int wheel);
  void removeSingleBet(const QString& number, int amount, int wheel);
  void clearBets();
  void clearLocalTotals();
  void clearRepeatBets();
  void saveLastBetsForRepeat();
  void repeatBets();
  // A request carrying `lines` is on its way. Until its outcome is known, the points it carries
  // stay in the bet list: removing or clearing them is refused ("BET IN PROGRESS"), since the
  // server takes them whatever the screen shows.
  void beginSubmission(const QList<TcBetModel>& lines);
  void endSubmission();
  bool hasSubmission() const { return !inFlight_.isEmpty(); }
  // An accepted bet of `amount` points: the balance drops by exactly that, once. Without
  // `deduct` only the sent total moves (the balance is about to be read from the server).
  void markBetsAsSent(int amount, bool deduct = true);
  // A printed ticket, after acceptance: only what the request carried leaves the bet list; lines
  // staged meanwhile stay, unsent.
  void clearSentBets();
  // A ticket sold without a printer, after acceptance: the lines stay until the round start,
  // marked as sent, so that no later submission carries them again.
  void keepSentBets();
  void setResetOne();
  void selectChips(int index, int value);

  // --- line, double-up and random bets ---
  void doubleRowAddBets(int row, int amount);
  void doubleColumnAddBets(int column, int amount);
  void tripleRowAddBets(int row, int amount);
  void tripleColumnAddBets(int column, int amount);
  void doubleRowRemoveBets(int row, int amount);
  void doubleColumnRemoveBets(int column, int amount);
  void tripleRowRemoveBets(int row, int amount);
  void tripleColumnRemoveBets(int column, int amount);
  int getRowTotalAmount(int row) const;
  int getColumnTotalAmount(int column) const;
  int getTripleRowTotalAmount(int row) const;
  int getTripleColumnTotalAmount(int column) const;
  void doubleAllBets();
  void randomDoubleBets(int count, int amount, int optionIndex);
  void randomTripleBets(int count, int amount, const QString& pageLabel, int optionIndex);
  void updateGrid(int pageStart, int tabIndex);
  void autoScrollToWinningNumber(int number);

  void setHoverSingle(const QString& id);
  void clearHoverSingle();
  void setHoverGame(const QString& id);
  void clearHoverGame();
  void setHoverTripleGame(const QString& id);
  void clearHoverTripleGame();
  void setHoverRow(int row);
  void clearHoverRow();
  void setHoverColumn(int column);
  void clearHoverColumn();
  void setHoverTripleRow(int row);
  void clearHoverTripleRow();
  void setHoverTripleColumn(int column);
  void clearHoverTripleColumn();

 private:
  struct BetUpdate {
    std::optional<int> s{}, d{}, t{};
    std::optional<int> selD{}, selT{};
    std::optional<QList<int>> trackD{};
    std::optional<QList<TripleTrack>> trackT{};
    std::optional<int> displayAmount{};
    std::optional<bool> resetOne{};
    // A reset of the round may drop lines that were sent; no operation of the retailer may.
    bool release = false;
  };
  struct LineSpec;

  void publish(const ReruraZodaruStatePatch& patch) { setState(state().copyWith(patch)); }
  void handleTick(const QJsonArray& args);
  void lockStep();
  void wheelStart();
  void resultShow();
  void updateBets(const QList<TcBetModel>& lines, const BetUpdate& update);
  static int cellTotal(const QList<TcBetModel>& lines, int number, int wheel);
  void clearBetsOnRoundStart(bool release = true);
  void startRound(int t);
  void followServerRound(std::optional<qint64> gamesNo);
  // Points of a line that the server has or may have taken: sent, or carried by the submission.
  int sentPart(int wheel, int number) const;
  QList<TcBetModel> unsentLines(const QList<TcBetModel>& lines) const;
  void checkAndClearWinAmount();
  void refuse(const QString& banner, bool speak);
  void lineAdd(const LineSpec& spec, int amount);
  void lineRemove(const LineSpec& spec, int amount);
  LineSpec doubleRow(int row) const;
  LineSpec doubleColumn(int column) const;
  LineSpec tripleRow(int row) const;
  LineSpec tripleColumn(int column) const;
  int lineTotal(int index, const LineSpec& spec) const;

  ReruraZodaruLinks& links() const;
  ReruraZodaruResultNotifier& results() const;
  ReruraZodaruBetNotifier& bets() const;
  bool printingMode() const;
  const RandomSource& random() const;

  ProviderContainer& container_;
  Clock& clock_;
  std::unique_ptr<GameRoundSocket> socket_;
  std::unique_ptr<Timer> socketErrorTimer_;
  // (wheel, number) to the points of that line the open submission carries.
  QHash<QPair<int, int>, int> inFlight_;
  int inFlightAmount_ = 0;
  // (wheel, number) to the points of that staged line the server has accepted this round.
  QHash<QPair<int, int>, int> sent_;
  // games_no of this round's betting ticks, once one carried it.
  std::optional<qint64> roundGamesNo_;
  // Of every tick's games_no since the socket connected.
  NewestRound newestRound_;
  // The round the ticks named while the shown result was older, and the asks made for it.
  struct CatchUp {
    std::optional<qint64> gamesNo;
    int tries = 0;
    qint64 nextAtMs = 0;
  };
  CatchUp catchUp_;
  bool connectedOnce_ = false;
};

std::unique_ptr<ReruraZodaruNotifier> makeReruraZodaruNotifier(ProviderRef& ref);

inline const Provider<ReruraZodaruNotifier> reruraZodaruProvider{"reruraZodaru",
                                                                 &makeReruraZodaruNotifier};

}  // namespace tamvi::rerura
