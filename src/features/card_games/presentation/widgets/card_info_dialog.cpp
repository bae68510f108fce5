/*
 * Builds the tabbed info board and swaps its body when another tab is chosen. A tab click that
 * passes the redundant-click check goes to selectTab(), which has the old content deleted and the
 * new one created at the body's current size. layoutBoard() places the tabs, close button and
 * body, once at construction and again on each resize. Its measures come mostly from the canvas,
 * which follows the dialog's width alone.
 */
#include "features/card_games/presentation/widgets/card_info_dialog.h"

#include "core/state/provider.h"
#include "core/utils/utils.h"
#include "core/widgets/records_controls.h"
#include "features/card_games/presentation/widgets/card_rule_content.h"
#include "features/card_games/presentation/widgets/info_widget/card_bet_history_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_records_parts.h"
#include "features/card_games/presentation/widgets/info_widget/card_report_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_result_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_unclaimed_screen.h"

namespace tamvi::cards {

namespace {
// The order must match the Tab enum: a button's position in this list is the index handed to
// selectTab().
const QStringList kTabLabels{"RESULT", "GAME HISTORY", "REPORT", "RULE", "UNCLAIMED"};
const char* const kGreen = "assets/lucky_new/green_button.png";
const char* const kDullGreen = "assets/lucky_new/dull_green_button.png";
}  // namespace

CardInfoDialog::CardInfoDialog(CardDialogParts parts, QWidget* parent)
    : ModalOverlay(parent), parts_(std::move(parts)), style_(parts_.style) {
  setBarrierDismissible(true);
  board_ = new ImagePanel(assetAt("assets/rerura_zodaru/result_board.png"), style_.boardRadius);
  tabRow_ = new QWidget(board_);
  for (int i = 0; i < kTabLabels.size(); ++i) {
    auto* button = new ImageTextButton(kTabLabels[i], assetAt(kDullGreen), tabRow_);
    tabs_ << button;
    connect(button, &ImageTextButton::clicked, this, [this, i] {
      if (parts_.container.read(utilsProvider).isRedundantClick()) return;
      selectTab(i);
    });
  }
  close_ = new ImageButton(assetAt("assets/rerura_zodaru/close.png"), 1.0, tabRow_);
  connect(close_, &ImageButton::clicked, this, [this] { dismiss(); });
  body_ = new ImagePanel(assetAt("assets/rerura_zodaru/result_inside_board.png"), style_.bodyRadius,
                         board_);
  setCard(board_);
  // The first content is made while the body has no final size; layoutBoard() right after gives it
  // the real canvas and geometry.
  buildSelectedContent();
  layoutBoard();
}

QSizeF CardInfoDialog::canvas() const {
  // Before the first layout the dialog has no size: the design canvas stands in for it.
  const double W = width() > 0 ? width() : 1600;
  // The height is derived from the width at 16 to 9, so a 1280 wide dialog gives 1280 x 720
  // whatever its real height is.
  return QSizeF(W, W * 900.0 / 1600.0);
}

void CardInfoDialog::selectTab(int index) {
  // Choosing the tab already shown keeps its content, with whatever the user has entered or loaded
  // there.
  if (index == selectedTab_) return;
  selectedTab_ = index;
  buildSelectedContent();
}

void CardInfoDialog::buildSelectedContent() {
  for (int i = 0; i < tabs_.size(); ++i) {
    const bool shown = i == selectedTab_;
    tabs_[i]->setLook(assetAt(shown ? kGreen : kDullGreen),
                      shown ? style_.selectedTabText : style_.tabText);
  }
  // On the first call this is null and the delete does nothing; later the QPointer clears itself
  // as the old body goes.
  delete content_;
  CardInfoBody* next = nullptr;
  switch (selectedTab_) {
    case result:
      next = new CardResultScreen(parts_, body_);
      break;
    case gameHistory:
      next = new CardBetHistoryScreen(parts_, body_);
      break;
    case report:
      next = new CardReportScreen(parts_, body_);
      break;
    case rule:
      next = new CardRuleContent(style_, body_);
      break;
    // Takes the unclaimed tab, index 4; the five buttons send only 0 to 4.
    default:
      next = new CardUnclaimedScreen(parts_, body_);
      break;
  }
  content_ = next;
  next->setCanvas(canvas());
  next->setGeometry(body_->rect());
  // A child added to a parent that is already visible stays hidden until it is shown explicitly.
  next->show();
}

void CardInfoDialog::resizeEvent(QResizeEvent* event) {
  layoutBoard();
  ModalOverlay::resizeEvent(event);
}

void CardInfoDialog::layoutBoard() {
  const QSizeF c = canvas();
  const double W = c.width(), H = c.height();
  const QFont tabFont = infoFont(QStringLiteral("roboto"), style_.tabFont * W, 900);
  int tabHeight = 0;
  for (ImageTextButton* tab : tabs_) {
    tab->setTextFont(tabFont);
    // The size hint is read after the new font is set, and the tallest tab then counts towards the
    // row height.
    tab->setFixedSize(tab->sizeHint());
    tabHeight = qMax(tabHeight, tab->height());
  }
  const int closeSide = qMax(1, qRound(style_.closeSize * W));
  close_->setFixedSize(closeSide, closeSide);
  const int rowHeight = qMax(tabHeight, closeSide);
  const int boardWidth = qRound(style_.boardWidth * W);
  const int padX = qRound(style_.boardPadX * W), padY = qRound(style_.boardPadY * H);
  // With the default style and W = 1600 the board is 1440 wide and padX is 48, which leaves 1344
  // for the tab row and the body.
  const int inner = qMax(0, boardWidth - 2 * padX);

  QList<RowSlot> items;
  for (int i = 0; i < tabs_.size(); ++i) {
    // tabGaps holds five entries, one per label; a further tab without its own gap would read past
    // the array.
    items << rowGap(style_.tabGaps[i] * W) << rowWidget(tabs_[i]);
  }
  placeRow(items, rowHeight);
  // The close button is placed apart from the row's items, so it keeps to the right edge however
  // wide the tabs are; on a very narrow board it stops at 0.
  close_->move(qMax(0, inner - closeSide), (rowHeight - closeSide) / 2);
  tabRow_->setGeometry(padX, padY, inner, rowHeight);

  const int bodyHeight = qRound(style_.bodyHeight * H);
  body_->setGeometry(padX, padY + rowHeight + style_.tabRowGap, inner, bodyHeight);
  // The height is the sum of the parts with padY above and below, so the board grows with the tab
  // row instead of squeezing the body.
  board_->setFixedSize(boardWidth, padY + rowHeight + style_.tabRowGap + bodyHeight + padY);
  if (content_) {
    content_->setCanvas(c);
    content_->setGeometry(body_->rect());
  }
}

}  // namespace tamvi::cards
