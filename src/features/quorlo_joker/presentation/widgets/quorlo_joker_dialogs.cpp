#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_info_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"
#include "generated/assets.gen.h"

namespace tamvi::quorlo {

namespace {
cards::CardInfoStyle makeStyle() {
  cards::CardInfoStyle s;
  s.gameName = QStringLiteral("QuorloJoker");
  s.searchButton = assets::quorlo_joker::gameHistoryBg;
  s.reportGameName = QStringLiteral("Zodir Idiz");
  s.ruleLines = {
      "Quorlo Joker / Ruror 12 Rules",
      "Quorlo Joker is an exciting wheel and card-based betting game featuring J, Q, K ranks and "
      "Hearts, Spades, Diamonds, and Clubs suits.",
      "Place your bets on individual cards (JH, JS, JD, JC, QH, QS, QD, QC, KH, KS, KD, KC) or "
      "group bets (Rows J, Q, K and Columns H, S, D, C).",
      "\u2022 Min/Max limits apply per card/group as displayed on the grid.",
      "\u2022 Result multipliers range from N to 20X.",
  };
  s.otherStatusWord = QStringLiteral("WIN");
  s.rankPictures = &QuorloJokerNotifier::rankList;
  s.suitPictures = &QuorloJokerNotifier::suitList;
  s.multiplierPictures = &QuorloJokerNotifier::multiplierList;
  s.firstMultiplier = 1;
  s.blankBelowFirst = false;
  return s;
}
}  // namespace

const cards::CardInfoStyle kQuorloJokerInfoStyle = makeStyle();

cards::CardRecordsSource quorloJokerRecordsSource(ProviderContainer& container) {
  return cards::bindCardRecords(container, quorloJokerResultProvider, quorloJokerInfoProvider,
                                quorloJokerUnclaimedProvider, quorloJokerBetProvider);
}

}  // namespace tamvi::quorlo
