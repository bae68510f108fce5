/*
 * Puts a card game's dialogs on screen with virtual time and scripted HTTP, so a test drives them
 * by clicks and checks the requests and toasts that result. CardGameUnderTest supplies what
 * differs between the games, and the fixture derives its server paths, dialog parts and style from
 * it. A test scripts replies with the static JSON builders, opens a dialog, then settles or
 * clicks. Everything hangs on the inherited container, clock and server, so the replacements are
 * installed before the session and settings are read.
 */
#pragma once

// The card games' info and claim dialogs over one game route of a navigator, with the game's
// records holders on the scriptable HTTP server, a logged-in session and recording printers.

#include "account_fixture.h"
#include "recording_audio.h"
#include "recording_spooler.h"
#include "recording_thermal_printer.h"

#include "core/routing/navigator.h"
#include "core/services/audio/audio_backend.h"
#include "core/services/printing/downloads_location.h"
#include "core/services/printing/printer_backends.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/utils/toast_view.h"
#include "core/utils/utils.h"
#include "features/card_games/presentation/widgets/card_claim_dialog.h"
#include "features/card_games/presentation/widgets/card_info_dialog.h"
#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_dialogs.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tamvi::test {

// One card game as these tests see it: its route, its REST prefix and its dialogs.
struct CardGameUnderTest {
  const char* name;
  const char* route;
  // Joined to a tail by path(); it need not resemble the name, as Quorlo Joker's shows.
  const char* prefix;
  const cards::CardGameDialogs* dialogs;
};
inline const CardGameUnderTest kRuror12Game{"Ruror12", "/ruror12", "/api/ruror12",
                                            &ruror12::kRuror12Dialogs};
inline const CardGameUnderTest kQuorloJokerGame{"QuorloJoker", "/quorloJoker", "/api/zodiridiz",
                                                &quorlo::kQuorloJokerDialogs};
// Index 0 is Ruror12 and any other value Quorlo Joker, so a test can loop over 0 and 1.
inline const CardGameUnderTest& cardGame(int index) {
  return index == 0 ? kRuror12Game : kQuorloJokerGame;
}

struct DownloadsFolder final : DownloadsLocation {
  QString platformDownloads() const override { return path; }
  QString path;
};

struct CardDialogsFixture : AccountFixture {
  // `game` is kept by reference and must outlive the fixture, as the two constants above do.
  // `printing` becomes the auto-claim setting, and an empty `userId` leaves the session without a
  // token.
  explicit CardDialogsFixture(const CardGameUnderTest& game, bool printing = true,
                              const QString& userId = QStringLiteral("101"))
      : game(game) {
    // This only names a folder inside the temporary one; nothing here creates it.
    downloads.path = dataDir.filePath("Downloads");
    container.overrideWithValue(thermalPrinterServiceProvider,
                                static_cast<ThermalPrinterService&>(usb));
    container.overrideWithValue(spoolerServiceProvider, static_cast<SpoolerService&>(spooler));
    container.overrideWithValue(downloadsLocationProvider,
                                static_cast<DownloadsLocation&>(downloads));
    container.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    if (!userId.isEmpty()) container.read(userSessionProvider).saveToken(userId);
    clock.advance(0);  // the settings holder reads its stored value
    container.read(globalSettingsProvider).setAutoClaim(printing);
    // Every route name yields a blank page, so the dialogs have something to open over without the
    // game's real screen being built.
    navigator = std::make_unique<Navigator>(
        [](const std::optional<QString>&) -> std::optional<RouteBuilder> {
          return RouteBuilder([](QWidget* parent) { return new QWidget(parent); });
        });
    navigator->resize(1600, 900);
    navigator->pushNamed(QString::fromLatin1(game.route));
    navigator->show();
    // Every records request answers empty until a test scripts it.
    server.on("GET", path("/result")).reply(200, results({}));
    server.on("GET", path("/bet_history")).reply(200, history({}));
    server.on("POST", path("/user-bets")).reply(200, R"({"data":null})");
    server.on("POST", path("/unclaimd_history")).reply(200, unclaimed({}));
    server.on("POST", path("/check-ticket")).reply(200, R"({"success":false})");
    // Matches the default `userId`; a test that logs in as another id scripts that profile itself.
    server.on("GET", "/api/profile/101").reply(200, R"({"success":true,"data":{"id":101}})");
  }
  // The order matters: the navigator's widgets go while the container they may read still exists.
  // The container is then emptied while the printers, audio and downloads folder it refers to are
  // alive, since members of this struct are destroyed before the base that owns the container.
  ~CardDialogsFixture() {
    navigator.reset();
    container.disposeAll();
  }

  // `tail` starts with a slash: "/result" for Ruror12 gives "/api/ruror12/result".
  QString path(const char* tail) const { return QString::fromLatin1(game.prefix) + tail; }
  const cards::CardInfoStyle& style() const { return game.dialogs->style; }
  cards::CardDialogParts parts() {
    return {container, cards::bindCardRecords(container, game.dialogs->holders), style()};
  }

  // Opens INFO and lets its first tab send its first request.
  cards::CardInfoDialog* openInfo() {
    auto* d = new cards::CardInfoDialog(parts());
    d->open(navigator->topPage());
    info = d;
    settle();
    return d;
  }
  // Unlike openInfo() this does not settle, so the test can look at the dialog before its
  // first-frame actions run.
  cards::CardClaimDialog* openClaim() {
    auto* d = new cards::CardClaimDialog(parts());
    d->open(navigator->topPage());
    claim = d;
    return d;
  }
  // The first-frame actions, then what is due now.
  void settle() {
    // Queued events come first, since they may start timers; advancing by 0 then fires those
    // already due without moving the time.
    QCoreApplication::processEvents();
    clock.advance(0);
  }
  template <typename Tab>
  Tab* tab() {
    // Null when the dialog is gone or the tab shown is of another type.
    return info ? qobject_cast<Tab*>(info->content()) : nullptr;
  }
  // A click with the guard's 500 ms behind it.
  void click(QWidget* w) {
    // Virtual time, so other timers on this clock that fall due within the 600 ms fire as well.
    clock.advance(600);
    QTest::mouseClick(w, Qt::LeftButton);
  }
  template <typename Tab>
  Tab* openOn(int index) {
    openInfo();
    // The result tab is the one INFO opens on, so it needs no click.
    if (index != cards::CardInfoDialog::result) {
      click(info->tabButtons()[index]);
      settle();
    }
    return tab<Tab>();
  }
  QString toast() {
    auto* view = qobject_cast<ToastView*>(container.read(utilsProvider).currentToast());
    // An empty string also stands for no toast at all.
    return view ? view->message() : QString();
  }
  // The picker of the shown records screen, or null.
  DatePicker* picker() {
    auto* screen = tab<cards::CardRecordsScreen>();
    return screen ? screen->picker() : nullptr;
  }
  int requestCount(const char* tail) const { return server.requests(path(tail)).size(); }
  QJsonObject lastBody(const char* tail) const {
    // Needs at least one request on that path, as last() must not be called on an empty list; a
    // body that is no JSON object reads as an empty one.
    return QJsonDocument::fromJson(server.requests(path(tail)).last().body).object();
  }

  static QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
  }
  // `win` is a QJsonValue so that a test can also send text or null as the amount.
  static QByteArray results(const QJsonArray& rows, const QJsonValue& win = 0) {
    return json({{"success", true}, {"result_16", rows}, {"win_amount", win}});
  }
  static QByteArray history(const QJsonArray& rows) {
    return json({{"success", true}, {"result_count", rows.size()}, {"data", rows}});
  }
  static QByteArray unclaimed(const QJsonArray& rows) {
    return json({{"success", true}, {"result_count", rows.size()}, {"data", rows}});
  }
  // The period follows the id: id 5 gives period_no 1005. Without `card` the win_card member is
  // left out, not sent empty.
  static QJsonObject round(int id, int winNumber, int jackpot = 1, const QString& card = {}) {
    QJsonObject r{
        {"id", id},    {"period_no", 1000 + id}, {"win_number", winNumber}, {"jackpot", jackpot},
        {"status", 1}, {"time", "10:00:00 AM"},  {"drawtime", "10:02"}};
    if (!card.isEmpty()) r.insert("win_card", card);
    return r;
  }
  // Numbers run on from `first`: tickets(3, 5) gives T5, T6 and T7 with periods 5 to 7, so
  // successive pages can avoid repeating an id.
  static QJsonArray tickets(int count, int first = 1) {
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
      rows.append(QJsonObject{{"ticket_id", QStringLiteral("T%1").arg(first + i)},
                              {"period_no", first + i},
                              {"total_bet_amount", 10},
                              {"total_win_amount", 100},
                              {"win_number", 3},
                              {"drawtime", "10:05"}});
    }
    return rows;
  }

  const CardGameUnderTest& game;
  RecordingAudioBackend audio;
  // Shares the base's clock, which is constructed before the members here.
  RecordingThermalPrinter usb{clock};
  RecordingSpooler spooler;
  DownloadsFolder downloads;
  // Turns null by itself when the dialog is deleted, which tab() relies on.
  QPointer<cards::CardInfoDialog> info;
  QPointer<cards::CardClaimDialog> claim;
};

}  // namespace tamvi::test
