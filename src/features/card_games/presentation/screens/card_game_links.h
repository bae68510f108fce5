#pragma once

#include "core/state/provider.h"
#include "features/card_games/presentation/screens/card_game_loading_screen.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tamvi::cards {

class CardResultNotifier;
class CardRoundEngine;

// Reads `provider` afresh on each call, as its base `Base`.
template <typename Base, typename T>
std::function<Base&()> readerOf(ProviderContainer& c, const Provider<T>& provider) {
  return [&c, &provider]() -> Base& { return c.read(provider); };
}

// Starts a result load on `notifier` and runs `done` once it is no longer loading (at once when
// it never started). Ends with `context`.
void fetchResultAndWait(CardResultNotifier& notifier, QObject* context, const QString& userId,
                        const QString& date, std::function<void()> done);

// The loading screen's steps on a game's round engine and result holder; `engine` reads the
// engine afresh. `makePopups` makes the game's popup service before the socket connects: the
// engine's popup hooks are set by it, and a lock in the visit's first ticks needs them.
CardLoadingHooks loadingHooksFor(ProviderContainer& c, std::function<CardRoundEngine&()> engine,
                                 const Provider<CardResultNotifier>& results,
                                 std::function<void()> makePopups);

}  // namespace tamvi::cards
