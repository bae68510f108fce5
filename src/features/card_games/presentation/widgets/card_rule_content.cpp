/*
 * Lays out the style's rule lines as one column of RuleText labels in a vertically scrolling page.
 * The constructor creates the labels once; applyCanvas() then derives fonts, page margins and the
 * scroll area's geometry from the canvas, and runs once at the end of construction.
 */
#include "features/card_games/presentation/widgets/card_rule_content.h"

#include "core/assets/fonts.h"
#include "core/widgets/rule_text.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tamvi::cards {

CardRuleContent::CardRuleContent(const CardInfoStyle& style, QWidget* parent)
    : CardInfoBody(parent), style_(style) {
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet("background: transparent;");
  scroll_ = scroll;
  page_ = new QWidget;
  page_->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(page_);
  column->setSpacing(0);
  for (int i = 0; i < style_.ruleLines.size(); ++i) {
    const bool title = i == 0;
    auto* text = new RuleText(style_.ruleLines[i], title ? 900 : 800,
                              title ? 1.0 : style_.ruleLineHeight, page_);
    texts_ << text;
    column->addWidget(text);
    // Small gaps after the title and the two lines below it; the bullets follow each other.
    if (i <= 2) column->addSpacing(style_.ruleGap);
  }
  // Takes up spare height, so a short text stays at the top.
  column->addStretch(1);
  scroll->setWidget(page_);
  applyCanvas();
}

QStringList CardRuleContent::lines() const {
  QStringList out;
  for (const RuleText* t : texts_) out << t->text();
  return out;
}

void CardRuleContent::applyCanvas() {
  const double W = canvas().width();
  for (RuleText* t : texts_) {
    // Runs only with a text in the list, so first() has an element.
    const bool title = t == texts_.first();
    // The floor of 1.0 keeps the font size positive while the canvas has no width.
    t->setTextFont(Fonts::poppinsFont(
        qMax(1.0, (title ? style_.ruleTitleFont : style_.ruleFont) * W), title ? 900 : 800));
  }
  page_->layout()->setContentsMargins(qRound(style_.rulePadX * W), qRound(style_.rulePadY * W),
                                      qRound(style_.rulePadX * W), qRound(style_.rulePadY * W));
  scroll_->setGeometry(rect());
}

}  // namespace tamvi::cards
