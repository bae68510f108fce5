/*
 * Checks the session value held by a ProviderContainer through the three ways of reading it:
 * sessionValue() directly, whenLoaded() once, and listen() for changes. No test waits, so each
 * callback has to run inside the call that triggers it.
 */
#include "core/services/session/user_session_notifier.h"
#include "core/state/provider.h"

#include <QtTest>

using namespace tamvi;

class UserSessionNotifierTest : public QObject {
  Q_OBJECT

 private slots:
  void everyStartIsLoggedOut() {
    ProviderContainer container;
    auto& session = container.read(userSessionProvider);
    QCOMPARE(session.sessionValue(), std::nullopt);
    // Starts with a text, so that the nullopt expected below can only come from the callback
    // having run.
    std::optional<QString> waited = QString("unset");
    session.whenLoaded([&](const auto& value) { waited = value; });
    QCOMPARE(waited, std::nullopt);
  }

  void loginAndLogoutPublishAtOnce() {
    ProviderContainer container;
    auto& session = container.read(userSessionProvider);
    QObject owner;
    QList<std::optional<QString>> heard;
    session.listen(&owner, [&](const auto& value) { heard << value; });
    session.saveToken("42");
    std::optional<QString> waited;
    session.whenLoaded([&](const auto& value) { waited = value; });
    QCOMPARE(waited, std::optional<QString>("42"));
    session.logout();
    QCOMPARE(session.sessionValue(), std::nullopt);
    session.whenLoaded([&](const auto& value) { waited = value; });
    QCOMPARE(waited, std::nullopt);  // a value read earlier does not linger
    // Exactly two entries: subscribing itself delivers nothing, and each change is heard once, in
    // order.
    QCOMPARE(heard, (QList<std::optional<QString>>{QString("42"), std::nullopt}));
  }

  void theSessionIsOnePerContainer() {
    ProviderContainer first;
    first.read(userSessionProvider).saveToken("7");
    ProviderContainer second;
    QCOMPARE(second.read(userSessionProvider).sessionValue(), std::nullopt);
  }
};

QTEST_MAIN(UserSessionNotifierTest)
#include "tst_user_session_notifier.moc"
