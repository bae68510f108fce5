/*
 * Gathers the looks that the shared card widgets take for this game: one builder for each part
 * fills a style struct, and cardStyles() joins the seven into one constant object. The grid, the
 * bottom band and the popup service each take their own part of it in their constructors. A field
 * that a builder leaves out keeps the default of the shared struct. The picture lists for ranks,
 * suits and multipliers come from QuorloJokerNotifier, so the looks hold no second copy of them.
 */
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"

#include "core/assets/fonts.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"

namespace tamvi::quorlo {

using cards::SpotGroup;
using cards::SpotLabel;
using cards::TextShadow;

namespace {

cards::BettingGridStyle bettingGrid() {
  cards::BettingGridStyle s;
  s.gridH = 0.63;
  s.background = AssetGenImage("assets/quorlo_joker/bet_grid_bg.png");
  s.plate = AssetGenImage("assets/quorlo_joker/min_max_bg.webp");
  s.plateW = 0.25;
  s.plateH = 0.2;
  s.plateTop = 0.014;
  s.plateRightOverPx = 30;
  s.plateClearPx = 6;
  s.plateOnTop = true;
  s.rowsFirst = false;
  // In each of the three groups, exactly one of the first three values and one of the next three
  // is nullopt, which leaves two set in each triple. Keep that balance when moving a group: to set
  // the empty one, clear another.
  s.headers = SpotGroup{
      0.03, 0.19, std::nullopt, 0.0, std::nullopt, 0.28, 0, false, SpotGroup::Spread::between,
      0,    5,    false};
  s.cards = SpotGroup{
      0.03, 0.18, std::nullopt, 0.24, 0.02, std::nullopt, 0, true, SpotGroup::Spread::between,
      0,    0,    false};
  s.rows = SpotGroup{
      std::nullopt, 0.0, 0.15, 0.2, 0.05, std::nullopt, 0, true, SpotGroup::Spread::evenly, 0, 0,
      false};
  // The lists go by position: rows run J, Q, K and columns hearts, spades, diamonds, clubs.
  // Reordering one moves its pictures to other rows or columns.
  s.rowPictures = {AssetGenImage("assets/quorlo_joker/symbol/all_j.png"),
                   AssetGenImage("assets/quorlo_joker/symbol/all_q.png"),
                   AssetGenImage("assets/quorlo_joker/symbol/all_k.png")};
  s.columnPictures = {AssetGenImage("assets/quorlo_joker/symbol/all_heart.webp"),
                      AssetGenImage("assets/quorlo_joker/symbol/all_spade.webp"),
                      AssetGenImage("assets/quorlo_joker/symbol/all_diamond.webp"),
                      AssetGenImage("assets/quorlo_joker/symbol/all_club.webp")};
  s.cardPictureDir = QStringLiteral("assets/quorlo_joker/card/");
  s.cardW = 0.14;
  s.cardH = 0.23;
  // Cleared outright, so the border and the bar stay unset whatever default the shared style gives
  // them.
  s.winBorder.reset();
  s.playBar.reset();
  s.barW = 0.15;
  s.barH.reset();
  s.cardBadgeBelow = 0;
  // The empty first field names no font, while the row and column labels below name Libre
  // Baskerville.
  s.cardPlay =
      SpotLabel{{},           0.042, 900,
                Qt::black,    0.8,   TextShadow{QColor(0, 0, 0, 115), QPointF(0.5, 0.5), 1},
                std::nullopt, 0.012};
  s.blueBar = AssetGenImage("assets/quorlo_joker/amount_chip/bet_chip/blue_bar.webp");
  s.greenBar = AssetGenImage("assets/quorlo_joker/amount_chip/bet_chip/green_bar.webp");
  s.cardChipH = 0.12;
  s.rowPlay = SpotLabel{Fonts::libreBaskerville(),
                        0.035,
                        900,
                        QColor(0, 0, 0, 222),
                        0,
                        std::nullopt,
                        std::nullopt,
                        0.01};
  s.columnPlay = SpotLabel{Fonts::libreBaskerville(),
                           0.032,
                           700,
                           Qt::white,
                           0,
                           TextShadow{QColor(0, 0, 0, 204), QPointF(0, 2), 3},
                           std::nullopt,
                           0.11};
  s.rowBadge = cards::BadgePlace{std::nullopt, -0.01, 0.12};
  s.columnBadge = cards::BadgePlace{std::nullopt, 0.07, 0.13};
  s.numberSize = 0.28;
  s.chipValues = {5, 10, 50, 100, 500};
  // The chip value takes the place of %1: 50 gives "50_chip.png". A new entry in chipValues
  // therefore needs a picture of that name.
  s.chipPattern = QStringLiteral("assets/quorlo_joker/amount_chip/bet_chip/%1_chip.png");
  return s;
}

// Pairs each chip value with its picture. The five values are the same as chipValues in
// bettingGrid(), so adding or dropping a chip means changing both lists.
cards::ChipsStyle chips() {
  cards::ChipsStyle s;
  s.chips = {{5, AssetGenImage("assets/quorlo_joker/amount_chip/5.png")},
             {10, AssetGenImage("assets/quorlo_joker/amount_chip/10.png")},
             {50, AssetGenImage("assets/quorlo_joker/amount_chip/50.png")},
             {100, AssetGenImage("assets/quorlo_joker/amount_chip/100.png")},
             {500, AssetGenImage("assets/quorlo_joker/amount_chip/500.png")}};
  s.size = 0.135;
  s.liftPx = 8;
  s.valueColor = Qt::white;
  s.valueGlow = false;
  s.valueSize = 0.022;
  s.selectedValueSize = 0.026;
  s.sidePx = 3.5;
  return s;
}

cards::ActionButtonsStyle actionButtons() {
  cards::ActionButtonsStyle s;
  s.background = AssetGenImage("assets/quorlo_joker/btn/btn_bg.webp");
  s.width = 0.115;
  s.height = 0.055;
  s.doubleLabel = QStringLiteral("DOUBLE UP");
  return s;
}

cards::BottomSectionStyle bottomSection() {
  using Value = cards::BottomSectionStyle::Value;
  using StripLook = cards::BottomSectionStyle::StripLook;
  cards::BottomSectionStyle s;
  s.status = {0.0, {}, 0.03};
  s.timer = {0.26, {}, 0.015};
  s.buttons = {0.4, {}, 0.02};
  s.strip = {{}, 0.008, 0.17};
  s.chips = {{}, 0.016, 0.005};
  s.message = {0.36, {}, 0.28};
  // At its own place it lay on the board's frame: it stands over the timer instead, between
  // the board's foot and the dial, on the game's background.
  s.messageAboveTimer = 0.008;
  // The message has its place above the timer, so the one after the strip is cleared.
  s.messageAfterStrip.reset();
  s.boxes = {{QStringLiteral("PLAY :"), Value::play}, {QStringLiteral("WIN :"), Value::win}};
  s.boxBackground = AssetGenImage("assets/quorlo_joker/play_win_bg.webp");
  s.boxW = 0.35;
  s.boxH = 0.06;
  s.boxGap = 0.01;
  s.boxText = Qt::white;
  s.notice = QStringLiteral("FOR AMUSEMENT ONLY");
  s.placeText = QStringLiteral("PLACE YOUR CHIPS");
  s.messageBoxed = false;
  s.messageSize = 0.015;
  s.messageWeight = 600;
  s.timerRing = false;
  s.timerBackground = AssetGenImage("assets/quorlo_joker/timer_bg.webp");
  s.digitsSize = 0.129;
  s.firstShare = 21;
  s.otherShare = 10;
  s.stripLook = StripLook::paintedFrame;
  // The same lists that the notifier offers to the rest of the game, so an index picks the same
  // picture here as elsewhere.
  s.rankList = QuorloJokerNotifier::rankList();
  s.suitList = QuorloJokerNotifier::suitList();
  s.multiplierList = QuorloJokerNotifier::multiplierList();
  // Matches multiplierIndexOf, which takes the jackpot less 1: a jackpot of 5 is picture 4. A
  // jackpot of 0 would come to -1, before the start of the list, which is why the low end is
  // clamped too.
  s.multiplierOffset = 1;
  s.clampLow = true;
  return s;
}

cards::GameIdStyle gameId() {
  cards::GameIdStyle s;
  s.color = QColor(0xAE, 0xF3, 0x59);  // light green
  s.numberWeight = 600;
  s.padX = 10;
  s.anchorRight = false;
  s.shadow = TextShadow{QColor(0, 0, 0, 160), QPointF(1, 1), 3};
  return s;
}

cards::CardPopupStyle cardPopup() {
  cards::CardPopupStyle s;
  s.betSuccess = AssetGenImage("assets/quorlo_joker/bet_sucessfully.webp");
  s.noMoreBets = AssetGenImage("assets/quorlo_joker/no_more_bets.webp");
  s.winBackground = AssetGenImage("assets/quorlo_joker/you_have_win_bg.webp");
  s.logPrefix = QStringLiteral("Quorlo Popup -> ");
  return s;
}

cards::CenterDisplayStyle centerDisplay() {
  cards::CenterDisplayStyle s;
  s.background = AssetGenImage("assets/quorlo_joker/wheel/blue_wheel_bg.png");
  s.alwaysDrawMultiplier = true;
  s.rankH = 0.10;
  s.rankSuitGap = 2;
  s.suitH = 0.08;
  s.multiplierGap = 2;
  s.multiplierH = 0.065;
  // The list the result strip also uses, so both must keep to the same index order.
  s.slidingPictures = QuorloJokerNotifier::multiplierList();
  return s;
}

}  // namespace

const cards::CardGameStyles& cardStyles() {
  // Built on the first call and kept until the program ends, so callers may hold references into
  // it. The values are matched by position and must follow the member order of CardGameStyles.
  static const cards::CardGameStyles styles{bettingGrid(),   chips(),  actionButtons(),
                                            bottomSection(), gameId(), cardPopup(),
                                            centerDisplay()};
  return styles;
}

}  // namespace tamvi::quorlo
