#include "support/legibility.h"
#include "support/paint_recorder.h"
#include "support/screen_fixture.h"

#include "core/assets/fonts.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "core/widgets/design_metrics.h"
#include "features/auth/auth_notifier.h"
#include "features/auth/login_screen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

struct Fixture : ScreenFixture {
  // Whatever the screen should find on entry, such as remembered credentials or an open presence
  // socket, has to be set up before this call.
  LoginScreen* login() { return open<LoginScreen>("/login"); }
  AuthNotifier& auth() { return container.read(authProvider); }
  // The remembered credentials as stored.
  Credentials stored() {
    // Stays empty until the callback runs, which tells "no answer yet" from "nothing stored". If
    // no answer comes within 2 seconds, the caller gets a default Credentials.
    std::optional<Credentials> out;
    container.read(localStorageProvider)
        .getCredentials(nullptr, [&](const Credentials& c, const QString&) { out = c; });
    (void)QTest::qWaitFor([&] { return out.has_value(); }, 2000);
    return out.value_or(Credentials{});
  }
  // Returns only after the save has reported back, or after 2 seconds, so a screen opened next
  // finds the values.
  void remember(bool flag, const QString& user, const QString& password) {
    bool done = false;
    container.read(localStorageProvider)
        .saveCredentials(user, password, flag, nullptr, [&](const QString&) { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, 2000);
  }
};

// Clears first because keyClicks adds to the text already there. Real key events are used so that
// the screen's handling of typing runs, such as clearing an old error.
void fill(LoginScreen* s, const QString& user, const QString& password) {
  s->userName()->clear();
  s->password()->clear();
  QTest::keyClicks(s->userName(), user);
  QTest::keyClicks(s->password(), password);
}

}  // namespace

class LoginScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void theLoginScreenAtRestPaintsNothing() {
    Fixture f;
    LoginScreen* s = f.login();
    QVERIFY(s);
    f.navigator->show();
    PaintRecorder paints(f.navigator.get());
    // The first second lets the paints of showing the screen run out, and they are thrown away.
    // Any paint in the second one means something keeps redrawing an idle screen.
    paints.run(f.clock, 1000);
    paints.clear();
    paints.run(f.clock, 1000);
    QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
  }

  // The card's texts and fields are laid out on the design canvas like the card itself: at
  // every window size they keep their share of the card, all of them inside it, and the typed
  // text is in the application's face.
  void theCardsContentsScaleWithTheCard_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1280x1024") << QSize(1280, 1024);
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }
  void theCardsContentsScaleWithTheCard() {
    QFETCH(QSize, window);
    loadFonts();
    Fixture f;
    LoginScreen* s = f.login();
    f.navigator->resize(canvasRectIn(window).size());
    f.navigator->show();
    // Gives the error label its text, so the card is measured at its fullest.
    f.auth().setErrorMessage(QStringLiteral("Please enter username and password"));
    QCoreApplication::processEvents();
    // Pixels per design unit; every expected size below is a design size times this factor.
    const double k = f.navigator->width() / DesignMetrics::designWidth;
    QWidget* card = s->findChild<QWidget*>("loginCard");
    QVERIFY(card);
    QCOMPARE(s->userName()->font().family(), Fonts::poppins(500));
    // Font sizes are whole pixels, hence the tolerance of 1. With k = 0.8 the design size 17 gives
    // 13.6, so 13 and 14 both pass.
    QVERIFY(qAbs(s->userName()->font().pixelSize() - 17 * k) <= 1);
    QVERIFY(qAbs(s->password()->font().pixelSize() - 17 * k) <= 1);
    for (const auto& [name, px] : {std::pair{"rememberMeLabel", kLoginStyle.rememberPx},
                                   std::pair{"loginError", kLoginStyle.errorPx}}) {
      auto* label = s->findChild<QLabel*>(name);
      QVERIFY2(qAbs(label->font().pixelSize() - px * k) <= 1, name);
    }
    // Measures the parent of the line edit, which frames the input, not the line edit itself.
    const QRect field(s->userName()->parentWidget()->mapTo(card, QPoint(0, 0)),
                      s->userName()->parentWidget()->size());
    QVERIFY2(qAbs(field.height() - 44 * k) <= 2, qPrintable(QString::number(field.height())));
    // The field spans the card except for 68 design units, so a card that grows has to widen the
    // field with it.
    QVERIFY(qAbs(field.width() - (card->width() - 68 * k)) <= 2);
    // Nothing of the form is squeezed out of the card or onto the next row.
    for (QWidget* w : card->findChildren<QWidget*>()) {
      // Only direct children are checked, because geometry() is relative to the parent and can be
      // compared with the card's rectangle for them alone.
      if (!w->isVisible() || w->parentWidget() != card) continue;
      QVERIFY2(card->rect().contains(w->geometry()), qPrintable(w->objectName()));
      // Lower than its minimum hint means the layout ran out of room and squeezed the widget. A
      // widget without a hint reports -1 and passes.
      QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
    }
  }

  // On the smallest screen (1366 x 768) every text of the card is at least 9 pixels high and
  // reads at 3:1 on the card's art.
  void everyTextOfTheCardReadsOnTheSmallestScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("ink");
    const QColor label = kLoginStyle.label;
    QTest::newRow("notice") << "FOR AMUSEMENT ONLY" << label;
    QTest::newRow("user name") << "Username" << label;
    QTest::newRow("password") << "Password" << label;
    QTest::newRow("remember me") << "Remember Me" << QColor(Qt::white);
    QTest::newRow("error") << "Please enter username and password" << kLoginStyle.error;
    // This row and the next find the same label, which holds text in two colours. Each row
    // measures one of them.
    QTest::newRow("new user") << "New User" << QColor(Qt::white);
    QTest::newRow("sign up") << "New User" << kLoginStyle.signUp;
  }
  void everyTextOfTheCardReadsOnTheSmallestScreen() {
    QFETCH(QString, text);
    QFETCH(QColor, ink);
    loadFonts();
    Fixture f;
    LoginScreen* s = f.login();
    f.navigator->resize(canvasRectIn(QSize(1366, 768)).size());
    f.navigator->show();
    s->handleLogin();  // nothing typed: the error shows
    QCoreApplication::processEvents();
    QLabel* found = nullptr;
    for (QLabel* l : s->findChildren<QLabel*>()) {
      // Matched by its beginning, since a label may go on after the given words.
      if (l->isVisible() && l->text().startsWith(text)) found = l;
    }
    QVERIFY(found);
    // The whole navigator is grabbed, not the label alone, so the text is measured over the art
    // that lies behind it.
    const QImage shot = f.navigator->grab().toImage();
    const QRect box(found->mapTo(f.navigator.get(), QPoint(0, 0)), found->size());
    const int high = inkHeight(shot, box, ink, 60);
    QVERIFY2(high >= 9, qPrintable(QString("%1 px high").arg(high)));
    const LabelContrast c = labelContrast(shot, box, ink, 3, 60);
    // The pixel count comes first: a ratio means little when hardly any pixel of the ink colour
    // was found.
    QVERIFY2(c.inkPixels > 10 && c.ratio >= 3.0, qPrintable(c.describe()));
  }

  void theUserNameShowsInCapitalsThePasswordKeepsItsCase() {
    Fixture f;
    LoginScreen* s = f.login();
    fill(s, "shop1", "Secret7");
    QCOMPARE(s->userName()->text(), QString("SHOP1"));
    QCOMPARE(s->password()->text(), QString("Secret7"));
    // The field shows dots, while text() above still returns the typed characters.
    QCOMPARE(s->password()->echoMode(), QLineEdit::Password);
  }

  void enterAndKeypadEnterSubmit_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad key has its own key code and modifier, so handling Return alone would miss it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }
  void enterAndKeypadEnterSubmit() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    f.server.on("POST", "/api/login").reply(200, R"({"success":false,"message":"Wrong"})");
    LoginScreen* s = f.login();
    // Blanks around both values must be gone from the request: " shop " leaves as "SHOP" and " pw
    // " as "pw".
    fill(s, " shop ", " pw ");
    QTest::keyClick(s->password(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(f.server.requests("/api/login").size(), 1);
    const QJsonObject sent = f.server.requests("/api/login").first().json().toObject();
    QCOMPARE(sent.value("username"), QJsonValue("SHOP"));  // trimmed
    QCOMPARE(sent.value("password"), QJsonValue("pw"));
    // The key path plays no sound (the games' players are only stopped).
    QVERIFY(f.audio.calls().filter(QRegularExpression("^tap\\d+ play")).isEmpty());
  }

  void blanksCountAsEmpty() {
    Fixture f;
    LoginScreen* s = f.login();
    fill(s, "   ", "pw");
    s->handleLogin();
    QCOMPARE(s->errorText(), QString("Please enter username and password"));
    // Typing in fill() has already cleared the first message, so the second check proves that a
    // blank password raises it anew.
    fill(s, "SHOP", "   ");
    s->handleLogin();
    QCOMPARE(s->errorText(), QString("Please enter username and password"));
    // Gives a wrongly sent request time to reach the server before the count.
    QTest::qWait(50);
    QCOMPARE(f.server.requests().size(), 0);
    QCOMPARE(f.stored().remember, false);  // nothing stored
    QTest::keyClicks(s->userName(), "X");  // typing clears the error
    QCOMPARE(s->errorText(), QString());
  }

  void rememberedCredentialsAreRestored_data() {
    QTest::addColumn<int>("stored");  // -1 never, 0 false, 1 true
    QTest::newRow("remembered") << 1;
    // The same name and password are saved, but with the flag off, so both fields must stay empty.
    QTest::newRow("not remembered") << 0;
    QTest::newRow("never stored") << -1;
  }
  void rememberedCredentialsAreRestored() {
    QFETCH(int, stored);
    Fixture f;
    if (stored >= 0) f.remember(stored == 1, "SHOP", "pw9");
    LoginScreen* s = f.login();
    // The stored values come through a callback after the screen has opened, so the tick is waited
    // for before the fields are compared.
    QTRY_COMPARE(s->rememberMe()->isChecked(), stored == 1);
    QCOMPARE(s->userName()->text(), stored == 1 ? QString("SHOP") : QString());
    QCOMPARE(s->password()->text(), stored == 1 ? QString("pw9") : QString());
  }

  void untickingRemoveTheStoredCredentialsEvenWhenTheLoginFails() {
    Fixture f;
    f.remember(true, "SHOP", "pw9");
    f.server.on("POST", "/api/login").reply(200, R"({"success":false,"message":"Wrong"})");
    LoginScreen* s = f.login();
    // The restore has to be over before the label is clicked; otherwise it could tick the box
    // again afterwards.
    QTRY_VERIFY(s->rememberMe()->isChecked());
    // A tap on the label inverts the flag.
    QTest::mouseClick(s->findChild<QLabel*>("rememberMeLabel"), Qt::LeftButton);
    QVERIFY(!s->rememberMe()->isChecked());
    QTest::keyClick(s->password(), Qt::Key_Return);
    QTRY_COMPARE(s->errorText(), QString("Wrong"));
    // The login was refused, so the removal cannot depend on a successful reply.
    const Credentials now = f.stored();
    QCOMPARE(now.remember, false);
    QCOMPARE(now.username, QString());
    QCOMPARE(now.password, QString());
    // The password has an entry of its own in the keychain, which must be gone and not just read
    // back as empty.
    QVERIFY(!f.keychain.entries.contains("password"));
  }

  void aFailedLoginShowsTheErrorAndGivesTheFocusBack() {
    Fixture f;
    // The 100 ms delay keeps the login open long enough to see the busy button.
    f.server.on("POST", "/api/login")
        .reply(200, R"({"success":false,"message":"Wrong"})")
        .delay(100);
    LoginScreen* s = f.login();
    f.navigator->show();
    // A widget has keyboard focus only in an active window, so the focus check below depends on
    // this.
    QVERIFY(QTest::qWaitForWindowActive(f.navigator.get()));
    fill(s, "SHOP", "pw");
    // Starts the focus away from the user name, so that finding it there later shows it was moved.
    s->password()->setFocus();
    QTest::mouseClick(s->loginButton(), Qt::LeftButton);
    QCOMPARE(f.audio.calls("tap").size() > 0, true);  // the button taps
    QVERIFY(s->loginButton()->isBusy());
    QTRY_COMPARE(s->errorText(), QString("Wrong"));
    QVERIFY(!s->loginButton()->isBusy());
    QTRY_VERIFY(s->userName()->hasFocus());
    QCOMPARE(s->userName()->text(), QString("SHOP"));  // the typed credentials stay
  }

  void enterWhileALoginRunsStoresAgainButSendsOnce() {
    Fixture f;
    f.server.on("POST", "/api/login").hold();
    LoginScreen* s = f.login();
    fill(s, "SHOP", "pw");
    // Without the tick nothing would be kept, and the stored password could not show that the
    // second Enter was handled.
    s->rememberMe()->setChecked(true);
    QTest::keyClick(s->password(), Qt::Key_Return);
    QTRY_COMPARE(f.server.requests("/api/login").size(), 1);
    // A different password makes the second store visible: storage must end with "pw2" although
    // only one login was sent.
    s->password()->setText("pw2");
    QTest::keyClick(s->password(), Qt::Key_Return);
    QTRY_COMPARE(f.stored().password, QString("pw2"));
    QTest::qWait(50);
    QCOMPARE(f.server.requests("/api/login").size(), 1);
  }

  // Holding Enter sends key repeats; a refused login must not be sent again by each of them.
  void aHeldEnterSubmitsOnce() {
    Fixture f;
    f.server.on("POST", "/api/login").reply(200, R"({"success":false,"message":"Wrong"})");
    LoginScreen* s = f.login();
    fill(s, "SHOP", "pw");
    // Builds the event by hand, since QTest::keyClick has no way to mark a key press as an
    // automatic repeat.
    auto press = [&](QWidget* target, bool repeat) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
      QCoreApplication::sendEvent(target, &key);
    };
    press(s->password(), false);
    QTRY_COMPARE(f.server.requests("/api/login").size(), 1);
    // Waits until the login has ended. While one runs, further submits are dropped anyway, and the
    // repeats below would prove nothing.
    QTRY_VERIFY(!f.auth().state().loading);
    for (int i = 0; i < 5; ++i) {
      press(s->password(), true);
      // The screen itself gets the repeats too, so a key handler outside the password field is
      // covered.
      press(s, true);
      QTest::qWait(20);
    }
    QCOMPARE(f.server.requests("/api/login").size(), 1);
    press(s->password(), false);  // a new press after the key was let go
    QTRY_COMPARE(f.server.requests("/api/login").size(), 2);
  }

  void closeEndsTheProcessAtOnceWithoutLoggingOut() {
    Fixture f;
    // A logout without a session sends no request, so only with this token does the zero count at
    // the end mean anything.
    f.container.read(userSessionProvider).saveToken("42");
    LoginScreen* s = f.login();
    auto* close = s->findChild<QWidget*>("closeButton");
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(f.launcher.exits, QList<int>{0});
    QTest::mouseClick(close, Qt::LeftButton);  // within 500 ms: the shared guard drops it
    QCOMPARE(f.launcher.exits, QList<int>{0});
    QTest::qWait(50);
    QCOMPARE(f.server.requests("/api/logout").size(), 0);
  }

  void minimiseLeavesFullScreenFirst() {
    Fixture f;
    LoginScreen* s = f.login();
    QTest::mouseClick(s->findChild<QWidget*>("minimiseButton"), Qt::LeftButton);
    QCOMPARE(f.window.calls, QStringList{"fullScreen 0"});
    // Minimising follows only after a delay on the fixture's clock; the check before this line
    // shows it has not happened yet.
    f.clock.advance(100);
    QCOMPARE(f.window.calls, (QStringList{"fullScreen 0", "minimize"}));
  }

  void enteringSilencesTheGamesAndClosesThePresenceSocket() {
    Fixture f;
    auto& presence = f.container.read(onlineOfflineSocketProvider);
    presence.connectSocket(QString("42"));
    QVERIFY(presence.hasSocket());
    // Opening the screen is the only action here, so the stops and the closed socket below come
    // from entering it and not from a logout call.
    LoginScreen* s = f.login();
    QVERIFY(s);
    QCOMPARE(f.teardown, (QStringList{"stopAudio", "stopSpinMusic", "disconnectReruraZodaru"}));
    QVERIFY(!presence.hasSocket());
  }
};

QTEST_MAIN(LoginScreenTest)
#include "tst_login_screen.moc"
