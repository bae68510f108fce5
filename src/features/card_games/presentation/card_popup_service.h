#pragma once

#include "core/utils/clock.h"
#include "features/card_games/presentation/card_paint.h"
#include "features/card_games/presentation/card_text.h"
#include "generated/asset_gen_image.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {
class Navigator;
}

namespace tamvi::cards {

// The look and timing of a card game's popups. Sizes are fractions of the canvas width; the
// gap is in design pixels.
struct CardPopupStyle {
  AssetGenImage betSuccess{""};
  std::optional<AssetGenImage> noMoreBets;  // only the card-wheel game has one
  AssetGenImage winBackground{""};
  double pictureW = 0.8;
  double winBoxW = 0.45;
  double winBoxH = 0.25;
  QColor titleColor{0xFF, 0xD7, 0x00};
  QColor amountColor = Qt::white;
  double titleSize = 0.032;
  double amountSize = 0.038;
  double titleSpacing = 2.0;
  double amountSpacing = 1.5;
  double gap = 6;
  TextShadow shadow{QColor(0, 0, 0), QPointF(1, 1), 4};
  int pictureMs = 2000;
  int winMs = 3000;
  // Prefix of the show and hide debug lines; none are written without one.
  QString logPrefix;
};

// What one popup shows: a picture, or the win box with its amount text.
struct CardPopupContent {
  std::optional<AssetGenImage> picture;
  QString winAmount;  // for the win box: the amount as shown after "₹"
  bool operator==(const CardPopupContent&) const = default;
};

// Draws a popup's content centred in a canvas of the given size; a test paints it into an image.
class CardPopupPainter final {
 public:
  CardPopupPainter(const CardPopupStyle& style, CardPopupContent content)
      : style_(style), content_(std::move(content)) {}
  // The box the content takes in a canvas.
  QRectF contentRect(const QSizeF& canvas) const;
  void paint(QPainter& p, const QSizeF& canvas) const;

 private:
  const CardPopupStyle& style_;
  CardPopupContent content_;
};

// A card game's announcements over everything: one popup at a time, in the root navigator above
// every route and dialog, letting every click through to the screen beneath, hidden after its
// time. A new popup replaces the one showing at once and stays its own full time. One service
// per game, living as long as the application, so a popup outlives the screen that asked for it.
//
// Use: the game's provider makes it once; the bet holder, the engine and the wheel call it.
class CardPopupService : public QObject {
  Q_OBJECT

 public:
  CardPopupService(Clock& clock, const CardPopupStyle& style,
                   std::function<Navigator*()> host = {});
  ~CardPopupService() override;

  void showBetSuccess();
  // Shows nothing in a game without the picture.
  void showNoMoreBets();
  // The win box with "₹" and the amount in its shortest form (250, 12.5, 100.0 for a real 100).
  void showWinPopup(const CardNumber& amount);
  void showWinPopup(double amount) { showWinPopup(CardNumber{amount, false}); }

  // The popup on screen, or null; and what it shows.
  QWidget* currentEntry() const;
  std::optional<CardPopupContent> currentContent() const;
  const CardPopupStyle& style() const { return style_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class View;
  void _showOverlay(CardPopupContent content, int ms);
  void removeCurrent();
  void log(const char* what) const;

  Clock& clock_;
  const CardPopupStyle& style_;
  std::function<Navigator*()> host_;
  std::unique_ptr<Timer> hideTimer_;
  QPointer<View> current_;
};

}  // namespace tamvi::cards
