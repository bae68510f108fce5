/*
 * Drives the change-password dialog as a user would, with key and mouse events, and checks its
 * input rules, its layout and what it sends to a scripted server. A test builds its own Fixture,
 * which opens the dialog over a pushed page, then saves a session token and registers a reply
 * where a request is expected, and only then submits. Entries that fail a check must leave the
 * server without requests; accepted ones lead to a single POST that ends in a toast and a closed
 * dialog, or in an error on the card. Layout is compared in the card's coordinates, before and
 * after a message or the loader shows.
 */
#include "support/screen_fixture.h"

#include "core/assets/fonts.h"
#include "core/widgets/design_metrics.h"
#include "features/auth/auth_notifier.h"
#include "features/profile/change_password_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

struct Fixture : ScreenFixture {
  Fixture() {
    // A page has to be on the stack first, because open() is handed the navigator's top page.
    navigator->pushNamed("/somewhere");
    dialog = new ChangePasswordDialog(container);
    dialog->open(navigator->topPage());
  }
  // Key events go through the entries' own input rules and add to what an entry already holds, so
  // a second call without clearing would append to the first.
  void type(const QString& oldPw, const QString& newPw, const QString& confirm) {
    QTest::keyClicks(dialog->oldEntry(), oldPw);
    QTest::keyClicks(dialog->newEntry(), newPw);
    QTest::keyClicks(dialog->confirmEntry(), confirm);
  }
  QPushButton* button(const char* name) { return dialog->findChild<QPushButton*>(name); }
  // `w`'s box on the card.
  QRect onCard(const QWidget* w) const {
    return QRect(w->mapTo(dialog->card(), QPoint(0, 0)), w->size());
  }
  // Matches the whole text, case included. The result is null when no label has it, and rows()
  // uses the result unchecked, so a reworded caption has to be changed there too.
  QLabel* caption(const QString& text) const {
    for (QLabel* label : dialog->card()->findChildren<QLabel*>()) {
      if (label->text() == text) return label;
    }
    return nullptr;
  }
  // The form's rows top to bottom: the title, each entry (its label over its box), the buttons.
  QList<QRect> rows() const {
    QList<QRect> out{onCard(caption("CHANGE PASSWORD"))};
    const QList<std::pair<const char*, QLineEdit*>> entries{
        {"OLD PASSWORD", dialog->oldEntry()},
        {"NEW PASSWORD", dialog->newEntry()},
        {"CONFIRM PASSWORD", dialog->confirmEntry()}};
    for (const auto& [label, edit] : entries) {
      // The union of both boxes makes a label and its entry one row, so the space between the two
      // is not counted as a gap.
      out << (onCard(caption(label)) | onCard(edit->parentWidget()));
    }
    out << onCard(dialog->findChild<QPushButton*>("changeButton"));
    return out;
  }
  // The empty space between one row and the next, top to bottom.
  static QList<int> gaps(const QList<QRect>& rows) {
    QList<int> out;
    // QRect::bottom() is the last row of pixels inside the box, hence the extra 1: a box with top
    // 10 and height 20 has bottom 29, and with the next top at 35 the gap is 35 - 29 - 1 = 5.
    // Overlapping rows give a negative number.
    for (qsizetype i = 1; i < rows.size(); ++i) out << rows[i].top() - rows[i - 1].bottom() - 1;
    return out;
  }
  // Turns null by itself once the dialog is destroyed, so tests that let it close ask isNull()
  // before isDismissed().
  QPointer<ChangePasswordDialog> dialog;
};

}  // namespace

class ChangePasswordDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Only the first failing check is reported.
  void checksInOrder_data() {
    QTest::addColumn<QString>("oldPw");
    QTest::addColumn<QString>("newPw");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("error");
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << true << "Please fill all fields";
    // Breaks the empty, length and match rules at once; seeing the first message proves that
    // emptiness is checked before the others.
    QTest::newRow("old empty, new short") << ""
                                          << "abc"
                                          << "x" << true << "Please fill all fields";
    QTest::newRow("three characters")
        << "old1"
        << "abc"
        << "abc" << true << "New password must be at least 4 characters";
    QTest::newRow("short and different")
        << "old1"
        << "abc"
        << "xyz" << true << "New password must be at least 4 characters";
    // Four characters are exactly the minimum, so this row also shows that the length rule lets 4
    // through.
    QTest::newRow("different") << "old1"
                               << "abcd"
                               << "abce" << true << "Passwords do not match";
    // The entries pass every other rule here, which leaves the session as the last check.
    QTest::newRow("no session") << "old1"
                                << "abcd"
                                << "abcd" << false << "User session not found";
  }
  void checksInOrder() {
    QFETCH(QString, oldPw);
    QFETCH(QString, newPw);
    QFETCH(QString, confirm);
    QFETCH(bool, session);
    QFETCH(QString, error);
    Fixture f;
    if (session) f.container.read(userSessionProvider).saveToken("42");
    f.type(oldPw, newPw, confirm);
    QTest::mouseClick(f.button("changeButton"), Qt::LeftButton);
    QCOMPARE(f.dialog->errorText(), error);
    // Gives a request sent by mistake time to reach the server before the count is read.
    QTest::qWait(30);
    QCOMPARE(f.server.requests().size(), 0);
    QTest::keyClicks(f.dialog->confirmEntry(), "z");  // typing anywhere clears it
    QCOMPARE(f.dialog->errorText(), QString());
  }

  // What the card's height leaves over is shared between its rows: no gap between two rows (the
  // title, the entries, the error line when it shows, the buttons) is more than twice another at
  // any size, and neither the error line nor the loader moves the form when it shows.
  void theRowsShareTheCardsHeightAndStayPut_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }
  void theRowsShareTheCardsHeightAndStayPut() {
    QFETCH(QSize, window);
    loadFonts();
    Fixture f;
    f.navigator->resize(canvasRectIn(window).size());
    f.navigator->show();
    // Lets the pending show and layout events run; geometry read earlier could be from before the
    // resize.
    QCoreApplication::processEvents();
    auto evenly = [](const QList<QRect>& rows, const char* when) {
      const QList<int> between = Fixture::gaps(rows);
      const auto [least, most] = std::minmax_element(between.begin(), between.end());
      QStringList shown;
      for (int g : between) shown << QString::number(g);
      // A least gap above 0 rules out rows that touch or overlap. Gaps of 10, 14 and 20 pass since
      // 20 <= 2 * 10, while 10 and 21 fail.
      QVERIFY2(*least > 0 && *most <= 2 * *least,
               qPrintable(QString("%1: gaps %2").arg(when, shown.join(", "))));
    };
    const QList<QRect> idle = f.rows();
    evenly(idle, "no error");
    // QVERIFY2 inside the lambda returns from the lambda only, so the test itself has to stop
    // here.
    if (QTest::currentTestFailed()) return;

    QTest::mouseClick(f.button("changeButton"), Qt::LeftButton);  // nothing typed
    QCoreApplication::processEvents();
    QVERIFY(!f.dialog->errorText().isEmpty());
    QCOMPARE(f.rows(), idle);
    auto* error = f.dialog->findChild<QLabel*>("passwordError");
    QVERIFY(error->isVisible());
    // The label's box may be larger than its words, so the text's drawn box is worked out from the
    // font and moved to the card's coordinates; the gaps then reflect what is seen.
    const QRect line =
        QFontMetrics(error->font())
            .boundingRect(error->contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, error->text())
            .translated(f.onCard(error).topLeft());
    QList<QRect> withError = idle;
    // Index size() - 1 puts the line before the last row: with five rows it goes in at 4, between
    // the confirm entry and the buttons.
    withError.insert(withError.size() - 1, line);
    evenly(withError, "with the error");
    if (QTest::currentTestFailed()) return;

    f.container.read(userSessionProvider).saveToken("42");
    // The 200 ms delay keeps the request running long enough for the loader to be seen. The reply
    // carries no message, so the fallback text is expected below.
    f.server.on("POST", "/api/change-password").reply(200, R"({"status":false})").delay(200);
    f.type("old1", "new2", "new2");
    QTest::mouseClick(f.button("changeButton"), Qt::LeftButton);
    QTRY_VERIFY(f.dialog->findChild<QWidget*>("passwordLoader")->isVisible());
    QCOMPARE(f.rows(), idle);
    QTRY_COMPARE(f.dialog->errorText(), QString("Failed to change password"));
    QCOMPARE(f.rows(), idle);
  }

  void onlyLettersAndDigitsUpToSixteen() {
    Fixture f;
    // The space, `!`, `-` and `_` are dropped one by one while the characters around them stay.
    QTest::keyClicks(f.dialog->oldEntry(), "ab c!d-9_Z");
    QCOMPARE(f.dialog->oldEntry()->text(), QString("abcd9Z"));
    QTest::keyClicks(f.dialog->newEntry(), "abcdefghijklmnopq");  // 17
    QCOMPARE(f.dialog->newEntry()->text(), QString("abcdefghijklmnop"));
    // Unlike typing, a paste is a single edit: one space makes the entry refuse the whole text
    // instead of keeping "password".
    QApplication::clipboard()->setText("pass word");
    f.dialog->confirmEntry()->paste();
    QCOMPARE(f.dialog->confirmEntry()->text(), QString());
    QCOMPARE(f.dialog->oldEntry()->echoMode(), QLineEdit::Password);
  }

  void aSuccessSendsTheTrimmedEntriesOnceToastsAndCloses() {
    Fixture f;
    f.container.read(userSessionProvider).saveToken("42");
    // The delay leaves the request unanswered while the next two clicks arrive.
    f.server.on("POST", "/api/change-password").reply(200, R"({"status":true})").delay(100);
    f.type("old1", "new2", "new2");
    QTest::mouseClick(f.button("changeButton"), Qt::LeftButton);
    QTest::mouseClick(f.button("changeButton"), Qt::LeftButton);  // finds the request running
    QTest::mouseClick(f.button("cancelButton"), Qt::LeftButton);  // refused while it runs
    QVERIFY(!f.dialog->isDismissed());
    QTRY_VERIFY(f.dialog.isNull() || f.dialog->isDismissed());
    QCOMPARE(f.server.requests("/api/change-password").size(), 1);
    // Compared byte by byte, so the order of the members, the user id as text and the spelling
    // `newpassword` are all fixed by this check.
    QCOMPARE(f.server.requests("/api/change-password").first().body,
             QByteArray(R"({"user_id":"42","old_password":"old1","newpassword":"new2",)"
                        R"("confirm_password":"new2"})"));
    QCOMPARE(f.toast(), QString("Password changed successfully"));
  }

  void aRefusalShowsItsMessageOrTheFallback_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::newRow("message") << 200 << QByteArray(R"({"success":false,"message":"Old is wrong"})")
                             << "Old is wrong";
    QTest::newRow("no message") << 200 << QByteArray(R"({"success":false})")
                                << "Failed to change password";
    QTest::newRow("server error") << 500 << QByteArray("x") << "An unexpected error occurred";
  }
  void aRefusalShowsItsMessageOrTheFallback() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    Fixture f;
    f.container.read(userSessionProvider).saveToken("42");
    f.server.on("POST", "/api/change-password").reply(status, body);
    f.type("old1", "new2", "new2");
    // Calls the handler directly, without the button, so the test depends only on the reply's path
    // to the error text.
    f.dialog->handleChangePassword();
    QTRY_COMPARE(f.dialog->errorText(), error);
    QVERIFY(!f.dialog->isDismissed());
    // With the reply in, cancelling works again, in contrast to the refusal while a request runs.
    QTest::mouseClick(f.button("cancelButton"), Qt::LeftButton);
    QVERIFY(f.dialog.isNull() || f.dialog->isDismissed());
  }

  void enterDoesNothing() {
    Fixture f;
    f.container.read(userSessionProvider).saveToken("42");
    // Valid entries and a session are in place, so a submit triggered by Enter would get as far as
    // the server and be counted.
    f.type("old1", "new2", "new2");
    QTest::keyClick(f.dialog->confirmEntry(), Qt::Key_Return);
    QTest::qWait(30);
    QCOMPARE(f.server.requests().size(), 0);
    QVERIFY(!f.dialog->isDismissed());
  }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(ChangePasswordDialogTest)
#include "tst_change_password_dialog.moc"
