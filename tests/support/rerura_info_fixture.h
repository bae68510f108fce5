/*
 * Sets up the services before the dialog exists: the constructor overrides the providers, pushes a
 * blank route and scripts empty replies, then open() puts the dialog on that route. Tests script
 * the server, act through click() or selectTab(), and read the outcome from the current tab, the
 * toast or the recorders. Replies and timers follow the manual clock, so settle() has to run
 * before results are looked at.
 */
#pragma once

// The info dialog's world: the Rerura Zodaru engine on the scriptable HTTP server, a navigator
// holding one game route for the dialog and its toasts, and recording printers.

#include "recording_audio.h"
#include "recording_spooler.h"
#include "recording_thermal_printer.h"
#include "rerura_zodaru_harness.h"

#include "core/services/audio/audio_backend.h"

#include "core/routing/navigator.h"
#include "core/services/printing/downloads_location.h"
#include "core/services/printing/printer_backends.h"
#include "core/utils/toast_view.h"
#include "core/utils/utils.h"
#include "core/widgets/date_picker.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_dialog.h"
#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

namespace tamvi::test {

// Points the downloads folder at a path the test chooses, here inside the harness's temporary
// directory.
struct FolderDownloads final : DownloadsLocation {
  QString platformDownloads() const override { return path; }
  QString path;
};

struct InfoFixture : ReruraHarness {
  // The results, history, report and unclaimed routes of the REST server.
  static constexpr const char* kResult = "/api/rerura_zodaru/result";
  static constexpr const char* kHistory = "/api/rerura_zodaru/bet_history";
  static constexpr const char* kReport = "/api/rerura_zodaru/user-bets";
  static constexpr const char* kUnclaimed = "/api/rerurazodaru_uncailm_history";

  explicit InfoFixture(bool printing = true) : ReruraHarness(printing) {
    ProviderContainer& c = rest.container;
    downloads.path = data.filePath("Downloads");
    c.overrideWithValue(thermalPrinterServiceProvider, static_cast<ThermalPrinterService&>(usb));
    c.overrideWithValue(spoolerServiceProvider, static_cast<SpoolerService&>(spooler));
    c.overrideWithValue(downloadsLocationProvider, static_cast<DownloadsLocation&>(downloads));
    c.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    // The requested name is ignored: every route is an empty widget, so no real game screen is
    // built behind the dialog.
    navigator = std::make_unique<Navigator>(
        [](const std::optional<QString>&) -> std::optional<RouteBuilder> {
          return RouteBuilder([](QWidget* parent) { return new QWidget(parent); });
        });
    navigator->resize(1600, 900);
    navigator->pushNamed(QStringLiteral("/reruraZodaru"));
    navigator->show();
    // Every request answers empty until a test scripts it.
    server().on("GET", kResult).reply(200, resultReply({}));
    server().on("GET", kHistory).reply(200, tickets({}));
    server().on("POST", kUnclaimed).reply(200, tickets({}));
    server().on("POST", kReport).reply(200, "{}");
  }
  // The navigator goes first, taking its pages while the providers still exist. The container is
  // disposed here and not left to the base destructor, because the recorders below are members of
  // this struct and would be gone by then, while the container's overrides refer to them.
  ~InfoFixture() {
    navigator.reset();
    rest.container.disposeAll();
  }

  // Opens the dialog and lets its first tab send its first request.
  rerura::InfoDialog* open() {
    // No parent is given here; the fixture does not delete the dialog itself and only watches it
    // through the QPointer.
    auto* d = new rerura::InfoDialog(rest.container);
    d->open(navigator->topPage());
    dialog = d;
    settle();
    return d;
  }
  // The first-frame actions, then the replies that are due.
  void settle() {
    QCoreApplication::processEvents();
    clock().advance(0);
  }
  template <typename Tab>
  Tab* tab() {
    // Null when no dialog is open or another tab is showing, so a test can also use it to check
    // which tab is current.
    return dialog ? qobject_cast<Tab*>(dialog->content()) : nullptr;
  }
  rerura::RecordsTab* records() { return tab<rerura::RecordsTab>(); }
  // A click with the guard's 500 ms behind it.
  void click(QWidget* w) {
    // Moves the clock past the guard before every click, so two clicks in a row both count. Timers
    // due within these 600 ms fire before the click.
    clock().advance(600);
    QTest::mouseClick(w, Qt::LeftButton);
  }
  void selectTab(int index) {
    // Needs an open dialog and an index within its tab buttons; settle() afterwards lets the new
    // tab send its first request.
    click(dialog->tabButtons()[index]);
    settle();
  }
  QString toast() {
    // Gives an empty string when there is no current toast or it is not a ToastView.
    auto* view = qobject_cast<ToastView*>(rest.container.read(utilsProvider).currentToast());
    return view ? view->message() : QString();
  }
  DatePicker* picker() { return records() ? records()->picker() : nullptr; }

  static QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
  }
  static QByteArray resultReply(const QJsonArray& rounds) {
    return json({{"success", true}, {"result_rerura_zodaru", rounds}});
  }
  // The count follows `rows` even when `success` is false, so a refused reply can still carry
  // tickets.
  static QByteArray tickets(const QJsonArray& rows, bool success = true) {
    return json(
        {{"success", success}, {"result_count", rows.size()}, {"history_rerurazodaru", rows}});
  }
  static QJsonArray ticketRows(int count, int first = 1) {
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
      // Ids and game numbers run on from `first`: ticketRows(2, 5) gives T5 and T6 with games 5
      // and 6. A second page can thus continue the first without duplicates.
      rows.append(QJsonObject{{"ticket_id", QStringLiteral("T%1").arg(first + i)},
                              {"games_no", first + i},
                              {"total_bet", 10},
                              {"status", 2}});
    }
    return rows;
  }

  // Betting locks, as at 10 seconds left.
  void lockBetting() {
    // Connecting must come first, since the ticks go through the engine's socket. The tick at 100
    // is followed by a full second, the one at 10 is only handled, so the clock stays at that
    // moment.
    connect();
    second(100, 1);
    tick(10, 1);
  }

  RecordingAudioBackend audio;
  // Shares the harness's manual clock, which exists already because the base is built before these
  // members.
  RecordingThermalPrinter usb{rest.clock};
  RecordingSpooler spooler;
  FolderDownloads downloads;
  std::unique_ptr<Navigator> navigator;
  // Becomes null when the dialog is deleted, which makes tab() and records() return null instead
  // of a dangling pointer.
  QPointer<rerura::InfoDialog> dialog;
};

}  // namespace tamvi::test
