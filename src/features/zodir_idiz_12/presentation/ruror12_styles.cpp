/*
 * Gathers the pictures, positions and chip values that turn the shared card-game parts into this
 * game's look. Small builders fill one style struct apiece, and cardStyles() joins them into a
 * single object kept for the rest of the program. Some pictures come from the lists of
 * Ruror12Notifier instead of being named here, so the bottom section, the centre display and the
 * wheel's hub draw on the same sets.
 */
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"

namespace tamvi::ruror12 {

using cards::SpotGroup;

namespace {

cards::BettingGridStyle bettingGrid() {
  cards::BettingGridStyle s;
  s.background = AssetGenImage("assets/ruror_12/bet_grid_bg.webp");
  s.plate = AssetGenImage("assets/ruror_12/lucky_min_max_bg.png");
  // The values are positional, so they must keep the member order of SpotGroup; std::nullopt
  // leaves a member unset, which is not the same as 0.0.
  s.rows = SpotGroup{
      0.0, std::nullopt, 0.19, 0.0, 0.02, std::nullopt, -6, true, SpotGroup::Spread::between, -10,
      0,   true};
  s.headers = SpotGroup{
      0.2, 0.02, std::nullopt, 0.0, std::nullopt, 0.26, 0, false, SpotGroup::Spread::equalShares,
      0,   0,    false};
  s.cards = SpotGroup{
      0.24, 0.06, std::nullopt, 0.24, 0.02, std::nullopt, 0, true, SpotGroup::Spread::between,
      0,    0,    false};
  // Three row pictures (J, Q, K) and four column pictures (heart, spade, diamond, club) frame 3 x
  // 4 = 12 cards.
  s.rowPictures = {AssetGenImage("assets/ruror_12/lucky_symbol/all_j.png"),
                   AssetGenImage("assets/ruror_12/lucky_symbol/all_q.png"),
                   AssetGenImage("assets/ruror_12/lucky_symbol/all_k.png")};
  s.columnPictures = {AssetGenImage("assets/ruror_12/lucky_symbol/all_heart.png"),
                      AssetGenImage("assets/ruror_12/lucky_symbol/all_spade.png"),
                      AssetGenImage("assets/ruror_12/lucky_symbol/all_diamond.png"),
                      AssetGenImage("assets/ruror_12/lucky_symbol/all_club.png")};
  s.cardPictureDir = QStringLiteral("assets/ruror_12/ruror_12_cards/");
  s.playBar = AssetGenImage("assets/ruror_12/ruror_12_cards/red_bar.png");
  s.blueBar = AssetGenImage("assets/ruror_12/ruror_12_cards/blue_bar.png");
  s.greenBar = AssetGenImage("assets/ruror_12/ruror_12_cards/green_bar.png");
  s.chipValues = {1, 2, 5, 10, 50, 100, 500};
  // The %1 stands for a chip value: 50 leads to luck_bet_chips/50.png, the picture chips() also
  // names for 50. A value added to chipValues therefore needs a picture of that name.
  s.chipPattern = QStringLiteral("assets/ruror_12/luck_bet_chips/%1.png");
  return s;
}

cards::ChipsStyle chips() {
  cards::ChipsStyle s;
  s.chips = {{2, AssetGenImage("assets/ruror_12/luck_bet_chips/2.png")},
             {5, AssetGenImage("assets/ruror_12/luck_bet_chips/5.png")},
             {10, AssetGenImage("assets/ruror_12/luck_bet_chips/10.png")},
             {50, AssetGenImage("assets/ruror_12/luck_bet_chips/50.png")},
             {100, AssetGenImage("assets/ruror_12/luck_bet_chips/100.png")},
             {500, AssetGenImage("assets/ruror_12/luck_bet_chips/500.png")}};
  return s;
}

cards::ActionButtonsStyle actionButtons() {
  cards::ActionButtonsStyle s;
  s.background = AssetGenImage("assets/ruror_12/lucky_btn_bg.webp");
  return s;
}

cards::BottomSectionStyle bottomSection() {
  using Value = cards::BottomSectionStyle::Value;
  cards::BottomSectionStyle s;
  // Status, strip and chips set the first value and leave the second as {}; buttons and timer do
  // the reverse. Moving a number across the comma changes which of the two is given.
  s.status = {0.0, {}, 0.02};
  s.strip = {0.0, {}, 0.17};
  s.chips = {0.2, {}, 0.022};
  s.buttons = {{}, 0.25, 0.02};
  s.timer = {{}, 0.0, 0.015};
  s.boxes = {{QStringLiteral("Balance:"), Value::balance},
             {QStringLiteral("Play:"), Value::play},
             {QStringLiteral("Win:"), Value::win}};
  s.boxBackground = AssetGenImage("assets/ruror_12/blance_play_bg.png");
  s.timerBackground = AssetGenImage("assets/ruror_12/lucky_timer_bg.png");
  s.stripBackground = AssetGenImage("assets/ruror_12/lucky_game_history_bg.png");
  // These are the lists the wheel section indexes for its hub, so a changed picture or order shows
  // in both places.
  s.rankList = Ruror12Notifier::rankList();
  s.suitList = Ruror12Notifier::suitList();
  s.multiplierList = Ruror12Notifier::multiplierList();
  return s;
}

cards::GameIdStyle gameId() {
  cards::GameIdStyle s;
  // Dark green needs a light ground; the card wheel's panel is dark.
  s.plate = QColor(0xF4, 0xF1, 0xDE, 235);
  return s;
}

cards::CardPopupStyle cardPopup() {
  // The bet and win art is the card-wheel game's: the two games show the same popups.
  cards::CardPopupStyle s;
  s.betSuccess = AssetGenImage("assets/quorlo_joker/bet_sucessfully.webp");
  s.winBackground = AssetGenImage("assets/quorlo_joker/you_have_win_bg.webp");
  return s;
}

cards::CenterDisplayStyle centerDisplay() {
  cards::CenterDisplayStyle s;
  s.background = AssetGenImage("assets/ruror_12/lucky_wheel/ruror_12_center_bg_3.png");
  s.slidingPictures = Ruror12Notifier::multiplierList();
  return s;
}

}  // namespace

// The styles are built on the first call, not at program start, and later calls return the same
// object, so references into it stay valid. The initialiser is positional: the builders must stay
// in the member order of CardGameStyles.
const cards::CardGameStyles& cardStyles() {
  static const cards::CardGameStyles styles{bettingGrid(),   chips(),  actionButtons(),
                                            bottomSection(), gameId(), cardPopup(),
                                            centerDisplay()};
  return styles;
}

}  // namespace tamvi::ruror12
