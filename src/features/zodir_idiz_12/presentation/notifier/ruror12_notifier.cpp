/*
 * Runs the draw of the twelve-card game on top of the shared round engine. The engine gets its
 * texts and policies from one rules table, while drawPhase decides from the seconds left when to
 * fetch the result, start the wheel and check the target once more. Both the start and the
 * correction go through rotateWheel, which turns a game id into rank, suit and sector indices and
 * publishes them as a spin. The flags in the round state make each step happen once, so their
 * order relative to the calls matters.
 */
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"

#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

namespace tamvi::ruror12 {

using cards::engineLog;

// Built on first use and kept until the program ends, so the reference handed to the base class
// stays valid. It has to be static, as the constructor calls it before the object exists. The %1
// and %2 marks are places for values, so a changed text must keep them.
const cards::CardGameRules& Ruror12Notifier::gameRules() {
  static const cards::CardGameRules rules{
      .route = QStringLiteral("/ruror12"),
      .socketLog = QStringLiteral("Ruror12 Socket -> "),
      .roundStartAbove = 20,
      .roundStartLog = QStringLiteral("Initializing New Round (Time: %1)"),
      .placeYourBets = {QStringLiteral("Place your bets"), {}},
      .clearLatestAtRoundStart = true,
      .lockLog = QStringLiteral("Triggering Betting Lock (Time: %1)"),
      .noMoreBets = {QStringLiteral("No more bets"), {}},
      .noMoreBetsPopup = false,
      .prefetchLog = QStringLiteral("Industry-Level: Pre-fetching Result at Status 1 (Time: %1)"),
      .chips = cards::ChipPolicy::Stacks,
      .betAddedLog = QStringLiteral("Ruror12 Bet Added -> Spot: %1, Amount: %2"),
      .betRemovedLog = QStringLiteral("Ruror12 Bet Removed (LIFO) -> Spot: %1"),
      .triggerLog = QStringLiteral("Triggering Ruror12 API - Active Bets: %1 (isPrinter: %2)"),
      .noLinesLog = QStringLiteral("🛑 No valid card bets found in state.activeBets to submit."),
      .busyLog =
          QStringLiteral("🛑 Previous Ruror12 bet still in progress; this one is not sent."),
      .noUserLog = QStringLiteral("🛑 Unable to resolve valid userId for Ruror12 Bet API!"),
      .requestLog = cards::RequestLog::OneLine,
      .requestLogTitle =
          QStringLiteral("Sending Ruror12 Bet Request -> User: %1, Request JSON: %2"),
      .keepsRoundAcrossVisits = true,
  };
  return rules;
}

Ruror12Notifier::Ruror12Notifier(ProviderContainer& container, Links links)
    : CardRoundEngine(container, gameRules(), links) {}

// ---------------------------------------------------------------- tables

WheelIndices Ruror12Notifier::getWheelIndices(int gameId) {
  // Id 1 is JH on sector 4: 4 mod 3 gives J and 4 mod 4 gives H. An id without a card falls back
  // to JH, and the sector is held at 0 or more, so no index is negative.
  QString card = Ruror12Cards::cardOf(gameId);
  if (card.isEmpty()) card = QStringLiteral("JH");
  return {Ruror12Cards::rankIndexOf(card), Ruror12Cards::suitIndexOf(card),
          std::max(0, Ruror12Cards::wheelIndexOf(gameId))};
}

WheelIndices Ruror12Notifier::getIndicesFromWheelIndex(int sector) {
  const int id = Ruror12Cards::gameIdOnSector(sector);
  // A sector outside 0 to 11 yields id 0 and is replaced by game 1; sector 5 yields game 10, which
  // is KS.
  return getWheelIndices(id == 0 ? 1 : id);
}

std::optional<int> Ruror12Notifier::multiplierIndexOf(qint64 jackpot) {
  if (jackpot < 2) return std::nullopt;
  // The index points into multiplierList, which begins at 2x: jackpot 2 gives 0, 10 gives 8, and
  // 15 is also held at 8, the last entry.
  return static_cast<int>(std::min<qint64>(jackpot - 2, 8));
}

const QStringList& Ruror12Notifier::rankList() {
  // The order Q, J, K is that of the ranks on the sectors; moving an entry would show the wrong
  // picture.
  static const QStringList list{"assets/ruror_12/lucky_multipl/q.png",
                                "assets/ruror_12/lucky_multipl/j.png",
                                "assets/ruror_12/lucky_multipl/k.png"};
  return list;
}

const QStringList& Ruror12Notifier::suitList() {
  // Hearts, spades, diamonds, clubs, in the order of the suits on the sectors.
  static const QStringList list{"assets/ruror_12/lucky_symbol/heart_icon.png",
                                "assets/ruror_12/lucky_symbol/spade_icon.png",
                                "assets/ruror_12/lucky_symbol/diamond_icon.png",
                                "assets/ruror_12/lucky_symbol/club_icon.png"};
  return list;
}

const QStringList& Ruror12Notifier::multiplierList() {
  static const QStringList list = [] {
    QStringList out;
    // Nine pictures, 2x to 10x, at indices 0 to 8; multiplierIndexOf must change together with
    // these bounds.
    for (int x = 2; x <= 10; ++x)
      out << QStringLiteral("assets/ruror_12/lucky_multipl/%1x.png").arg(x);
    return out;
  }();
  return list;
}

// ---------------------------------------------------------------- draw

void Ruror12Notifier::drawPhase(int t, int) {
  // The flag is raised first, so later ticks do not fetch again. The old result is dropped before
  // the fetch, or the wheel could start on the previous round's card.
  if (!state().isResultFetched) {
    engineLog(QStringLiteral("Fetching Result for Status 2..."));
    publish({.isResultFetched = true});
    links_.results.clearLatestResult();
    fetchGameResult();
  }
  // Starts once, with 3 to 20 seconds left. While no result is ready nothing is marked, so the
  // next tick tries again.
  if (!state().wheelRoundStarted && t > 2 && t <= 20) {
    if (const std::optional<Ruror12ResultData> result = startableResult(true)) {
      engineLog(
          t >= 15 ? QStringLiteral("Industry-Level: Starting Wheel Animation (Status 2, Time: %1)")
                        .arg(t)
                  : QStringLiteral("Industry-Level: Starting Wheel Animation (Delayed "
                                   "Result Arrived, Time: %1)")
                        .arg(t));
      startWheel(*result);
    }
  }
  // One last look per round, and only for a wheel already started. A start at 3 or 4 seconds
  // reaches this check within the same call.
  if (t <= 4 && state().wheelRoundStarted && !state().isDoubleChecked) {
    publish({.isDoubleChecked = true});
    engineLog(
        QStringLiteral("Industry-Level: Checking if delayed Result data arrived before wheel stop "
                       "(Time: %1)")
            .arg(t));
    const std::optional<Ruror12ResultData> again = links_.results.state().latestRoundResult;
    if (again) {
      const qint64 n = again->winNumber;
      const QString card = Ruror12Cards::cardOf(n);
      // Only a valid card that differs from the one shown turns the wheel again; the new card is
      // published before the new spin.
      if (!card.isEmpty() && card != state().winCard) {
        engineLog(QStringLiteral("Industry-Level: Delayed Result arrived! Correcting wheel target "
                                 "from %1 to %2 (GameID: %3)")
                      .arg(state().winCard, card)
                      .arg(n));
        publish({.winCard = card});
        rotateWheel(static_cast<int>(n), multiplierIndexOf(again->jackpot));
      }
    }
  }
  if (t <= 4 && state().isRoundReset) publish({.isRoundReset = false});
}

void Ruror12Notifier::startWheel(const Ruror12ResultData& result) {
  const int n = static_cast<int>(result.winNumber);
  // The card is kept for the later check to compare with, and the flag stops drawPhase from
  // starting a second time.
  publish({.winCard = Ruror12Cards::cardOf(n), .wheelRoundStarted = true});
  links_.audio.playWheelRunning();
  rotateWheel(n, multiplierIndexOf(result.jackpot));
}

void Ruror12Notifier::rotateWheel(int gameId, std::optional<int> multiplierIndex) {
  // The method is public, so it guards itself: outside status 2, or with more than 20 seconds
  // left, it logs and publishes no spin.
  if (state().timerStatus != 2 || state().timerBetTime > 20) {
    engineLog(QStringLiteral("🛑 BLOCKED illegal wheel rotation attempt at Status: %1, Time: %2")
                  .arg(state().timerStatus)
                  .arg(state().timerBetTime));
    return;
  }
  const WheelIndices w = getWheelIndices(gameId);
  QString card = Ruror12Cards::cardOf(gameId);
  if (card.isEmpty()) card = QStringLiteral("JH");
  engineLog(QStringLiteral("Rotating Ruror12 Wheel to GameID: %1 (%2) -> Rank: %3, Suit: %4, "
                           "WheelIndex: %5, Mult: %6")
                .arg(gameId)
                .arg(card)
                .arg(w.rank)
                .arg(w.suit)
                .arg(w.wheelIndex)
                .arg(multiplierIndex ? QString::number(*multiplierIndex) : QStringLiteral("null")));
  publishSpin(std::make_shared<cards::CardSpin>(
      cards::CardSpin{w.rank, w.suit, w.wheelIndex, multiplierIndex, {}, {}}));
}

// Joins the engine to the audio service and to the game's own result, bet and socket holders.
std::unique_ptr<Ruror12Notifier> makeRuror12Notifier(ProviderRef& ref) {
  return cards::makeCardEngine<Ruror12Notifier>(ref, ruror12AudioServiceProvider,
                                                ruror12Holders.results, ruror12Holders.bets,
                                                ruror12Holders.sockets);
}

}  // namespace tamvi::ruror12
