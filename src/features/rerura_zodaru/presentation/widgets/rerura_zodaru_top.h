#pragma once

#include "core/state/provider.h"
#include "features/top_bar/common_game_top_bar.h"

#include <QWidget>

namespace tamvi::rerura {

struct ReruraZodaruState;

// Feeds the common top bar from the Rerura Zodaru round and the AC setting; owns the bar's
// game actions: the claim dialog, the AC switch and the confirmed return to the lobby. The lobby
// shows it in lobby mode, so its bar follows the game's state too.
class ReruraZodaruTop final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kTitlePro = "Riduzo Roreva Zazur Eri";
  static constexpr const char* kTitleTimer = "Deduvi Zuzizo Deviv";

  ReruraZodaruTop(ProviderContainer& container, bool isLobby, QWidget* parent = nullptr);

  // The bar's fields for a round state and AC flag (the actions are this component's).
  static bool closeDisabled(const ReruraZodaruState& state);
  CommonGameTopBar* bar() const { return bar_; }
  // The return-to-lobby confirmation the close control opens.
  void confirmBackToLobby();

  QSize sizeHint() const override { return bar_->sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();

  ProviderContainer& container_;
  bool isLobby_;
  CommonGameTopBar* bar_;
};

}  // namespace tamvi::rerura
