/*
 * Defines the whole round as one comparable value, from timer and staged bets to wheel stops and
 * grid highlights. A single field list is expanded into the state, into a patch of optionals and
 * into the copy that joins them, so the three cannot drift apart. A change is made by filling a
 * patch and calling copyWith, which leaves the old state untouched. The tables of labels,
 * backgrounds, chips and pick options stand outside that list, so a patch cannot alter them.
 */
#pragma once

#include "features/rerura_zodaru/domain/tc_bet_model.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tamvi::rerura {

// One chip of the chip row.
struct CoinModel {
  QString image;
  int value = 0;
  // Compares the image as well as the value, so two chips of equal worth but different pictures
  // are unequal.
  bool operator==(const CoinModel&) const = default;
};

// One random-pick button: how many numbers it places.
struct RandomPickOption {
  int number = 0;
  QString image;
  bool operator==(const RandomPickOption&) const = default;
};

// The track of a random-triples pick: the page label and the option used.
struct TripleTrack {
  QString catId;
  int index = 0;
  bool operator==(const TripleTrack&) const = default;
};

// Each further digit divides the cap by ten: 10000 points on a single number, 1000 on a double,
// 100 on a triple.
inline constexpr int kSingleCap = 10000;
inline constexpr int kDoubleCap = 1000;
inline constexpr int kTripleCap = 100;
// The state's `type` starts as this text and is sent unchanged with bets and history requests, so
// it has to match what the server expects.
inline constexpr const char* kTypeTimer = "rerurazodarutimer";
inline constexpr const char* kTypePro = "rerurazodaru";

// Number to points staged on it, per wheel.
using BetMap = QMap<int, int>;

// Per-number cap of a wheel.
int capOfWheel(int wheel);

// The first chip is worth 2, the same as the initial `selectedValue`; change one and the other has
// to follow.
const QList<CoinModel>& defaultChips();
const QList<RandomPickOption>& defaultRandomPickOptions();
const QStringList& defaultTriplePageLabels();
const QStringList& defaultGridBackgrounds();
// The default count is one page of a hundred: numbersFrom(0) gives 0 to 99, and numbersFrom(900)
// ends at 999, the last triple.
QList<int> numbersFrom(int start, int count = 100);

// Every field but the four constant lists, in the order of the state: (type, name, initial).
#define TAMVI_RERURA_STATE_FIELDS(X)             \
  X(int, timerBetTime, 0)                        \
  X(int, timerStatus, 0)                         \
  X(QString, showMessage, QString())             \
  X(QString, win1stNumber, QString())            \
  X(QString, win2ndNumber, QString())            \
  X(QString, win3rdNumber, QString())            \
  X(QString, gridWinSingle, QString())           \
  X(QString, gridWinDouble, QString())           \
  X(QString, gridWinTriple, QString())           \
  X(bool, resultShowTime, false)                 \
  X(bool, showSliderTime, false)                 \
  X(bool, wheelRoundStarted, false)              \
  X(bool, w1Stopped, false)                      \
  X(bool, w2Stopped, false)                      \
  X(bool, w3Stopped, false)                      \
  X(int, selectedIndex, 0)                       \
  X(int, selectedValue, 2)                       \
  X(QList<TcBetModel>, addReruraZodaruBets, {})  \
  X(BetMap, w1Bets, {})                          \
  X(BetMap, w2Bets, {})                          \
  X(BetMap, w3Bets, {})                          \
  X(QList<TcBetModel>, lastReruraZodaruBets, {}) \
  X(int, singleTotalAmount, 0)                   \
  X(int, doubleTotalAmount, 0)                   \
  X(int, tripleTotalAmount, 0)                   \
  X(bool, resetOne, false)                       \
  X(bool, canRepeatBet, false)                   \
  X(QList<int>, gridValues, numbersFrom(0))      \
  X(int, selectIndex, 0)                         \
  X(int, nextIds, 0)                             \
  X(bool, showSplashCoinGif, false)              \
  X(QString, hoverSingleGameId, QString())       \
  X(QString, hoverGameId, QString())             \
  X(QString, hoverTripleGameId, QString())       \
  X(int, hoverRowIndex, -1)                      \
  X(int, hoverColumnIndex, -1)                   \
  X(int, hoverTripleRowIndex, -1)                \
  X(int, hoverTripleColumnIndex, -1)             \
  X(int, firstStopNo, 0)                         \
  X(int, secondStopNo, 0)                        \
  X(int, thirdStopNo, 0)                         \
  X(int, selectRenDouble, -1)                    \
  X(int, selectRenTriple, -1)                    \
  X(QList<int>, ranDoubleTrackList, {})          \
  X(QList<TripleTrack>, ranTripleTrackList, {})  \
  X(bool, noMoreBet, false)                      \
  X(bool, hasSocketError, false)                 \
  X(bool, showGridWinHighlight, false)           \
  X(int, displayPlayAmount, 0)                   \
  X(int, totalSentAmount, 0)                     \
  X(bool, isBetSent, false)                      \
  X(bool, isRoundReset, false)                   \
  X(bool, isApiHitAt15, false)                   \
  X(int, gifNonce, 0)                            \
  X(QString, type, QString::fromLatin1(kTypeTimer))

// The fields a copy changes; an absent one keeps the old value.
struct ReruraZodaruStatePatch {
// The preprocessor splits arguments at commas outside parentheses, so a listed type must not
// contain one: QMap<int, int> would arrive as two arguments, which the alias BetMap avoids.
#define TAMVI_RERURA_PATCH_FIELD(T, name, init) std::optional<T> name{};
  TAMVI_RERURA_STATE_FIELDS(TAMVI_RERURA_PATCH_FIELD)
#undef TAMVI_RERURA_PATCH_FIELD
};

// The round as the client sees it. The four constant lists are shared by every copy.
struct ReruraZodaruState {
// The list's third column becomes the starting value. The hover and random-pick indices start at
// -1, which is no valid position, while `selectedIndex` and `selectIndex` start at 0.
#define TAMVI_RERURA_STATE_FIELD(T, name, init) T name = init;
  TAMVI_RERURA_STATE_FIELDS(TAMVI_RERURA_STATE_FIELD)
#undef TAMVI_RERURA_STATE_FIELD
  QStringList triplePageLabels = defaultTriplePageLabels();
  QStringList gridBackgrounds = defaultGridBackgrounds();
  QList<CoinModel> chips = defaultChips();
  QList<RandomPickOption> randomPickOptions = defaultRandomPickOptions();

  // With designated initialisers the patch fields must be named in list order: {.timerStatus = 1,
  // .noMoreBet = true} compiles, the reverse does not. An empty patch gives an equal copy.
  ReruraZodaruState copyWith(const ReruraZodaruStatePatch& patch = {}) const;
  // Covers every field and compares lists and maps by content, so a change of `gifNonce` alone is
  // enough to make two states unequal.
  bool operator==(const ReruraZodaruState&) const = default;
};

}  // namespace tamvi::rerura
