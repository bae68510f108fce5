// Every difference between the two card games' info dialog, records screens and claim dialog,
// one row each, observed on both games' configurations.

#include "core/services/printing/pdf_tools.h"
#include "features/card_games/presentation/widgets/card_rule_content.h"
#include "features/card_games/presentation/widgets/info_widget/card_bet_history_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_report_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_result_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_unclaimed_screen.h"
#include "support/card_dialogs_fixture.h"

#include <QLineEdit>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::cards;
using tamvi::test::CardDialogsFixture;
using tamvi::test::CardGameUnderTest;

namespace {

// Names what observe() looks at. The value travels through the test table as an int, so a new
// difference needs an enumerator here, a case in observe() and a row in the data slot.
enum class Seen {
  ruleTitle,
  ruleLineCount,
  ruleMultiplierLine,
  historyViewPicture,
  historyStatus3,
  reportPrintedTitle,
  resultSearchPicture,
  resultCardPictures,
  resultMultiplierJackpot1,
  resultMultiplierJackpot25,
  unclaimedSearchPicture,
  claimRoute,
  recordsRoutes,
};

// Builds a result row with just the fields that the pictures are chosen from; the others keep
// their defaults.
CardResultRow drawn(qint64 winNumber, qint64 jackpot, const QString& card = {}) {
  CardResultRow r;
  r.winNumber = winNumber;
  r.jackpot = jackpot;
  r.winCard = card;
  return r;
}

// Keeps the last two parts of a path, so the folder still shows which picture set was used:
// "assets/quorlo_joker/text_symbol/k.png" becomes "text_symbol/k.png". An empty path stays empty.
QString basename(const QString& path) { return path.section('/', -2); }

// What a game shows or sends for one difference.
QString observe(Seen what, const CardGameUnderTest& game) {
  // A new fixture for each observation, so requests and print jobs counted below come from this
  // one alone.
  CardDialogsFixture f(game);
  switch (what) {
    case Seen::ruleTitle:
      return f.openOn<CardRuleContent>(CardInfoDialog::rule)->lines().value(0);
    case Seen::ruleLineCount:
      return QString::number(f.openOn<CardRuleContent>(CardInfoDialog::rule)->lines().size());
    case Seen::ruleMultiplierLine:
      // Index 4 is the fifth line: the last of five in one game, the last but one of six in the
      // other. value() gives an empty string when the line is missing, which shows up as a failed
      // comparison and not as a crash.
      return f.openOn<CardRuleContent>(CardInfoDialog::rule)->lines().value(4);
    case Seen::historyViewPicture: {
      auto* tab = f.openOn<CardBetHistoryScreen>(CardInfoDialog::gameHistory);
      return QString::fromStdString(std::string(tab->viewButton()->image().path()));
    }
    case Seen::historyStatus3: {
      // The reply has to be in place before the tab opens, since opening it is what asks for the
      // history.
      f.server.on("GET", f.path("/bet_history"))
          .reply(200, CardDialogsFixture::history({QJsonObject{{"status", 3}}}));
      auto* tab = f.openOn<CardBetHistoryScreen>(CardInfoDialog::gameHistory);
      // "?" matches no expected text, so a row that does not arrive within 5 seconds fails the
      // comparison instead of reading from an empty table.
      if (!QTest::qWaitFor([&] { return tab->table()->rows().size() == 1; }, 5000)) return "?";
      return tab->table()->rowTexts(0).value(5);
    }
    case Seen::reportPrintedTitle: {
      // The printer and the reply are set up first, then the tab opens. Print is clicked only
      // after the report's row has loaded, and the title is read from the PDF handed to the
      // spooler.
      f.spooler.installed = {{"POS-58", false}};
      f.server.on("POST", f.path("/user-bets")).reply(200, R"({"data":{"total_bet":5}})");
      auto* tab = f.openOn<CardReportScreen>(CardInfoDialog::report);
      if (!QTest::qWaitFor([&] { return tab->table()->rows().size() == 1; }, 5000)) return "?";
      f.click(tab->printButton());
      if (!QTest::qWaitFor([&] { return f.spooler.jobs.size() == 1; }, 5000)) return "?";
      const QStringList lines = test::PdfOnDisk(f.spooler.jobs[0].pdf).lines();
      // contains() matches a whole line, so the title must stand alone on its line. If neither
      // title is there, the joined lines are returned and the failure message shows what was
      // printed.
      return lines.contains("QUORLO JOKER") ? "QUORLO JOKER"
             : lines.contains("ZODIR IDIZ") ? "ZODIR IDIZ"
                                            : lines.join(" | ");
    }
    case Seen::resultSearchPicture: {
      auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
      return QString::fromStdString(std::string(tab->searchButton()->image().path()));
    }
    case Seen::resultCardPictures: {
      auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
      // rowOf() turns a row into cells without asking the server. Cell 1 holds two pictures, the
      // rank and then the suit: "KD" gives k.png and diamond_icon.png.
      const CardRow row = tab->rowOf(drawn(11, 2, "KD"));
      return basename(row[1].pictures.value(0)) + "+" + basename(row[1].pictures.value(1));
    }
    case Seen::resultMultiplierJackpot1: {
      auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
      // An empty picture list gives an empty string here, which is what the ruror12 column expects
      // for a jackpot of 1.
      return basename(tab->rowOf(drawn(1, 1))[2].pictures.value(0));
    }
    case Seen::resultMultiplierJackpot25: {
      auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
      // 25 is above the top multiplier of both games, so each shows its highest picture: 10x in
      // one, 20x in the other.
      return basename(tab->rowOf(drawn(1, 25))[2].pictures.value(0));
    }
    case Seen::unclaimedSearchPicture: {
      auto* tab = f.openOn<CardUnclaimedScreen>(CardInfoDialog::unclaimed);
      return QString::fromStdString(std::string(tab->searchButton()->image().path()));
    }
    case Seen::claimRoute: {
      CardClaimDialog* d = f.openClaim();
      d->ticketField()->setText("T1");
      d->claim();
      // The path is all that matters, so it is enough that the request has gone out; no reply is
      // prepared.
      if (!QTest::qWaitFor([&] { return f.server.requests().size() > 0; }, 5000)) return "?";
      return f.server.requests().last().path;
    }
    case Seen::recordsRoutes: {
      f.openInfo();
      // Three tabs are clicked but four routes expected: the result route comes from opening the
      // dialog itself.
      for (int tab :
           {CardInfoDialog::gameHistory, CardInfoDialog::report, CardInfoDialog::unclaimed}) {
        f.click(f.info->tabButtons()[tab]);
        f.settle();
      }
      if (!QTest::qWaitFor([&] { return f.server.requests().size() >= 4; }, 5000)) return "?";
      QStringList paths;
      for (const auto& r : f.server.requests()) {
        // Keeps each route once, in the order first requested, and leaves out the profile calls.
        // The order counts, because the joined text is compared as a whole.
        if (!paths.contains(r.path) && r.path.startsWith("/api/") &&
            !r.path.startsWith("/api/profile")) {
          paths << r.path;
        }
      }
      return paths.join(' ');
    }
  }
  // Reached only with a value that has no case above.
  return {};
}

}  // namespace

class CardDialogDifferencesTest : public QObject {
  Q_OBJECT

 private slots:
  void eachGameShowsItsOwn_data() {
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("ruror12");
    QTest::addColumn<QString>("quorloJoker");
    // Takes the ruror12 text first and the quorlo text second. fromUtf8 is needed for the bullet
    // that starts the rule lines.
    auto row = [](const char* name, Seen what, const char* r, const char* q) {
      QTest::newRow(name) << int(what) << QString::fromUtf8(r) << QString::fromUtf8(q);
    };
    row("rules title", Seen::ruleTitle, "QUORLO JOKER Game Rules", "Quorlo Joker / Ruror 12 Rules");
    row("rules lines: no payouts line", Seen::ruleLineCount, "6", "5");
    row("rules multiplier range", Seen::ruleMultiplierLine,
        "\u2022 Result multipliers range from 2X to 10X.",
        "\u2022 Result multipliers range from N to 20X.");
    row("history View picture", Seen::historyViewPicture,
        "assets/ruror_12/lucky_game_history_bg.png", "assets/quorlo_joker/game_history_bg.png");
    row("history status 3", Seen::historyStatus3, "LOSS", "WIN");
    // The expected titles do not follow the column names: the ruror12 column holds QUORLO JOKER
    // and the quorloJoker column ZODIR IDIZ.
    row("report printed title", Seen::reportPrintedTitle, "QUORLO JOKER", "ZODIR IDIZ");
    row("result SEARCH picture", Seen::resultSearchPicture,
        "assets/ruror_12/lucky_game_history_bg.png", "assets/quorlo_joker/game_history_bg.png");
    row("result card pictures", Seen::resultCardPictures,
        "lucky_multipl/k.png+lucky_symbol/diamond_icon.png",
        "text_symbol/k.png+symbol/diamond_icon.png");
    row("result multiplier of jackpot 1", Seen::resultMultiplierJackpot1, "",
        "text_symbol/n_text.png");
    row("result multiplier of jackpot 25", Seen::resultMultiplierJackpot25, "lucky_multipl/10x.png",
        "text_symbol/20x.png");
    row("unclaimed SEARCH picture", Seen::unclaimedSearchPicture,
        "assets/ruror_12/lucky_game_history_bg.png", "assets/quorlo_joker/game_history_bg.png");
    row("claim route", Seen::claimRoute, "/api/ruror12/check-ticket",
        "/api/zodiridiz/check-ticket");
    row("records routes", Seen::recordsRoutes,
        "/api/ruror12/result /api/ruror12/bet_history /api/ruror12/user-bets "
        "/api/ruror12/unclaimd_history",
        "/api/zodiridiz/result /api/zodiridiz/bet_history /api/zodiridiz/user-bets "
        "/api/zodiridiz/unclaimd_history");
  }
  // The games are observed one after the other. QCOMPARE leaves the slot on a mismatch, so when
  // the first game fails the second is not looked at for that row.
  void eachGameShowsItsOwn() {
    QFETCH(int, what);
    QFETCH(QString, ruror12);
    QFETCH(QString, quorloJoker);
    QCOMPARE(observe(Seen(what), test::kRuror12Game), ruror12);
    QCOMPARE(observe(Seen(what), test::kQuorloJokerGame), quorloJoker);
  }
};

// Needs the .moc include after it, because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(CardDialogDifferencesTest)
#include "tst_card_dialog_differences.moc"
