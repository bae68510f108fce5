#include "support/screen_fixture.h"

#include "features/auth/auth_notifier.h"
#include "features/profile/change_password_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

struct Fixture : ScreenFixture {
  Fixture() {
    navigator->pushNamed("/somewhere");
    dialog = new ChangePasswordDialog(container);
    dialog->open(navigator->topPage());
  }
  void type(const QString& oldPw, const QString& newPw, const QString& confirm) {
    QTest::keyClicks(dialog->oldEntry(), oldPw);
    QTest::keyClicks(dialog->newEntry(), newPw);
    QTest::keyClicks(dialog->confirmEntry(), confirm);
  }
  QPushButton* button(const char* name) { return dialog->findChild<QPushButton*>(name); }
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
    QTest::newRow("different") << "old1"
                               << "abcd"
                               << "abce" << true << "Passwords do not match";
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
    QTest::qWait(30);
    QCOMPARE(f.server.requests().size(), 0);
    QTest::keyClicks(f.dialog->confirmEntry(), "z");  // typing anywhere clears it
    QCOMPARE(f.dialog->errorText(), QString());
  }

  void onlyLettersAndDigitsUpToSixteen() {
    Fixture f;
    QTest::keyClicks(f.dialog->oldEntry(), "ab c!d-9_Z");
    QCOMPARE(f.dialog->oldEntry()->text(), QString("abcd9Z"));
    QTest::keyClicks(f.dialog->newEntry(), "abcdefghijklmnopq");  // 17
    QCOMPARE(f.dialog->newEntry()->text(), QString("abcdefghijklmnop"));
    QApplication::clipboard()->setText("pass word");
    f.dialog->confirmEntry()->paste();
    QCOMPARE(f.dialog->confirmEntry()->text(), QString());
    QCOMPARE(f.dialog->oldEntry()->echoMode(), QLineEdit::Password);
  }

  void aSuccessSendsTheTrimmedEntriesOnceToastsAndCloses() {
    Fixture f;
    f.container.read(userSessionProvider).saveToken("42");
    f.server.on("POST", "/api/change-password").reply(200, R"({"status":true})").delay(100);
    f.type("old1", "new2", "new2");
    QTest::mouseClick(f.button("changeButton"), Qt::LeftButton);
    QTest::mouseClick(f.button("changeButton"), Qt::LeftButton);  // finds the request running
    QTest::mouseClick(f.button("cancelButton"), Qt::LeftButton);  // refused while it runs
    QVERIFY(!f.dialog->isDismissed());
    QTRY_VERIFY(f.dialog.isNull() || f.dialog->isDismissed());
    QCOMPARE(f.server.requests("/api/change-password").size(), 1);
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
    f.dialog->handleChangePassword();
    QTRY_COMPARE(f.dialog->errorText(), error);
    QVERIFY(!f.dialog->isDismissed());
    QTest::mouseClick(f.button("cancelButton"), Qt::LeftButton);
    QVERIFY(f.dialog.isNull() || f.dialog->isDismissed());
  }

  void enterDoesNothing() {
    Fixture f;
    f.container.read(userSessionProvider).saveToken("42");
    f.type("old1", "new2", "new2");
    QTest::keyClick(f.dialog->confirmEntry(), Qt::Key_Return);
    QTest::qWait(30);
    QCOMPARE(f.server.requests().size(), 0);
    QVERIFY(!f.dialog->isDismissed());
  }
};

QTEST_MAIN(ChangePasswordDialogTest)
#include "tst_change_password_dialog.moc"
