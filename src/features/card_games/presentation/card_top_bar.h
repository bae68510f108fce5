#pragma once

#include "core/state/provider.h"
#include "core/widgets/game_id_label.h"
#include "features/card_games/presentation/card_game_link.h"
#include "features/card_games/presentation/card_paint.h"
#include "features/top_bar/common_game_top_bar.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tamvi::cards {

// Opens a new `Dialog` of the game over `context`; one that cannot open is dropped.
template <typename Dialog>
void openGameDialog(ProviderContainer& container, QWidget* context) {
  auto* dialog = new Dialog(container);
  if (!dialog->open(context)) delete dialog;
}

// What the two games' bars and game id labels differ in.
struct CardTopBarStyle {
  QString title;
  // Opens the game's claim dialog over `context`.
  std::function<void(QWidget* context)> openClaimDialog;
};

// Binds the common game top bar to a card game: its title, the unsent stake taken off the shown
// balance, the close control inert from the betting lock while the wheel round runs, the AC
// switch, CLAIM and the way back to the lobby (click, socket dropped, a fresh lobby alone).
//
// Use: the game's named bar (Ruror12TopBar, QuorloJokerTopBar) passes its link and style; the
// screen lays it along its top edge, full width, at its sizeHint() height.
class CardTopBar : public QWidget {
  Q_OBJECT

 public:
  CardTopBar(ProviderContainer& container, CardGameLink& link, CardTopBarStyle style,
             QWidget* parent = nullptr);

  // The bar's fields for a round and AC flag; the actions are this component's.
  static bool closeDisabled(const CardRound& round) {
    return round.noMoreBet || round.wheelRoundStarted;
  }
  static double pendingAmount(const CardRound& round) { return double(round.pendingBet()); }
  CommonGameTopBar* bar() const { return bar_; }
  // The close sequence: click, socket dropped, "/dashboard" alone on the navigator.
  void closeToLobby();

  // Full canvas width, the common bar's height.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();

  ProviderContainer& container_;
  CardGameLink& link_;
  CardTopBarStyle style_;
  CommonGameTopBar* bar_;
};

// One game's bar: its title, its link and its claim dialog.
struct CardGameBar {
  const char* title;
  const Provider<CardGameLink>& link;
  void (*openClaimDialog)(ProviderContainer& container, QWidget* context);
};

// The bar of one game, built with only the container, e.g. `new Ruror12TopBar(container)`.
template <const CardGameBar& Game>
class GameTopBar final : public CardTopBar {
 public:
  static constexpr const char* kTitle = Game.title;
  explicit GameTopBar(ProviderContainer& container, QWidget* parent = nullptr)
      : CardTopBar(container, container.read(Game.link),
                   {QString::fromLatin1(Game.title),
                    [&container](QWidget* context) { Game.openClaimDialog(container, context); }},
                   parent) {}
};

// The game id label's look, with the soft shadow under its text.
struct GameIdStyle : GameIdLook {
  TextShadow shadow{QColor(0, 0, 0, 115), QPointF(1, 1), 2};
};

// "Game ID: " and the round in play: the latest result's period plus one, else the round's
// current period when it is a whole number; nothing (and no size) otherwise.
//
// Use: the wheel panel places it once, at its sizeHint(), by its top right corner (twelve-card
// game) or top left corner (card-wheel game); it keeps that corner when its width changes.
class CardGameIdDisplay final : public GameIdLabel {
  Q_OBJECT

 public:
  CardGameIdDisplay(CardGameLink& link, const GameIdStyle& style, QWidget* parent = nullptr);

  static std::optional<qint64> gameId(const CardResults& results, const CardRound& round);

 protected:
  DesignMetrics metrics() const override { return canvasMetrics(this); }
  void drawRun(QPainter& p, const QRectF& row, const QString& run, const QFont& font,
               double scale) const override;

 private:
  CardGameLink& link_;
  TextShadow shadow_;
};

}  // namespace tamvi::cards
