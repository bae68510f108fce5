/*
 * Drives the game's top bar and the claim dialog it opens as real widgets, against a scripted
 * server and a clock moved by hand. Most cases build a fresh fixture, act through the bar's
 * callbacks or the dialog's own buttons, and then read the result from the bar's fields, the
 * engine's state, the navigator's routes, the recorded requests or the toast. A server reply has
 * to be registered before the press that sends the request. The cases on focus, hint and caret
 * also need the window to be active first.
 */
#include "support/field_ink.h"
#include "support/rerura_screen_fixture.h"

#include "core/widgets/popup_button.h"
#include "core/widgets/rerura_zodaru_exit_pop_up.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_claim_dialog.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_top.h"

#include <QApplication>
#include <QLineEdit>

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;

namespace {

const char* kCheck = "/api/rerura_zodaru/check-ticket";

struct Top : ReruraScreenFixture {
  Top() {
    recorder.balance = 100000;
    top = new ReruraZodaruTop(container(), false, host());
    top->setGeometry(0, 0, 1600, 54);
    top->show();
  }
  // Searches the whole navigator, because a pop-up is not a child of the bar. The visibility test
  // passes over a hidden button with the same text. The result is null when nothing matches and
  // callers click it at once, so the pop-up must already be open.
  QAbstractButton* button(const QString& text) {
    for (auto* b : navigator->findChildren<QAbstractButton*>()) {
      if (b->text() == text && b->isVisible()) return b;
    }
    return nullptr;
  }
  // Opens the dialog through the bar's callback and finds it in the navigator's tree, so callers
  // check the returned pointer where the opening itself is under test.
  ReruraZodaruClaimDialog* openClaim() {
    top->bar()->fields().onClaim();
    return navigator->findChild<ReruraZodaruClaimDialog*>();
  }
  ReruraZodaruTop* top;
};

}  // namespace

class TopAndClaimTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows stand on both sides of each limit: while betting (status 1) 11 leaves the close
  // button enabled and 10 disables it; in the draw (status 2) 16 disables it and 15 frees it
  // again.
  void closeIsDisabledInTheLastTenSecondsAndEarlyInTheDraw_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("betting, 11 left") << 1 << 11 << false;
    QTest::newRow("betting, 10 left") << 1 << 10 << true;
    QTest::newRow("betting, 0 left") << 1 << 0 << true;
    QTest::newRow("draw, 16 left") << 2 << 16 << true;
    QTest::newRow("draw, 15 left") << 2 << 15 << false;
    // Zero seconds alone must not disable closing: the same 0 does under status 1, so the status
    // decides which limit applies.
    QTest::newRow("no round yet") << 0 << 0 << false;
  }
  void closeIsDisabledInTheLastTenSecondsAndEarlyInTheDraw() {
    QFETCH(int, status);
    QFETCH(int, seconds);
    QFETCH(bool, disabled);
    ReruraZodaruState s;
    s.timerStatus = status;
    s.timerBetTime = seconds;
    QCOMPARE(ReruraZodaruTop::closeDisabled(s), disabled);
  }

  void theBarShowsThePendingStakeTheTitleAndTheAcFlag() {
    Top f;
    f.profile().addBalance(1000);
    f.engine().selectChips(5, 100);
    // Three lines of 100 on different numbers make 300 pending, and the bar shows the added 1000
    // less that stake, 700.00, before anything is sent.
    for (int i = 0; i < 3; ++i) f.engine().singleAddBet(i, 100, 1);
    QCOMPARE(f.top->bar()->fields().pendingAmount, 300.0);
    QCOMPARE(f.top->bar()->balanceText(), QString("700.00"));
    QCOMPARE(f.top->bar()->fields().title, QString(ReruraZodaruTop::kTitleTimer));
    f.engine().setType();
    QCOMPARE(f.top->bar()->fields().title, QString(ReruraZodaruTop::kTitlePro));
    // The switch has to reach the settings and come back to the bar, so both ends are checked.
    f.top->bar()->fields().onAutoClaimChanged(false);
    QVERIFY(!f.settings().state().autoClaim);
    QVERIFY(!f.top->bar()->fields().autoClaim);
  }

  void theLobbyBarFollowsTheGamesState() {
    // The plain fixture is used here because Top would build the bar in its game form.
    ReruraScreenFixture f;
    auto* lobby = new ReruraZodaruTop(f.container(), true, f.host());
    QVERIFY(lobby->bar()->fields().isLobby);
    f.engine().setType();  // as the lobby does before it opens the game
    QCOMPARE(lobby->bar()->fields().title, QString(ReruraZodaruTop::kTitlePro));
  }

  void noKeepsTheRoundAndYesDisconnectsBeforeTheLobby() {
    Top f;
    f.connect();
    f.engine().singleAddBet(3, 10, 1);
    f.top->bar()->fields().onClose();
    QVERIFY(f.navigator->findChild<ReruraZodaruExitPopUp*>());
    f.button("NO")->click();
    QCOMPARE(f.state().addReruraZodaruBets.size(), 1);
    QVERIFY(f.engine().hasSocket());
    f.top->bar()->fields().onClose();
    f.button("YES")->click();
    // Checked straight after the click, with the clock not yet moved: the socket and the staged
    // bets must be gone before the route changes.
    QVERIFY(!f.engine().hasSocket());
    QVERIFY(f.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(f.navigator->topRouteName(), QString("/host"));  // after the frame
    // Runs the step queued with no delay; the lobby then replaces the host route instead of lying
    // on top of it.
    f.clock().advance(0);
    QCOMPARE(f.navigator->routeNames(), QStringList{"/dashboard"});
  }

  void claimNeedsAnIdAndSendsItTrimmed() {
    Top f;
    f.server().on("POST", kCheck).reply(200, R"({"success":true,"message":"Claimed 90"})");
    ReruraZodaruClaimDialog* dialog = f.openClaim();
    QVERIFY(dialog);
    QVERIFY(!dialog->claimButton()->isEnabled());
    // Blanks alone count as no id, so the button stays disabled.
    dialog->ticketField()->setText("   ");
    QVERIFY(!dialog->claimButton()->isEnabled());
    dialog->ticketField()->setText("  T-123 ");
    QVERIFY(dialog->claimButton()->isEnabled());
    dialog->claimButton()->click();
    dialog->claimButton()->click();  // a second press while the check runs sends nothing
    // A closed dialog may still be in the tree until it is deleted, so either state counts as
    // closed.
    QTRY_VERIFY(f.navigator->findChild<ReruraZodaruClaimDialog*>() == nullptr ||
                f.navigator->findChild<ReruraZodaruClaimDialog*>()->isDismissed());
    QCOMPARE(f.server().requests(kCheck).size(), 1);
    QCOMPARE(f.server().requests(kCheck).first().json()["ticket_id"].toString(), QString("T-123"));
    QCOMPARE(f.toast(), QString("Claimed 90"));
  }

  // A scanner types the id as keys: they must reach the field without a click on it first.
  void theTicketFieldTakesTheKeysAsTheDialogOpens() {
    Top f;
    f.navigator->activateWindow();
    // Qt reports a focus widget only in the active window, so without this wait the focus check
    // could fail for a reason unrelated to the dialog.
    QVERIFY(QTest::qWaitForWindowActive(f.navigator.get()));
    ReruraZodaruClaimDialog* dialog = f.openClaim();
    QVERIFY(dialog);
    QCOMPARE(QApplication::focusWidget(), dialog->ticketField());
    // The keys go to whichever widget holds the focus, not to the field by name, as a scanner's
    // would.
    QTest::keyClicks(QApplication::focusWidget(), "T-77");
    QCOMPARE(dialog->ticketField()->text(), QString("T-77"));
    QVERIFY(dialog->claimButton()->isEnabled());
  }

  // Qt draws no placeholder in a focused line edit whose text is centred, and this field has the
  // focus from the start: the retailer saw an empty dark box where "Enter Ticket ID" belongs.
  // It is drawn as Qt draws it unfocused, in the style's hint colour.
  void theHintShowsInTheFocusedEmptyField() {
    Top f;
    f.navigator->resize(1366, 768);
    f.navigator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.navigator.get()));
    ReruraZodaruClaimDialog* dialog = f.openClaim();
    QVERIFY(dialog);
    QLineEdit* field = dialog->ticketField();
    QVERIFY(field->hasFocus());
    // Taken before the focus is cleared, since the same field without focus is the reference it is
    // compared with.
    const FieldInk focused = fieldInk(field);
    field->clearFocus();
    const QString fault = focusedHintFault(focused, fieldInk(field), kClaimDialogStyle.hint);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // The field's caret is the frame's gold, as in the card games' dialog that shares the field, and
  // in the empty box it stands before "Enter Ticket ID" instead of blinking through the middle of
  // the words; each blink repaints the caret alone.
  void theCaretIsGoldAndClearOfTheHint() {
    Top f;
    f.navigator->resize(1366, 768);
    f.navigator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.navigator.get()));
    ReruraZodaruClaimDialog* dialog = f.openClaim();
    QVERIFY(dialog);
    QLineEdit* field = dialog->ticketField();
    QVERIFY(field->hasFocus());
    const QImage focused = field->grab().toImage();
    field->clearFocus();
    const QImage unfocused = field->grab().toImage();
    QString fault = caretFault(focused, unfocused, kClaimDialogStyle.frame);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The focus was cleared for the reference image, and a line edit blinks its caret only while
    // it has the focus.
    field->setFocus(Qt::MouseFocusReason);
    QVERIFY(field->hasFocus());
    fault =
        caretBlinkFault(field, f.navigator.get(), f.clock(), unfocused, kClaimDialogStyle.frame);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void aReplyWithoutMessageSaysDone() {
    Top f;
    // The reply reports no success and carries no message, and the toast still falls back to
    // "Done".
    f.server().on("POST", kCheck).reply(200, R"({"success":false})");
    ReruraZodaruClaimDialog* dialog = f.openClaim();
    dialog->ticketField()->setText("T9");
    dialog->claimButton()->click();
    QTRY_COMPARE(f.toast(), QString("Done"));
  }

  void aReplyAfterCancelShowsNothing() {
    Top f;
    f.server().on("POST", kCheck).reply(200, R"({"message":"late"})").delay(150);
    ReruraZodaruClaimDialog* dialog = f.openClaim();
    dialog->ticketField()->setText("T9");
    dialog->claimButton()->click();
    dialog->cancelButton()->click();
    // Longer than the reply's 150 ms delay, so the answer has had time to arrive; a shorter wait
    // would pass without testing anything.
    QTest::qWait(400);
    QCOMPARE(f.toast(), QString());
  }
};

// The test class is declared in a .cpp file, so its moc output must be included below for the
// slots to be found and run.
QTEST_MAIN(TopAndClaimTest)
#include "tst_top_and_claim.moc"
