#pragma once

#include "core/widgets/ticket_claim_dialog.h"
#include "generated/asset_gen_image.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tamvi::cards {

// The card games' WINNING CLAIM: dark slate, a gold frame, a green Claim and a red Cancel.
inline TicketClaimStyle cardClaimStyle() {
  TicketClaimStyle s;
  s.body = QColor(0x1e, 0x29, 0x3b);
  s.frame = QColor(0xd4, 0xaf, 0x37);
  s.frameWidth = 2;
  s.radius = 16;
  s.shadow = QColor(0, 0, 0, 128);
  s.padding = QMargins(24, 24, 24, 24);  // the 20 px inset and the 4 px gaps
  s.title = s.frame;
  s.titlePx = {0.018, 18, 24};
  s.letterSpacing = 1.2;
  s.titleGap = 20;
  s.fieldGap = 24;
  s.fieldFill = QColor(0x33, 0x41, 0x55);
  s.fieldBorder = s.frame;
  s.fieldBorderWidth = 1.5;
  s.fieldRadius = 10;
  s.cursor = s.frame;
  s.fieldPx = {0.014, 14, 18};
  s.fieldPadX = 16;
  s.fieldPadY = 14;
  s.buttonGap = 16;
  s.buttonPadY = 12;
  s.buttonRadius = 8;
  s.buttonPx = {0.013, 13, 16};
  s.claim = QColor(0x2e, 0x7d, 0x32);
  s.disabled = QColor(0x42, 0x42, 0x42);
  s.disabledText = QColor(0xbd, 0xbd, 0xbd);
  s.cancel = QColor(0xc6, 0x28, 0x28);
  s.closePx = {0.025, 24, 32};
  s.closeOverhang = 6;
  return s;
}

// The RULE lines of a card game: its title, its opening, how bets go on the twelve cards and the
// groups and their limits (the grid is the same in both games), the range of its multipliers
// ("2X to 10X") and then its own lines.
inline QStringList cardRuleLines(const QString& title, const QString& opening,
                                 const QString& multipliers, const QStringList& more = {}) {
  return QStringList{title, opening,
                     QStringLiteral("Place your bets on individual cards (JH, JS, JD, JC, QH, QS, "
                                    "QD, QC, KH, KS, KD, KC) or group bets (Rows J, Q, K and "
                                    "Columns H, S, D, C)."),
                     QStringLiteral("\u2022 Min/Max limits apply per card/group as displayed on "
                                    "the grid."),
                     QStringLiteral("\u2022 Result multipliers range from %1.").arg(multipliers)} +
         more;
}

// Every constant of the card games' info dialog and its records screens, as fractions of the
// design canvas width W and height H unless they say pixels. One instance per game: the fields
// at the top are where the two games differ, the rest is their common look.
struct CardInfoStyle {
  // ---- where the games differ
  QString gameName;                // the game's own, for tests and logs
  AssetGenImage searchButton{""};  // behind "View" of GAME HISTORY and "SEARCH"
  QString reportGameName;          // handed to the report printer
  QStringList ruleLines;           // the title first
  // The status words of GAME HISTORY: 0 "PENDING", 1 "WIN", 2 "LOSS", any other this word.
  QString otherStatusWord;
  // The RESULT pictures: ranks Q, J, K; suits hearts, spades, diamonds, clubs; multipliers as
  // the round engine lists them, and which of them a round's jackpot shows (none: no picture),
  // so that RESULT shows what the wheel showed.
  const QStringList& (*rankPictures)() = nullptr;
  const QStringList& (*suitPictures)() = nullptr;
  const QStringList& (*multiplierPictures)() = nullptr;
  std::optional<int> (*multiplierIndexOf)(qint64 jackpot) = nullptr;

  // ---- the claim dialog
  TicketClaimStyle claim = cardClaimStyle();

  // ---- the frame and the tabs
  double boardWidth = 0.9;  // of W
  double boardPadX = 0.03, boardPadY = 0.06;
  double boardRadius = 30;   // pixels
  double bodyHeight = 0.65;  // of H
  double bodyRadius = 12;    // pixels
  int tabRowGap = 8;         // pixels between the tab row and the body
  std::array<double, 5> tabGaps{0.03, 0.04, 0.04, 0.05, 0.04};  // before each tab, of W
  double tabFont = 0.013;
  double tabHeight = 0.05;  // of H
  double closeSize = 0.03;  // of W, also its distance from the right edge
  QColor selectedTabText = Qt::black;
  QColor tabText = Qt::white;

  // ---- the rules
  double rulePadX = 0.03, rulePadY = 0.011;
  double ruleTitleFont = 0.015, ruleFont = 0.012;
  double ruleLineHeight = 1.4;
  int ruleGap = 10;  // pixels after the title and the two lines below it

  // ---- GAME HISTORY and REPORT
  double controlsTop = 0.02;  // of H
  double dateCell = 0.08;
  double iconGap = 0.01;
  double controlGap = 0.015, controlEdge = 0.005;
  double buttonWidth = 0.1, buttonHeight = 0.025;  // both of W
  double viewFont = 0.013;
  double printButtonFont = 12;  // pixels, the text builder's default size
  double pageFont = 0.015, pageBox = 0.03;
  double pagerScale = 2.0;
  QColor ink = Qt::black;
  QColor calendarInk{0, 0, 0, 138};  // black at 54 %
  double historyHeader = 0.05;       // of H
  double historyCellFont = 0.012, historyRowFont = 0.011;
  double reportCellFont = 0.01, reportRowFont = 0.012;
  double recordRow = 0.045;  // of H
  double bottomGap = 0.05;   // of H

  // ---- RESULT and UNCLAIMED
  double filterTop = 0.015, filterHeight = 0.04;  // of H
  int filterMargin = 4, filterRadius = 4;         // pixels
  QColor filterFill{0, 0, 0, 115};                // black at 45 %
  QColor filterBorder{255, 255, 255, 61};         // white at 24 %
  double filterFont = 0.009, filterIcon = 0.01;
  double searchFont = 0.01, searchPad = 0.015;
  double bandTop = 0.02, bandHeight = 0.04;  // of H
  QColor band{0, 0, 0, 128};                 // black at 50 %
  QColor headerYellow{255, 235, 59};
  double resultHeaderFont = 0.009, resultCellFont = 0.009;
  double unclaimedHeaderFont = 0.012, unclaimedCellFont = 0.011;
  double resultRow = 0.045, unclaimedRow = 0.038;        // of H
  QColor oddRow{0, 0, 0, 66};                            // black at 26 %
  double cardPicture = 0.032, multiplierPicture = 0.03;  // of H
  int pictureGap = 4;                                    // pixels
  QColor spinnerYellow{255, 235, 59};
  QColor spinner{90, 60, 20};
  // White texts on the parchment lie on this plate, so that they read.
  QColor emptyPlate{0, 0, 0, 150};
  double pagerGap = 0.01;  // of H
  int arrowSize = 16;      // pixels
  double pagerFont = 0.01;
  QColor disabledArrow{0, 0, 0, 97};  // black at 38 %
};

// RESULT draws a game's rounds with the pictures its round engine lists.
template <typename Engine>
void showResultsWith(CardInfoStyle& style) {
  style.rankPictures = &Engine::rankList;
  style.suitPictures = &Engine::suitList;
  style.multiplierPictures = &Engine::multiplierList;
  // One engine answers an index for every jackpot, the other none below its first multiplier.
  style.multiplierIndexOf = [](qint64 jackpot) -> std::optional<int> {
    return Engine::multiplierIndexOf(jackpot);
  };
}

}  // namespace tamvi::cards
