#pragma once

// A scripted card game for the shared in-game widgets: the three states they watch, set by the
// test, and a record of every operation they call. The widgets meet the real engines through
// the same seam in the tests that drive a whole game.

#include "core/state/notifier.h"
#include "core/utils/manual_clock.h"
#include "features/card_games/presentation/card_game_link.h"

#include <QStringList>
#include <QWidget>

namespace tamvi::test {

template <typename T>
class Settable final : public Notifier<T> {
 public:
  void set(const T& value) { this->setState(value); }
};

class ScriptedCardLink final : public cards::CardGameLink {
 public:
  cards::CardRound round() const override { return round_.state(); }
  cards::CardResults results() const override { return results_.state(); }
  cards::CardBetBusy betBusy() const override { return busy_.state(); }
  Subscription listenRound(QObject* owner,
                           std::function<void(const cards::CardRound&)> fn) override {
    return round_.listen(owner, std::move(fn));
  }
  Subscription listenResults(QObject* owner,
                             std::function<void(const cards::CardResults&)> fn) override {
    return results_.listen(owner, std::move(fn));
  }
  Subscription listenBetBusy(QObject* owner,
                             std::function<void(const cards::CardBetBusy&)> fn) override {
    return busy_.listen(owner, std::move(fn));
  }
  void selectChip(int index, int value) override {
    calls << QStringLiteral("selectChip %1 %2").arg(index).arg(value);
  }
  void addBet(const QString& spot) override { calls << QStringLiteral("addBet ") + spot; }
  void removeBet(const QString& spot) override { calls << QStringLiteral("removeBet ") + spot; }
  void placeBetsManual() override {
    calls << QStringLiteral("placeBetsManual");
    if (onPlace) onPlace();
  }
  void clearBets() override { calls << QStringLiteral("clearBets"); }
  void repeatBets() override { calls << QStringLiteral("repeatBets"); }
  void doubleUpBets() override { calls << QStringLiteral("doubleUpBets"); }
  void disConnectToServer() override { calls << QStringLiteral("disConnectToServer"); }
  void playButtonTap() override { calls << QStringLiteral("tap"); }

  void setRound(const cards::CardRound& r) { round_.set(r); }
  void setResults(const cards::CardResults& r) { results_.set(r); }
  void setBusy(const cards::CardBetBusy& b) { busy_.set(b); }
  // A round in betting with `seconds` left.
  void betting(int seconds) {
    cards::CardRound r = round();
    r.timerStatus = 1;
    r.timerBetTime = seconds;
    r.noMoreBet = seconds <= 10;
    setRound(r);
  }

  QStringList calls;
  std::function<void()> onPlace;

 private:
  Settable<cards::CardRound> round_;
  Settable<cards::CardResults> results_;
  Settable<cards::CardBetBusy> busy_;
};

// A 1600 x 900 window standing in for the canvas, with the widget under test in it.
inline QWidget* makeCanvas(int w = 1600, int h = 900) {
  auto* canvas = new QWidget;
  canvas->resize(w, h);
  return canvas;
}

}  // namespace tamvi::test
