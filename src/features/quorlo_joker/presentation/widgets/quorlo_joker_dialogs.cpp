/*
 * Fills the style that the game's info, records and claim dialogs share.
 */
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "generated/assets.gen.h"

namespace tamvi::quorlo {

namespace {
cards::CardInfoStyle makeStyle() {
  cards::CardInfoStyle s;
  s.gameName = QStringLiteral("QuorloJoker");
  s.searchButton = assets::quorlo_joker::gameHistoryBg;
  s.reportGameName = QStringLiteral("Zodir Idiz");
  s.ruleLines = cards::cardRuleLines(
      QStringLiteral("Quorlo Joker / Ruror 12 Rules"),
      QStringLiteral("Quorlo Joker is an exciting wheel and card-based betting game featuring J, "
                     "Q, K ranks and Hearts, Spades, Diamonds, and Clubs suits."),
      QStringLiteral("N to 20X"));
  s.otherStatusWord = QStringLiteral("WIN");
  cards::showResultsWith<QuorloJokerNotifier>(s);
  return s;
}
}  // namespace

// Built during static initialization, so makeStyle must not need a running application. The extern
// declaration in the header gives this const external linkage; without it, other source files
// could not link to it.
const cards::CardInfoStyle kQuorloJokerInfoStyle = makeStyle();

}  // namespace tamvi::quorlo
