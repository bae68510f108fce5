#pragma once

#include "core/state/provider.h"
#include "features/card_games/presentation/notifier/card_engine_support.h"
#include "features/card_games/presentation/notifier/card_round_engine.h"
#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_state.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"
#include "features/zodir_idiz_12/presentation/services/ruror_12_audio_service.h"

#include <QStringList>

#include <optional>

namespace tamvi::ruror12 {

using cards::WheelIndices;

// The round engine of the twelve-card game. Its own: a round starts only with more than 20
// seconds left, the draw waits for the result holder to stop loading (wheel at 15 to 20, a late
// start at 3 to 14, a late check at 4 or less) and no rotation is made outside the draw's last
// 20 seconds.
class Ruror12Notifier final : public cards::CardRoundEngine {
 public:
  Ruror12Notifier(ProviderContainer& container, Links links);

  void rotateWheel(int gameId, std::optional<int> multiplierIndex);

  static const cards::CardGameRules& gameRules();
  static WheelIndices getWheelIndices(int gameId);
  static WheelIndices getIndicesFromWheelIndex(int sector);
  // The multiplier index of a round's "jackpot": none below 2, at most 8.
  static std::optional<int> multiplierIndexOf(qint64 jackpot);
  static const QStringList& rankList();
  static const QStringList& suitList();
  static const QStringList& multiplierList();

 protected:
  void drawPhase(int t, int s) override;

 private:
  void startWheel(const Ruror12ResultData& result);
};

std::unique_ptr<Ruror12Notifier> makeRuror12Notifier(ProviderRef& ref);

inline const Provider<Ruror12Notifier> ruror12Provider{"ruror12", &makeRuror12Notifier};

}  // namespace tamvi::ruror12
