#pragma once

#include "core/state/provider.h"
#include "features/card_games/presentation/notifier/card_engine_support.h"
#include "features/card_games/presentation/notifier/card_round_engine.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_state.h"
#include "features/quorlo_joker/presentation/services/quorlo_joker_audio_service.h"

#include <QStringList>

namespace tamvi::quorlo {

using cards::WheelIndices;

// The round engine of the card-wheel game. Its own: a round starts at any betting tick, the
// round calls are recorded clips with a no-more-bets popup, and the wheel starts at any draw
// second of 20 or less once a result is held, without a late check or a rotation guard.
class QuorloJokerNotifier final : public cards::CardRoundEngine {
 public:
  static constexpr int kMultiplierPictures = 20;

  QuorloJokerNotifier(ProviderContainer& container, Links links);

  void rotateWheel(int gameId, int multiplierIndex);

  static const cards::CardGameRules& gameRules();
  static WheelIndices getWheelIndices(int gameId);
  // The multiplier index of a round's "jackpot": the jackpot less 1, held within the pictures
  // (0, no multiplier, for a jackpot of 1 or less).
  static int multiplierIndexOf(qint64 jackpot);
  static const QStringList& rankList();
  static const QStringList& suitList();
  static const QStringList& multiplierList();

 protected:
  void drawPhase(int t, int s) override;
};

std::unique_ptr<QuorloJokerNotifier> makeQuorloJokerNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerNotifier> quorloJokerProvider{"quorloJoker",
                                                               &makeQuorloJokerNotifier};

}  // namespace tamvi::quorlo
