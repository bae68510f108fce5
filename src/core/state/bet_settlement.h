#pragma once

#include "core/utils/clock.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tamvi {

// What one look through the bet history found of a bet whose outcome is unknown.
enum class HistoryFinding { Taken, NotTaken, NoAnswer };

// The schedule by which a bet holder settles a bet without a readable answer from the server's
// bet history, the same for every game; nothing of the bet leaves again until it has ended.
//  - a ticket of the bet in the history: it was booked;
//  - an answer without one: asked once more kRetryMs later, since a server that was slow with
//    the bet may still book it; a second such answer: it was not booked;
//  - no answer: asked again after kRetryMs, doubling up to kRetryCapMs, for as long as it takes.
struct BetSettlement {
  static constexpr int kRetryMs = 3000;
  static constexpr int kRetryCapMs = 30000;
  static constexpr int kNotFoundAnswers = 2;
  // How many pages of the history one look reads at the most beyond those that the tickets this
  // terminal holds of the bet's round fill.
  static constexpr int kHistoryPages = 5;

  template <typename Row>
  using Answer = std::function<void(HistoryFinding, const std::optional<Row>&)>;

  // What a holder does at each step; `noAnswer` may be empty.
  template <typename Row>
  struct Steps {
    // Reads the history once (as many pages as it takes) and answers.
    std::function<void(Answer<Row>)> look;
    std::function<void(const Row&)> taken;
    std::function<void()> notTaken;
    std::function<void()> noAnswer;
  };

  // Runs the schedule to its end; the waits end with `context`, as the answers do.
  template <typename Row>
  static void run(Clock& clock, QObject* context, Steps<Row> steps) {
    ask(clock, context, std::make_shared<const Steps<Row>>(std::move(steps)), 0, kRetryMs);
  }

  // Whether a look goes on to the next page (rows come newest first): the page was full, its last
  // row is not yet older than the bet's round, and the pages read stay within kHistoryPages more
  // than the `held` tickets of the round fill, since a look may have to read past all of them.
  static bool nextPage(qsizetype rows, int pageSize, int page, bool pastRound, qsizetype held) {
    return rows >= pageSize && !pastRound && page + 1 < kHistoryPages + held / pageSize;
  }

  // The "yyyy-MM-dd" range a look asks for: the days given (invalid ones left out) and a day
  // either side, so that neither a round across midnight nor a terminal clock that is off hides
  // the ticket.
  static std::pair<QString, QString> days(const QList<QDate>& days) {
    QDate first, last;
    for (const QDate& day : days) {
      if (!day.isValid()) continue;
      first = first.isValid() ? std::min(first, day) : day;
      last = last.isValid() ? std::max(last, day) : day;
    }
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {first.addDays(-1).toString(format), last.addDays(1).toString(format)};
  }

 private:
  template <typename Row>
  static void ask(Clock& clock, QObject* context, std::shared_ptr<const Steps<Row>> steps,
                  int notFound, int waitMs) {
    steps->look([&clock, context, steps, notFound, waitMs](HistoryFinding found,
                                                           const std::optional<Row>& row) {
      if (found == HistoryFinding::Taken) return steps->taken(*row);
      if (found == HistoryFinding::NotTaken) {
        if (notFound + 1 >= kNotFoundAnswers) return steps->notTaken();
        clock.singleShot(kRetryMs, context, [&clock, context, steps, notFound, waitMs] {
          ask(clock, context, steps, notFound + 1, waitMs);
        });
        return;
      }
      if (steps->noAnswer) steps->noAnswer();
      clock.singleShot(waitMs, context, [&clock, context, steps, notFound, waitMs] {
        ask(clock, context, steps, notFound, std::min(waitMs * 2, kRetryCapMs));
      });
    });
  }
};

}  // namespace tamvi
