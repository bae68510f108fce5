/*
 * Supplies the QTest column and rows that repeat a test for each card game, with the row's label
 * built from the game's name.
 */
#include "support/card_game_harness.h"

namespace tamvi::test {

void addGameColumn() { QTest::addColumn<CardGame>("game"); }

QTestData& gameRow(CardGame game, const QString& name) {
  const QString row =
      name.isEmpty() ? gameName(game) : gameName(game) + QStringLiteral(": ") + name;
  return QTest::newRow(qPrintable(row)) << game;
}

void bothGames() {
  addGameColumn();
  gameRow(CardGame::Ruror12);
  gameRow(CardGame::QuorloJoker);
}

}  // namespace tamvi::test
