/*
 * Fills the one style object behind the game's info, records and claim dialogs, with its names,
 * rule texts and the notifier that shows results.
 */
#include "features/zodir_idiz_12/presentation/widgets/ruror12_dialogs.h"

#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "generated/assets.gen.h"

namespace tamvi::ruror12 {

namespace {
cards::CardInfoStyle makeStyle() {
  cards::CardInfoStyle s;
  s.gameName = QStringLiteral("Ruror12");
  s.searchButton = assets::ruror_12::luckyGameHistoryBg;
  s.reportGameName = QStringLiteral("Zodir Idiz 12");
  s.ruleLines = cards::cardRuleLines(
      QStringLiteral("QUORLO JOKER Game Rules"),
      QStringLiteral("QUORLO JOKER is an exciting wheel and card-based betting game featuring 12 "
                     "cards across J, Q, K ranks and Hearts, Spades, Diamonds, and Clubs suits."),
      QStringLiteral("2X to 10X"),
      {QStringLiteral("\u2022 Payouts: Single card win pays 10X. Row/Column group bets cover 4 "
                      "cards or 3 cards respectively.")});
  s.otherStatusWord = QStringLiteral("LOSS");
  cards::showResultsWith<Ruror12Notifier>(s);
  return s;
}
}  // namespace

// Built during static initialisation, so makeStyle() cannot rely on a provider container or a
// running application, and other static initialisers must not read this value early.
const cards::CardInfoStyle kRuror12InfoStyle = makeStyle();

}  // namespace tamvi::ruror12
