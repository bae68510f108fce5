#pragma once

#include "core/widgets/modal_overlay.h"
#include "features/card_games/presentation/widgets/card_info_style.h"
#include "features/card_games/presentation/widgets/card_records_source.h"
#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

namespace tamvi {
class ImageButton;
class ImagePanel;
class ImageTextButton;
class ProviderContainer;
}  // namespace tamvi

namespace tamvi::cards {

// The card games' INFO dialog: RESULT, GAME HISTORY, REPORT, RULE and UNCLAIMED on the result
// board. Only the shown tab exists, so each visit to a tab starts afresh. Nothing in the round
// closes it; its close button or a tap beside it does. Open it with open(context).
class CardInfoDialog : public ModalOverlay {
  Q_OBJECT

 public:
  enum Tab { result = 0, gameHistory = 1, report = 2, rule = 3, unclaimed = 4 };

  explicit CardInfoDialog(CardDialogParts parts, QWidget* parent = nullptr);

  int selectedTab() const { return selectedTab_; }
  CardInfoBody* content() const { return content_; }
  QList<ImageTextButton*> tabButtons() const { return tabs_; }
  ImageButton* closeButton() const { return close_; }
  const CardInfoStyle& style() const { return style_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void selectTab(int index);
  void buildSelectedContent();
  void layoutBoard();
  QSizeF canvas() const;

  CardDialogParts parts_;
  const CardInfoStyle& style_;
  int selectedTab_ = result;
  ImagePanel* board_;
  QWidget* tabRow_;
  ImagePanel* body_;
  QPointer<CardInfoBody> content_;
  QList<ImageTextButton*> tabs_;
  ImageButton* close_;
};

}  // namespace tamvi::cards
