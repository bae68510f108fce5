/*
 * Fits the shared card round engine to this game with a table of rules, the picture lists and its
 * own draw phase. In that phase the result is fetched if it is missing, then its number is turned
 * into a rank and a suit index and its jackpot into a multiplier index, and the spin is published.
 * Flags in the state keep repeated calls from fetching or spinning again within a round.
 */
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"

#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"

namespace tamvi::quorlo {

using cards::engineLog;

// Built on the first call and kept until the program ends, so the reference handed to the engine's
// constructor stays valid. The %1 and %2 marks in the log texts are places for values and must
// stay in step with what fills them.
const cards::CardGameRules& QuorloJokerNotifier::gameRules() {
  static const cards::CardGameRules rules{
      .route = QStringLiteral("/quorloJoker"),
      .socketLog = QStringLiteral("Quorlo Joker Socket -> "),
      .roundStartAbove = std::nullopt,
      .roundStartLog = QStringLiteral("Initializing New Round (Time: %1, Status: %2)"),
      .placeYourBets = {{}, QString::fromLatin1(QuorloJokerAudioService::kPlaceYourBets)},
      .clearLatestAtRoundStart = false,
      .lockLog = QStringLiteral("Triggering Betting Lock & No More Bets Popup (Time: %1)"),
      .noMoreBets = {{}, QString::fromLatin1(QuorloJokerAudioService::kNoMoreBet)},
      .noMoreBetsPopup = true,
      .prefetchLog = QStringLiteral("Pre-fetching Result (Time: %1)"),
      .chips = cards::ChipPolicy::StakeAndLastChip,
      .betAddedLog = QStringLiteral("Bet Added -> Spot: %1, Amount: %2"),
      .betRemovedLog = QStringLiteral("Bet Removed -> Spot: %1, Amount: %2"),
      .triggerLog = QStringLiteral("Triggering API - Raw Bets Map: %1 (isPrinter: %2)"),
      .noLinesLog = QStringLiteral("🛑 No valid card bets found to trigger Quorlo Joker API!"),
      .busyLog =
          QStringLiteral("🛑 Previous Quorlo Joker bet still in progress; this one is not sent."),
      .noUserLog = QStringLiteral("🛑 Unable to resolve valid userId for Quorlo Joker Bet API!"),
      .requestLog = cards::RequestLog::Block,
      .requestLogTitle = QStringLiteral("--- QUORLO JOKER BET API REQUEST ---"),
  };
  return rules;
}

QuorloJokerNotifier::QuorloJokerNotifier(ProviderContainer& container, Links links)
    : CardRoundEngine(container, gameRules(), links) {}

// A number without a card falls back to "JH", so both wheels still get the indices of a real card.
WheelIndices QuorloJokerNotifier::getWheelIndices(int gameId) {
  QString card = QuorloJokerCards::cardOf(gameId);
  if (card.isEmpty()) card = QStringLiteral("JH");
  return {QuorloJokerCards::rankIndexOf(card), QuorloJokerCards::suitIndexOf(card)};
}

// Jackpot 1 gives index 0 and 5 gives 4; 0 or less also gives 0, and a value beyond the pictures
// gives the last one. The clamp runs on 64 bits before the cast, so a huge jackpot cannot wrap.
int QuorloJokerNotifier::multiplierIndexOf(qint64 jackpot) {
  return static_cast<int>(std::clamp<qint64>(jackpot - 1, 0, kMultiplierPictures - 1));
}

// Three ranks here and four suits in suitList make the twelve cards.
const QStringList& QuorloJokerNotifier::rankList() {
  static const QStringList list{"assets/quorlo_joker/text_symbol/q.png",
                                "assets/quorlo_joker/text_symbol/j.png",
                                "assets/quorlo_joker/text_symbol/k.png"};
  return list;
}

const QStringList& QuorloJokerNotifier::suitList() {
  static const QStringList list{
      "assets/quorlo_joker/symbol/heart_icon.png", "assets/quorlo_joker/symbol/spade_icon.png",
      "assets/quorlo_joker/symbol/diamond_icon.png", "assets/quorlo_joker/symbol/club_icon.png"};
  return list;
}

const QStringList& QuorloJokerNotifier::multiplierList() {
  // The case of the X is part of the file names.
  static const QStringList list = [] {
    // The first picture takes index 0, so the one for x lands at x - 1, the index
    // multiplierIndexOf gives.
    QStringList out{QStringLiteral("assets/quorlo_joker/text_symbol/n_text.png")};
    for (int x = 2; x <= kMultiplierPictures; ++x) {
      // This yields 2X, 3x, 4X up to 10X, then 11x and onward in lower case.
      const char* mark = (x == 3 || x >= 11) ? "x" : "X";
      out << QStringLiteral("assets/quorlo_joker/text_symbol/%1%2.png").arg(x).arg(mark);
    }
    return out;
  }();
  return list;
}

void QuorloJokerNotifier::drawPhase(int t, int s) {
  // A late start is possible: any time from 20 down will do, as long as the wheel has not started.
  if (t <= 20 && !state().wheelRoundStarted) {
    if (!links_.results.state().latestRoundResult) {
      if (!state().isResultFetched) {
        engineLog(QStringLiteral("Result not ready! Fetching once..."));
        // The flag is set before the call, so an answer or another draw step that comes in during
        // the fetch cannot send a second one.
        publish({.isResultFetched = true});
        fetchGameResult();
      }
    } else if (const std::optional<QJResultData> result = startableResult(false)) {
      engineLog(QStringLiteral("Starting Wheel Animation (Time: %1, Status: %2)").arg(t).arg(s));
      const int n = static_cast<int>(result->winNumber);
      // wheelRoundStarted goes up before the rotation, which keeps later calls from spinning a
      // second time.
      publish({.winCard = QuorloJokerCards::cardOf(n), .wheelRoundStarted = true});
      rotateWheel(n, multiplierIndexOf(result->jackpot));
    }
  }
  // Stands outside the wheel branch, so the reset flag is dropped at 4 or below whether or not a
  // wheel has started.
  if (t <= 4 && state().isRoundReset) publish({.isRoundReset = false});
}

void QuorloJokerNotifier::rotateWheel(int gameId, int multiplierIndex) {
  const WheelIndices w = getWheelIndices(gameId);
  // An index off the pictures would show another multiplier's picture.
  const int m = std::clamp(multiplierIndex, 0, kMultiplierPictures - 1);
  engineLog(QStringLiteral("Rotating to GameID: %1 (%2) -> Rank: %3, Suit: %4, Mult: %5")
                .arg(gameId)
                .arg(QuorloJokerCards::cardOf(gameId))
                .arg(w.rank)
                .arg(w.suit)
                .arg(m));
  // Each spin is a new object stamped with the engine clock's current time, so two spins to the
  // same card remain distinct.
  publishSpin(
      std::make_shared<cards::CardSpin>(cards::CardSpin{w.rank, w.suit, 0, m, clock_.now(), {}}));
}

// Wires the engine to this game's own result, bet and socket holders, all from quorloJokerHolders,
// together with its audio service.
std::unique_ptr<QuorloJokerNotifier> makeQuorloJokerNotifier(ProviderRef& ref) {
  return cards::makeCardEngine<QuorloJokerNotifier>(
      ref, quorloJokerAudioServiceProvider, quorloJokerHolders.results, quorloJokerHolders.bets,
      quorloJokerHolders.sockets);
}

}  // namespace tamvi::quorlo
