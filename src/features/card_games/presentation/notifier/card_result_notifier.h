#pragma once

#include "core/services/printing/draw_time_registry.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/card_games/data/card_records.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tamvi {
class Clock;
}

namespace tamvi::cards {

class CardGameRepository;

struct CardResultState {
  QList<CardResultData> historyList;  // latest first
  std::optional<CardResultData> latestRoundResult;
  SentValue winAmount = 0;  // as sent
  bool isLoading = false;
  // The result screen's search of a chosen date, kept apart from the live rounds above.
  QList<CardResultData> searchList;
  QString searchDate;
  bool isSearching = false;

  // The round a wheel rests on when it opens: the latest, else the first listed; none before
  // any result.
  std::optional<CardResultData> restingRound() const {
    if (latestRoundResult || historyList.isEmpty()) return latestRoundResult;
    return historyList.first();
  }

  struct Patch {
    std::optional<QList<CardResultData>> historyList{};
    std::optional<CardResultData> latestRoundResult{};
    std::optional<SentValue> winAmount{};
    std::optional<bool> isLoading{};
    std::optional<QList<CardResultData>> searchList{};
    std::optional<QString> searchDate{};
    std::optional<bool> isSearching{};
  };
  CardResultState copyWith() const { return *this; }
  CardResultState copyWith(const Patch& patch) const;
  bool operator==(const CardResultState&) const = default;
};

// The drawn rounds of a card game: the recent list, the latest round (the wheel's target) and
// the win shown for it, and apart from them the result screen's search.
class CardResultNotifier : public Notifier<CardResultState> {
 public:
  // The rounds `historyList` keeps as rounds go by: as many as a result reply ("result_16")
  // holds; the screen shows the latest ten.
  static constexpr qsizetype kHistoryKept = 16;
  // The rounds a live fetch leaves in `historyList`: the strip's ten.
  static constexpr qsizetype kFetchedKept = 10;

  // Where a live fetch's latest round goes.
  enum class Latest {
    joinsTheList,
    // The wheel is about to turn to it: it joins the list when the wheel has landed
    // (updateHistoryAfterAnimation), so the strip does not tell the card before the wheel.
    waitsForTheWheel,
  };

  CardResultNotifier(CardGameRepository& repository, Clock& clock)
      : repository_(repository), clock_(clock) {}

  // The latest 10 rounds of `date` ("yyyy-MM-dd"). Today's rounds are the live ones: a reply
  // with rows is merged into `historyList` by round, newest first, ten kept (rounds drawn while
  // the game was not on screen are in it); one without rows, or a failure, keeps the list. Only
  // the newest request's reply is taken, and loading lasts until it has ended. Another date is
  // a search (searchResult).
  void fetchResult(const QString& userId, const QString& date,
                   Latest latest = Latest::joinsTheList);
  // The latest 10 rounds of `date` into the search list only: the live latest round, win and
  // list stay. The newest search's reply wins.
  void searchResult(const QString& userId, const QString& date);
  void updateHistoryAfterAnimation();
  void clearLatestResult() { setState(state().copyWith()); }
  void clearWinAmount() { setState(state().copyWith({.winAmount = QJsonValue(0)})); }

  // For the ticket printer: the draw times of the latest round and of the first listed one.
  QStringList drawTimes() const;

 private:
  // `rows` of a reply over the `held` list: each round once, newest first, the strip's ten.
  static QList<CardResultData> merged(QList<CardResultData> rows,
                                      const QList<CardResultData>& held);

  CardGameRepository& repository_;
  Clock& clock_;
  quint64 liveSeq_ = 0;
  quint64 searchSeq_ = 0;
};

// The recipe of a game's result holder on its repository; it gives the ticket printer its draw
// times for as long as it lives.
Provider<CardResultNotifier>::Factory resultHolderOn(const Provider<CardGameRepository>& repository,
                                                     ResultGame game);

}  // namespace tamvi::cards
