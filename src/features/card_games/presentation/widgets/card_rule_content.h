#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

namespace tamvi {
class RuleText;
}

namespace tamvi::cards {

// RULE: the game's fixed rules text, black Poppins, scrolling when it does not fit.
class CardRuleContent final : public CardInfoBody {
  Q_OBJECT

 public:
  explicit CardRuleContent(const CardInfoStyle& style, QWidget* parent = nullptr);
  QStringList lines() const;
  QWidget* scrollArea() const { return scroll_; }

 protected:
  void applyCanvas() override;

 private:
  const CardInfoStyle& style_;
  QWidget* scroll_;
  QWidget* page_;
  QList<RuleText*> texts_;
};

}  // namespace tamvi::cards
