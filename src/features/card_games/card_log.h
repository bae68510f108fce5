#pragma once

#include <QLoggingCategory>

namespace tamvi::cards {

// The card games' debug lines (sockets, bets, sounds, popups, wheels), one category to filter on.
Q_DECLARE_LOGGING_CATEGORY(lcCards)

}  // namespace tamvi::cards
