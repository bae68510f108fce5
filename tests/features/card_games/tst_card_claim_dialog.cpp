// The card games' WINNING CLAIM dialog against the real bet holder over HTTP.

#include "core/widgets/popup_button.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_claim_dialog.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_claim_dialog.h"
#include "support/card_dialogs_fixture.h"
#include "support/field_ink.h"

#include <QLineEdit>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::cards;
using tamvi::test::CardDialogsFixture;

class CardClaimDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void claimFollowsTheTrimmedText() {
    CardDialogsFixture f(test::kRuror12Game);
    CardClaimDialog* d = f.openClaim();
    QCOMPARE(d->titleLabel()->text(), QString("WINNING CLAIM"));
    QCOMPARE(d->ticketField()->placeholderText(), QString("Enter Ticket ID"));
    QVERIFY(!d->claimButton()->isEnabled());
    d->ticketField()->setText("    ");
    QVERIFY(!d->claimButton()->isEnabled());
    d->ticketField()->setText("  R-77 ");
    QVERIFY(d->claimButton()->isEnabled());
    // Enter does not claim.
    QTest::keyClick(d->ticketField(), Qt::Key_Return);
    QTest::qWait(30);
    QCOMPARE(f.requestCount("/check-ticket"), 0);
  }

  // Qt draws no placeholder in a focused line edit whose text is centred: once the retailer
  // clicked into the field, "Enter Ticket ID" was gone from the empty box. (Unfocused, the style
  // sheet's text colour drew it at half strength, not in the style's hint colour.)
  void theHintShowsInTheFocusedEmptyField_data() {
    QTest::addColumn<int>("game");
    QTest::newRow("Ruror12") << 0;
    QTest::newRow("QuorloJoker") << 1;
  }
  void theHintShowsInTheFocusedEmptyField() {
    QFETCH(int, game);
    CardDialogsFixture f(test::cardGame(game));
    f.navigator->resize(1366, 768);
    f.navigator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.navigator.get()));
    QLineEdit* field = f.openClaim()->ticketField();
    const test::FieldInk unfocused = test::fieldInk(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    const QString fault =
        test::focusedHintFault(test::fieldInk(field), unfocused, cardClaimStyle().hint);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // The caret is the frame's gold (Qt drew it pale, as it draws a caret in the text's colour),
  // and in the empty box it stands before "Enter Ticket ID" instead of blinking through the
  // middle of the words; each blink repaints the caret alone.
  void theCaretIsGoldAndClearOfTheHint_data() {
    QTest::addColumn<int>("game");
    QTest::newRow("Ruror12") << 0;
    QTest::newRow("QuorloJoker") << 1;
  }
  void theCaretIsGoldAndClearOfTheHint() {
    QFETCH(int, game);
    CardDialogsFixture f(test::cardGame(game));
    f.navigator->resize(1366, 768);
    f.navigator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.navigator.get()));
    QLineEdit* field = f.openClaim()->ticketField();
    const QImage unfocused = field->grab().toImage();
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    const QColor gold = f.style().claim.frame;
    QString fault = test::caretFault(field->grab().toImage(), unfocused, gold);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = test::caretBlinkFault(field, f.navigator.get(), f.clock, unfocused, gold);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void theAnswerClosesAndShowsItsMessage_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("toast");
    QTest::newRow("won, server text")
        << 0 << 200 << QByteArray(R"({"success":true,"message":"Paid 90"})") << "Paid 90";
    QTest::newRow("won, no text") << 1 << 200 << QByteArray(R"({"success":true})")
                                  << "Ticket claimed successfully!";
    QTest::newRow("refused, no text")
        << 0 << 200 << QByteArray(R"({"success":false})") << "Failed to claim ticket";
    QTest::newRow("server down") << 1 << 500 << QByteArray("down")
                                 << "Error processing request. Please try again.";
  }
  void theAnswerClosesAndShowsItsMessage() {
    QFETCH(int, game);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, toast);
    CardDialogsFixture f(test::cardGame(game));
    f.server.on("POST", f.path("/check-ticket")).reply(status, reply);
    CardClaimDialog* d = f.openClaim();
    d->ticketField()->setText("  T-1 ");
    d->claimButton()->click();
    d->claimButton()->click();  // a second press while the check runs sends nothing
    QTRY_COMPARE(f.toast(), toast);
    QVERIFY(f.claim.isNull() || f.claim->isDismissed());
    QCOMPARE(f.requestCount("/check-ticket"), 1);
    QCOMPARE(f.lastBody("/check-ticket").value("ticket_id").toString(), QString("T-1"));
  }

  void closingSendsNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("close picture") << 1;
    QTest::newRow("tap beside") << 2;
  }
  void closingSendsNothing() {
    QFETCH(int, how);
    CardDialogsFixture f(test::kQuorloJokerGame);
    CardClaimDialog* d = f.openClaim();
    d->ticketField()->setText("T2");
    if (how == 0) QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    if (how == 1) QTest::mouseClick(d->closeIcon(), Qt::LeftButton);
    if (how == 2) QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(d->isDismissed());
    QTest::qWait(30);
    QCOMPARE(f.requestCount("/check-ticket"), 0);
  }

  void anAnswerAfterClosingShowsNoToast() {
    CardDialogsFixture f(test::kRuror12Game);
    f.server.on("POST", f.path("/check-ticket"))
        .reply(200, R"({"success":true,"message":"Paid"})")
        .delay(100);
    CardClaimDialog* d = f.openClaim();
    d->ticketField()->setText("T3");
    d->claim();
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(f.requestCount("/check-ticket"), 1);
    QTest::qWait(250);
    QCOMPARE(f.toast(), QString());
  }

  // The close picture reaches 6 px beyond the card's top and right edges, and the card is
  // 0.42 of the width held within 320 and 500.
  void theCardsGeometry_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("card");
    QTest::newRow("1600") << 1600 << 500;
    QTest::newRow("1000") << 1000 << 420;
    QTest::newRow("640") << 640 << 320;
  }
  void theCardsGeometry() {
    QFETCH(int, width);
    QFETCH(int, card);
    CardDialogsFixture f(test::kRuror12Game);
    f.navigator->resize(width, width * 9 / 16);
    auto* d = new ruror12::Ruror12ClaimDialog(f.container);
    QVERIFY(d->open(f.navigator->topPage()));
    QCOMPARE(d->card()->width(), card + 6);
    const QRect icon = d->closeIcon()->geometry();
    QCOMPARE(icon.right() + 1, d->card()->width());
    QCOMPARE(icon.top(), 0);
    QCOMPARE(icon.width(), std::clamp(qRound(width * 0.025), 24, 32));
  }

  void theCardWheelGameHasItsOwnNamedDialog() {
    CardDialogsFixture f(test::kQuorloJokerGame);
    auto* d = new quorlo::QuorloJokerClaimDialog(f.container);
    QVERIFY(d->open(f.navigator->topPage()));
    d->ticketField()->setText("Q9");
    d->claim();
    QTRY_COMPARE(f.requestCount("/check-ticket"), 1);
  }
};

QTEST_MAIN(CardClaimDialogTest)
#include "tst_card_claim_dialog.moc"
