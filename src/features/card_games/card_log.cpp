/*
 * Defines the logging category; filter rules match it as "tamvi.cards".
 */
#include "features/card_games/card_log.h"

namespace tamvi::cards {

Q_LOGGING_CATEGORY(lcCards, "tamvi.cards")

}  // namespace tamvi::cards
