// Every text the widgets write in a fixed colour on our art reads on it: the art under the
// text's place, drawn alone, keeps a contrast of at least 3:1 with the text's colour.

#include "support/legibility.h"

#include "core/assets/fonts.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/card_games/presentation/card_top_bar.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "generated/assets.gen.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace tamvi;
using namespace tamvi::cards;

namespace {

// The contrast that 90 % of the art's pixels in `region` (fractions of the picture) keep with
// `text`: the picture drawn on `ground` at `size`, as on screen.
double contrastUnder(const AssetGenImage& art, QSize size, const QRectF& region, const QColor& text,
                     const QColor& ground) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(ground);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    art.paint(p, QRectF(QPointF(0, 0), QSizeF(size)), fitted(ImageFit::fill));
  }
  const QRect r(int(region.left() * size.width()), int(region.top() * size.height()),
                std::max(1, int(region.width() * size.width())),
                std::max(1, int(region.height() * size.height())));
  std::vector<double> ratios;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x)
      ratios.push_back(test::contrastRatio(image.pixelColor(x, y), text));
  }
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 10];
}

// The result strip of `style` at the canvas's 1600 x 900, with `items` in its slots.
QImage stripImage(const BottomSectionStyle& style, const QList<StripSlot>& items) {
  const QSizeF size(style.stripW * 1600, style.stripH * 900);
  QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0x10, 0x10, 0x10));
  QPainter p(&image);
  HistoryStripPainter::paint(p, size, style, items, 1.0);
  return image;
}

double luminanceOf(QRgb c) { return test::relativeLuminance(QColor(c)); }

// How a picture drawn on the strip stands out from it: the median luminance of the pixels the
// picture changed against the median of the strip's own pixels there. `where` gets the box of
// the changed pixels.
double pictureOnStrip(const QImage& bare, const QImage& drawn, const QRect& slot, QRect* where) {
  std::vector<double> own, under;
  QRect box;
  for (int y = slot.top(); y <= slot.bottom(); ++y) {
    for (int x = slot.left(); x <= slot.right(); ++x) {
      const QRgb a = bare.pixel(x, y), b = drawn.pixel(x, y);
      const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b));
      if (d < 60) continue;
      own.push_back(luminanceOf(b));
      under.push_back(luminanceOf(a));
      box |= QRect(x, y, 1, 1);
    }
  }
  if (where) *where = box;
  if (own.empty()) return 0;
  std::nth_element(own.begin(), own.begin() + own.size() / 2, own.end());
  std::nth_element(under.begin(), under.begin() + under.size() / 2, under.end());
  const double a = own[own.size() / 2], b = under[under.size() / 2];
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

class CardUiLegibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { loadFonts(); }

  void theArtUnderEachTextLetsItRead_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("region");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    const QColor black = Qt::black, white = Qt::white, felt(0x06, 0x34, 0x16);
    // The board spots of the twelve-card game: "Play" and the stake in the slot at their right.
    for (const char* spot :
         {"all_j", "all_q", "all_k", "all_heart", "all_spade", "all_diamond", "all_club"}) {
      QTest::addRow("twelve-card %s: Play", spot)
          << QString("assets/ruror_12/lucky_symbol/%1.png").arg(spot) << QSize(174, 121)
          << QRectF(0.66, 0.55, 0.22, 0.16) << black << felt;
    }
    QTest::newRow("twelve-card play bar: Play")
        << "assets/ruror_12/ruror_12_cards/red_bar.png" << QSize(178, 82)
        << QRectF(0.35, 0.3, 0.3, 0.4) << black << felt;
    for (int v : {1, 2, 5, 10, 50, 100, 500}) {
      QTest::addRow("twelve-card chip %d: its value", v)
          << QString("assets/ruror_12/luck_bet_chips/%1.png").arg(v) << QSize(104, 104)
          << QRectF(0.33, 0.4, 0.34, 0.2) << black << black;
    }
    for (int v : {5, 10, 50, 100, 500}) {
      QTest::addRow("card-wheel chip %d: its white value", v)
          << QString("assets/quorlo_joker/amount_chip/%1.png").arg(v) << QSize(122, 122)
          << QRectF(0.33, 0.4, 0.34, 0.2) << white << black;
      QTest::addRow("card-wheel stake chip %d: the stake", v)
          << QString("assets/quorlo_joker/amount_chip/bet_chip/%1_chip.png").arg(v) << QSize(68, 68)
          << QRectF(0.33, 0.4, 0.34, 0.2) << black << black;
    }
    for (const char* code : {"JH", "QS", "KD", "KC"}) {
      QTest::addRow("card-wheel card %s: Play on its foot", code)
          << QString("assets/quorlo_joker/card/%1.png").arg(code) << QSize(139, 130)
          << QRectF(0.3, 0.76, 0.4, 0.16) << black << black;
    }
    for (const char* rank : {"all_j", "all_q", "all_k"}) {
      QTest::addRow("card-wheel %s: Play on its ribbon", rank)
          << QString("assets/quorlo_joker/symbol/%1.png").arg(rank) << QSize(125, 125)
          << QRectF(0.32, 0.8, 0.36, 0.12) << black << felt;
    }
    for (const char* suit : {"all_heart", "all_spade", "all_diamond", "all_club"}) {
      QTest::addRow("card-wheel %s: the white Play", suit)
          << QString("assets/quorlo_joker/symbol/%1.webp").arg(suit) << QSize(125, 125)
          << QRectF(0.3, 0.37, 0.4, 0.12) << white << felt;
    }
    QTest::newRow("twelve-card status box")
        << "assets/ruror_12/blance_play_bg.png" << QSize(288, 40) << QRectF(0.1, 0.25, 0.8, 0.5)
        << black << black;
    QTest::newRow("card-wheel status box")
        << "assets/quorlo_joker/play_win_bg.webp" << QSize(315, 54) << QRectF(0.1, 0.25, 0.8, 0.5)
        << white << black;
    QTest::newRow("twelve-card button") << "assets/ruror_12/lucky_btn_bg.webp" << QSize(176, 36)
                                        << QRectF(0.25, 0.3, 0.5, 0.4) << black << black;
    QTest::newRow("card-wheel button") << "assets/quorlo_joker/btn/btn_bg.webp" << QSize(184, 50)
                                       << QRectF(0.2, 0.3, 0.6, 0.4) << black << black;
    QTest::newRow("card-wheel timer") << "assets/quorlo_joker/timer_bg.webp" << QSize(207, 207)
                                      << QRectF(0.2, 0.3, 0.6, 0.4) << white << black;
    QTest::newRow("win box: the amount")
        << "assets/quorlo_joker/you_have_win_bg.webp" << QSize(720, 400)
        << QRectF(0.3, 0.55, 0.4, 0.15) << white << black;
  }
  void theArtUnderEachTextLetsItRead() {
    QFETCH(QString, art);
    QFETCH(QSize, size);
    QFETCH(QRectF, region);
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    const AssetGenImage* image = assets::findImage(art);
    QVERIFY2(image != nullptr, qPrintable(art));
    const double ratio = contrastUnder(*image, size, region, text, ground);
    QVERIFY2(ratio >= 3.0, qPrintable(QString("%1: %2:1").arg(art).arg(ratio, 0, 'f', 2)));
  }

  // The past rounds on the result strips: a black suit reads on what lies right round it, its
  // picture and the multiplier stand out from the strip, at the sizes the strip draws them.
  void pastRoundsReadOnTheResultStrip_data() {
    QTest::addColumn<bool>("twelveCard");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("slot");
    for (bool twelve : {true, false}) {
      for (int suit : {1, 3}) {  // spades, clubs
        for (int slot : {0, 4}) {
          QTest::addRow("%s %s, slot %d", twelve ? "twelve-card" : "card-wheel",
                        suit == 1 ? "spades" : "clubs", slot)
              << twelve << suit << slot;
        }
      }
    }
  }
  void pastRoundsReadOnTheResultStrip() {
    QFETCH(bool, twelveCard);
    QFETCH(int, suit);
    QFETCH(int, slot);
    const BottomSectionStyle& style =
        twelveCard ? ruror12::cardStyles().bottomSection : quorlo::cardStyles().bottomSection;
    const QRect box =
        HistoryStripPainter::slotRects(style, QSizeF(style.stripW * 1600, style.stripH * 900))[slot]
            .toAlignedRect();
    auto only = [&](bool withSuit, bool withMultiplier) {
      QList<StripSlot> items;
      for (int i = 0; i < 10; ++i) {
        StripSlot s;
        s.isLatest = i == 0;
        s.hasData = true;
        // The others laid out as with a whole result, but only the one picture drawn.
        s.suitImage = withSuit ? style.suitList[suit] : QString();
        s.multiplierImage = withMultiplier ? style.multiplierList[3] : QString();
        items << s;
      }
      return stripImage(style, items);
    };
    const QImage bare = stripImage(style, {});
    QRect suitBox, multiplierBox;
    const double suitOnStrip = pictureOnStrip(bare, only(true, false), box, &suitBox);
    QVERIFY2(
        suitOnStrip >= 3.0,
        qPrintable(QString("the suit's picture on the strip: %1:1").arg(suitOnStrip, 0, 'f', 2)));
    const test::LabelContrast mark =
        test::labelContrast(only(true, false), suitBox, Qt::black, 3, 100);
    QVERIFY2(mark.ratio >= 3.0, qPrintable("the black suit: " + mark.describe()));
    const double multiplier = pictureOnStrip(bare, only(false, true), box, &multiplierBox);
    QVERIFY2(multiplier >= 3.0, qPrintable(QString("the multiplier on the strip: %1:1 (%2 px high)")
                                               .arg(multiplier, 0, 'f', 2)
                                               .arg(multiplierBox.height())));
  }

  // The dark green game id on its plate.
  void theGameIdReadsOnItsPlate() {
    const GameIdStyle& s = ruror12::cardStyles().gameId;
    QVERIFY(s.plate.has_value());
    QVERIFY(test::contrastRatio(s.color, *s.plate) >= 3.0);
  }
};

QTEST_MAIN(CardUiLegibilityTest)
#include "tst_card_ui_legibility.moc"
