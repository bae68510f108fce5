/*
 * Draws the band at the bottom of a card game's screen: balance boxes, history strip, message,
 * countdown dial, chips and buttons. The BottomTexts functions turn the round, the results and the
 * profile into plain values, and the painters draw from those values alone, so neither holds any
 * state. The four widget classes defined here join the two: a listener calls refresh(), which
 * recomputes the value, stops if it equals the one held, and otherwise drops the cached picture
 * and asks for a repaint. The band places its parts in layoutParts(), where the strip and the
 * timer must be placed before a message that is positioned from them, and it then masks itself to
 * what the parts cover.
 */
#include "features/card_games/presentation/card_bottom_section.h"

#include "core/assets/fonts.h"
#include "core/widgets/outlined_text.h"
#include "features/card_games/domain/card_table.h"
#include "features/card_games/presentation/card_paint.h"
#include "features/card_games/presentation/card_text.h"
#include "features/profile/profile_notifier.h"
#include "generated/assets.gen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tamvi::cards {

// --- texts --------------------------------------------------------------------------------

QString BottomTexts::balanceText(const CardRound& round, const ProfileState& profile) {
  // The bet not yet settled is taken off before the balance is shown, so the figure falls as chips
  // are laid. With a balance of 1000 and 250 pending it is 750; with 1200 pending it would be
  // negative and shows as "0".
  const double b = profile.balance;
  const double left = b - round.pendingBet();
  if (left < 0) return QStringLiteral("0");
  // A wallet that came with decimals keeps them (1000.00 shows as 1000.0).
  bool real = false;
  // Whether decimals are shown depends on the wallet's text as it arrived, because the double in
  // `balance` can no longer tell 1000 from 1000.00. A wallet that is absent or does not parse
  // leaves `real` false.
  if (profile.profileData && profile.profileData->data) {
    if (auto n = parseCardNumber(profile.profileData->data->wallet)) real = n->real;
  }
  // A fraction in the remainder also forces decimals: 1000.5 less 250 leaves 750.5, whatever form
  // the wallet came in.
  return plainNumberText({left, real || std::floor(left) != left});
}

// The result runs parallel to style.boxes: StatusBoxes::draw() pairs value i with label i. Each
// case therefore has to append exactly one text, or the later values would slide under the wrong
// labels.
QStringList BottomTexts::statusValues(const BottomSectionStyle& style, const CardRound& round,
                                      const CardResults& results, const ProfileState& profile) {
  QStringList out;
  for (const auto& box : style.boxes) {
    switch (box.value) {
      case BottomSectionStyle::Value::balance:
        out << balanceText(round, profile);
        break;
      case BottomSectionStyle::Value::play:
        out << QString::number(round.totalBet);
        break;
      case BottomSectionStyle::Value::win:
        // The win is held back as "0" until the round reaches its result time, even if the results
        // already carry an amount, so the box does not give the outcome away early.
        out << (round.resultShowTime ? asReceivedText(results.winAmount) : QStringLiteral("0"));
        break;
    }
  }
  return out;
}

// The text follows timerStatus: 1 is the betting phase, 2 the phase after it, and any other status
// gives an empty message.
QString BottomTexts::messageText(const BottomSectionStyle& style, const CardRound& round,
                                 const CardResults& results) {
  if (round.timerStatus == 1) {
    // The closing notice comes in the last ten counts of the betting phase: at 11 the invitation
    // still shows, at 10 it has changed.
    return round.timerBetTime > 10 ? style.placeText : QStringLiteral("NO MORE BET");
  }
  if (round.timerStatus == 2) {
    if (!round.resultShowTime) return QStringLiteral("NO MORE BET");
    // An amount that does not parse falls back to a default CardNumber instead of stopping the
    // message.
    const CardNumber win = parseCardNumber(results.winAmount).value_or(CardNumber{});
    if (win.value > 0) return QStringLiteral("YOU WON ₹") + plainNumberText(win);
    return QStringLiteral("BETTER LUCK NEXT TIME");
  }
  return {};
}

QString BottomTexts::timerDigits(const CardRound& round) {
  if (round.timerStatus == 2) return QStringLiteral("00");
  // Two is the least width, not the greatest: 7 gives "07" and 115 gives "115". The dial shrinks
  // its font for the longer text.
  return QStringLiteral("%1").arg(round.timerBetTime, 2, 10, QLatin1Char('0'));
}

// A full ring stands for 120, so a betting time of 30 gives 0.25 and 150 is held at 1. No value
// differs from 0: without a value TimerPainter leaves out the ring and its track, while 0 still
// shows the faint track.
std::optional<double> BottomTexts::ringFraction(const CardRound& round) {
  if (round.timerStatus == 2) return std::nullopt;
  return std::clamp(round.timerBetTime / 120.0, 0.0, 1.0);
}

QString BottomTexts::cardOf(const CardResultRow& row) {
  return CardTable::drawnCard(row.winNumber, row.winCard);
}

// Ten slots are returned however short the history is, with the latest draw at index 0.
// HistoryStripPainter::slotRects() also makes ten places with the wide one first, so an index
// means the same draw in both lists.
QList<StripSlot> BottomTexts::stripSlots(const BottomSectionStyle& style,
                                         const CardResults& results) {
  QList<StripSlot> out;
  for (int i = 0; i < 10; ++i) {
    StripSlot slot;
    slot.isLatest = i == 0;
    if (i < results.historyList.size()) {
      const CardResultRow& row = results.historyList[i];
      const QString card = cardOf(row);
      // A draw without a card shows as an empty slot, never as a card.
      slot.hasData = !card.isEmpty();
      if (!slot.hasData) {
        out << slot;
        continue;
      }
      // QList::value() gives an empty path for an index outside the list. imageOf() turns that
      // into a null image and drawImage() skips it, so a card without a matching picture leaves a
      // gap in its slot.
      slot.rankImage = style.rankList.value(CardTable::rankIndexOf(card));
      slot.suitImage = style.suitList.value(CardTable::suitIndexOf(card));
      // The offset is the jackpot value that belongs to the first picture. With an offset of 2 and
      // four pictures, a jackpot of 3 picks index 1 and a jackpot of 9 gives 7, held at the last
      // index, 3. A jackpot of 1 gives -1, which shows the first picture under clampLow and none
      // otherwise. The clamp is done in 64 bits, before the narrowing to int.
      const qint64 index = row.jackpot - style.multiplierOffset;
      const int last = int(style.multiplierList.size()) - 1;
      if (index >= 0 || style.clampLow) {
        slot.multiplierImage = style.multiplierList.value(int(std::clamp<qint64>(index, 0, last)));
      }
      if (style.stripLook == BottomSectionStyle::StripLook::pictureWithTimes) {
        slot.timeText = stripTimeText(row.time);
      }
    }
    out << slot;
  }
  return out;
}

// --- painters -----------------------------------------------------------------------------

namespace {

// Null means "nothing to draw" for the helpers below, which accept it, so the slot painters need
// no checks of their own.
const AssetGenImage* imageOf(const QString& path) {
  return path.isEmpty() ? nullptr : assets::findImage(path);
}
QSizeF ownSize(const AssetGenImage* image) { return image ? image->size() : QSizeF(); }
QSizeF fittedSize(const AssetGenImage* image, QSizeF box) {
  return containRect(ownSize(image), QRectF(QPointF(0, 0), box)).size();
}
// The width follows from the picture's proportions: a picture of 40 by 80 at height 20 becomes 10
// by 20. A missing picture keeps the height but has no width, so its neighbour is laid out as if
// it stood alone.
QSizeF atHeight(const AssetGenImage* image, double h) {
  const QSizeF s = ownSize(image);
  return s.isEmpty() ? QSizeF(0, h) : QSizeF(h * s.width() / s.height(), h);
}
void drawImage(QPainter& p, const AssetGenImage* image, const QRectF& box) {
  if (image && !box.isEmpty()) image->paint(p, box, fitted(ImageFit::contain));
}

// Paints `widget` from `cache`, drawing the picture with `draw` first when it is not cached.
void paintCached(QWidget& widget, LayerCache& cache, const std::function<void(QPainter&)>& draw) {
  // A cached picture is reused as it is, so whatever changes the input of `draw` has to invalidate
  // the cache first; update() alone would show the old picture again.
  QPainter painter(&widget);
  cache.paint(painter, widget, [&draw](QPainter& p, const QRect&) { draw(p); });
}

}  // namespace

double HistoryFramePainter::dividerX(double w, int k) {
  const double pad = w > 300 ? 6 : 3;
  const double c = w >= 500 ? 2.1 : 1.8;
  const double u = (w - 2 * pad) / (9 + c);
  return pad + c * u + k * u;
}

void HistoryFramePainter::paint(QPainter& p, const QSizeF& size) {
  const double w = size.width(), h = size.height();
  if (w <= 0 || h <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0, 0, w, h), 8, 8);
  p.setClipPath(shape);
  // The gold line lies just below the two thirds at which paintFramedSlot() parts the card from
  // the multiplier. The two fractions belong together: moving only one would push a picture across
  // the line.
  const double split = 0.68 * h;
  QLinearGradient upper(0, 0, 0, split);
  upper.setColorAt(0, QColor(0x7A, 0x00, 0x80));
  upper.setColorAt(1, QColor(0x4B, 0x00, 0x4B));
  p.fillRect(QRectF(0, 0, w, split), upper);
  QLinearGradient lower(0, split, 0, h);
  lower.setColorAt(0, QColor(0x4E, 0x2A, 0x04));
  lower.setColorAt(1, QColor(0x2B, 0x15, 0x00));
  p.fillRect(QRectF(0, split, w, h - split), lower);
  p.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 1.2));
  p.drawLine(QPointF(0, split), QPointF(w, split));
  for (int k = 0; k < 9; ++k) {
    const double x = dividerX(w, k);
    p.drawLine(QPointF(x, 0), QPointF(x, h));
  }
  // The clip was there to round the corners of the fills. It is off for the outline, so the edge
  // is stroked smoothly, and the restore() at the end brings back the caller's own clip.
  p.setClipping(false);
  QLinearGradient edge(0, 0, w, h);
  edge.setColorAt(0, QColor(0xFF, 0xE5, 0x7F));
  edge.setColorAt(0.5, QColor(0xFF, 0xC1, 0x07));
  edge.setColorAt(1, QColor(0xB7, 0x81, 0x03));
  // The outline lies inside the strip, not half beyond its edge.
  QPainterPath outline;
  // The inset is half the pen's width of 2.5, as a pen paints equally to both sides of its path.
  outline.addRoundedRect(QRectF(0, 0, w, h).adjusted(1.25, 1.25, -1.25, -1.25), 8, 8);
  p.setPen(QPen(QBrush(edge), 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  p.restore();
}

// The width left between the two insets is shared out by weight. At a width of 200, an inset of
// 0.05 leaves 180; with shares of 3 for the first and 1 for the others the total is 12, so the
// first slot takes 45 from x = 10 and the others 15 each, ending at 190.
QList<QRectF> HistoryStripPainter::slotRects(const BottomSectionStyle& style, const QSizeF& size) {
  QList<QRectF> out;
  const double inset = style.stripInset * size.width();
  const double inner = std::max(0.0, size.width() - 2 * inset);
  const double total = style.firstShare + 9 * style.otherShare;
  double x = inset;
  for (int i = 0; i < 10; ++i) {
    const double w = inner * ratio(i == 0 ? style.firstShare : style.otherShare, total);
    out << QRectF(x, 0, w, size.height());
    x += w;
  }
  return out;
}

namespace {

// A slot of the painted frame: the card in its upper two thirds (rank beside the suit for the
// latest, above it for the others), the multiplier below.
void paintFramedSlot(QPainter& p, const QRectF& slot, const StripSlot& s, const AssetGenImage* rank,
                     const AssetGenImage* suit, const AssetGenImage* mult, double px) {
  const QRectF cardPart(slot.left(), slot.top(), slot.width(), slot.height() * 2 / 3);
  const QRectF multPart(slot.left(), cardPart.bottom(), slot.width(), slot.height() / 3);
  const double w = cardPart.width(), h = cardPart.height();
  // Laid out at its own size, then scaled down as a whole to fit and centred.
  QSizeF r, su;
  QSizeF content;
  double gap;
  if (s.isLatest) {
    r = atHeight(rank, 0.8 * h);
    su = atHeight(suit, 0.62 * h);
    gap = 0.01 * w;
    content = QSizeF(r.width() + gap + su.width(), std::max(r.height(), su.height()));
  } else {
    r = atHeight(rank, 0.46 * h);
    su = atHeight(suit, 0.34 * h);
    gap = 0.02 * h;
    content = QSizeF(std::max(r.width(), su.width()), r.height() + gap + su.height());
  }
  // The factor is capped at 1, so the card shrinks but never grows. Both arrangements are at most
  // 0.82 of the card part's height, which leaves the width as the limit that matters: content 45
  // wide in a slot of 30 is scaled by 2/3, rank, gap and suit together.
  const double k = std::min({1.0, ratio(w, content.width()), ratio(h, content.height())});
  p.save();
  p.translate(cardPart.center());
  p.scale(k, k);
  // The painter's origin is now the middle of the card part, so the content starts half its size
  // to the left and above. The boxes below are in unscaled units.
  const QPointF o(-content.width() / 2, -content.height() / 2);
  if (s.isLatest) {
    drawImage(p, rank, QRectF(o + QPointF(0, (content.height() - r.height()) / 2), r));
    drawImage(p, suit,
              QRectF(o + QPointF(r.width() + gap, (content.height() - su.height()) / 2), su));
  } else {
    drawImage(p, rank, QRectF(o + QPointF((content.width() - r.width()) / 2, 0), r));
    drawImage(p, suit,
              QRectF(o + QPointF((content.width() - su.width()) / 2, r.height() + gap), su));
  }
  p.restore();
  const QRectF m = multPart.adjusted(2 * px, 2 * px, -2 * px, -2 * px);
  const QSizeF own = ownSize(mult);
  QRectF target = containRect(own, m);
  // The multiplier picture is shown at most at its own size. A picture of 20 by 10 in room for 40
  // by 20 stays 20 by 10, centred, which avoids blurring it by enlargement.
  if (!own.isEmpty() && target.width() > own.width()) {
    target = QRectF(m.center() - QPointF(own.width() / 2, own.height() / 2), own);
  }
  drawImage(p, mult, target);
}

// A slot of the strip image: a column of rank, suit, multiplier and time, centred with a
// multiplier, else evenly spaced.
void paintColumnSlot(QPainter& p, const QRectF& slot, const StripSlot& s,
                     const BottomSectionStyle& style, const AssetGenImage* rank,
                     const AssetGenImage* suit, const AssetGenImage* mult, double px) {
  const double w = slot.width(), h = slot.height();
  const QRectF col = slot.adjusted(1 * px, 2 * px, -1 * px, -2 * px);
  // The rows of the column, top to bottom.
  struct Row {
    QSizeF size;
    std::function<void(const QRectF&)> draw;
  };
  // Rows are collected first and drawn later, because the starting height and the spacing depend
  // on the height of them all. The draw functions hold the painter by reference and the rest by
  // value, and they run before this function returns.
  std::vector<Row> rows;
  double fixedGap = 0;
  const bool withMult = mult != nullptr;
  if (s.isLatest) {
    const QSizeF r = atHeight(rank, 0.38 * h), su = atHeight(suit, 0.32 * h);
    const double gap = 0.03 * w;
    const QSizeF own(r.width() + gap + su.width(), std::max(r.height(), su.height()));
    // The latest card's rank and suit form one row, shrunk as a unit to the column and never
    // enlarged. The row reports the shrunken size, while its draw function scales the painter and
    // works in the unscaled one.
    const double k =
        std::min({1.0, ratio(col.width(), own.width()), ratio(col.height(), own.height())});
    rows.push_back({own * k, [=, &p](const QRectF& box) {
                      p.save();
                      p.translate(box.topLeft());
                      p.scale(k, k);
                      drawImage(p, rank, QRectF(QPointF(0, (own.height() - r.height()) / 2), r));
                      drawImage(
                          p, suit,
                          QRectF(QPointF(r.width() + gap, (own.height() - su.height()) / 2), su));
                      p.restore();
                    }});
  } else {
    const QSizeF r = fittedSize(rank, QSizeF(w, 0.28 * h)),
                 su = fittedSize(suit, QSizeF(w, 0.24 * h));
    rows.push_back({r, [=, &p](const QRectF& box) { drawImage(p, rank, box); }});
    fixedGap = withMult ? 1 * px : 0.01 * h;
    // The gap is a row without width. Its height counts towards the total, but the zero width
    // keeps it out of `visible` and stops it from adding a further space of its own.
    rows.push_back({QSizeF(0, fixedGap), [](const QRectF&) {}});
    rows.push_back({su, [=, &p](const QRectF& box) { drawImage(p, suit, box); }});
  }
  if (withMult) {
    const QSizeF m = fittedSize(mult, QSizeF(w, 0.12 * h));
    rows.push_back({m, [=, &p](const QRectF& box) { drawImage(p, mult, box); }});
  }
  if (!s.timeText.isEmpty()) {
    const QFont base = poppins((s.isLatest ? 0.11 : 0.09) * h, 700);
    // The text is limited by the column's width; the full slot height is passed so that height
    // hardly restricts it. The row is then measured with the fitted font, not with the base one.
    const QFont f = fitFont(base, s.timeText, QSizeF(col.width(), h));
    const QSizeF t(QFontMetricsF(f).horizontalAdvance(s.timeText), QFontMetricsF(f).height());
    const QColor colour = style.timeColor;
    const QString text = s.timeText;
    rows.push_back({t, [=, &p](const QRectF& box) {
                      drawText(p, box.adjusted(-2, 0, 2, 0), text, f, colour);
                    }});
  }
  double total = 0;
  for (const Row& r : rows) total += r.size.height();
  const double free = std::max(0.0, col.height() - total);
  // Centred with a multiplier; otherwise even space around the rows.
  const int visible =
      int(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.size.width() > 0; }));
  // With a multiplier the rows stay together and the spare height is halved above and below.
  // Without one it is split into one more part than there are visible rows: 20 spare over rank,
  // suit and time gives 5 above the first, 5 after each of the first two and 5 under the last.
  const double space = withMult ? 0 : free / (visible + 1);
  double y = col.top() + (withMult ? free / 2 : space);
  for (const Row& r : rows) {
    const QRectF box(col.center().x() - r.size.width() / 2, y, r.size.width(), r.size.height());
    r.draw(box);
    y += r.size.height();
    if (!withMult && r.size.width() > 0) y += space;
  }
}

}  // namespace

void HistoryStripPainter::paint(QPainter& p, const QSizeF& size, const BottomSectionStyle& style,
                                const QList<StripSlot>& items, double px) {
  if (size.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  const bool painted = style.stripLook == BottomSectionStyle::StripLook::paintedFrame;
  if (painted) {
    HistoryFramePainter::paint(p, size);
  } else {
    style.stripBackground.paint(p, QRectF(QPointF(0, 0), size), fitted(ImageFit::fill));
  }
  const QList<QRectF> rects = slotRects(style, size);
  // Slots without data are skipped, so they show the bare frame or background. The double bound
  // lets a list shorter than ten be passed.
  for (int i = 0; i < rects.size() && i < items.size(); ++i) {
    const StripSlot& s = items[i];
    if (!s.hasData) continue;
    const AssetGenImage* rank = imageOf(s.rankImage);
    const AssetGenImage* suit = imageOf(s.suitImage);
    const AssetGenImage* mult = imageOf(s.multiplierImage);
    if (painted) {
      paintFramedSlot(p, rects[i], s, rank, suit, mult, px);
    } else {
      paintColumnSlot(p, rects[i], s, style, rank, suit, mult, px);
    }
  }
  p.restore();
}

void TimerPainter::paint(QPainter& p, const QRectF& box, const BottomSectionStyle& style, double H,
                         const QString& digits, std::optional<double> fraction) {
  if (box.isEmpty() || H <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The dial's size comes from the canvas height, not from `box`, which only sets its centre.
  // layoutParts() uses the same product for the widget, so there the dial fills it.
  const double side = style.timerSize * H;
  const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  const double px = H / DesignMetrics::designHeight;
  if (style.timerRing) {
    QPainterPath circle;
    circle.addEllipse(square);
    // The inner save and restore confine the circular clip to the background picture; the ring and
    // the digits are drawn without it.
    p.save();
    p.setClipPath(circle);
    style.timerBackground.paint(p, square, fitted(ImageFit::cover));
    p.restore();
    if (fraction) {
      const double ring = style.ringSize * H;
      const double thick = style.ringThickPx * px;
      // ringSize is the outer diameter, and a pen straddles its path, so the path is drawn in by
      // half the thickness. An outer diameter of 100 and a thickness of 8 give a path 92 across,
      // whose stroke covers 84 to 100.
      const QRectF arc(square.center().x() - ring / 2 + thick / 2,
                       square.center().y() - ring / 2 + thick / 2, ring - thick, ring - thick);
      // Colours by position on the ring, not by the time left.
      auto tint = [&](double alpha) {
        QLinearGradient g(0, square.top(), 0, square.bottom());
        g.setColorAt(0, QColor::fromRgbF(0, 1, 0.4, alpha));
        g.setColorAt(0.5, QColor::fromRgbF(1, 0.757, 0.027, alpha));
        g.setColorAt(1, QColor::fromRgbF(0.957, 0.263, 0.212, alpha));
        return QBrush(g);
      };
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(tint(0.24), thick, Qt::SolidLine, Qt::FlatCap));
      p.drawEllipse(arc);
      if (*fraction > 0) {
        p.setPen(QPen(tint(1.0), thick, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, from three o'clock and counterclockwise.
        // Starting at 90 * 16 puts the beginning at the top, and the negative span runs clockwise:
        // a fraction of 0.25 spans -1440, from twelve to three o'clock.
        p.drawArc(arc, 90 * 16, -int(std::round(*fraction * 360 * 16)));
      }
    }
  } else {
    style.timerBackground.paint(p, square, fitted(ImageFit::contain));
  }
  // The letter spacing is set before fitFont() is called, so the font being fitted already carries
  // it.
  QFont f = Fonts::make(Fonts::digital7(), style.digitsSize * H);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 2 * px);
  // A betting time of three digits shrinks to stay inside the dial.
  f = fitFont(f, digits, QSizeF(style.digitsFit * side, side));
  // Over the bright arc the white digits keep a dark edge.
  std::optional<TextShadow> edge;
  if (style.timerRing) edge = TextShadow{QColor(0, 0, 0, 230), QPointF(0, 0), 5 * px};
  drawText(p, square, digits, f, Qt::white, Qt::AlignCenter, edge);
  p.restore();
}

// --- parts --------------------------------------------------------------------------------

class CardBottomSection::StatusBoxes final : public QWidget {
 public:
  // Three sources are heard because the texts mix them: the balance needs both profile and round,
  // the win both results and round. The refresh() at the end fills the values for the first paint.
  StatusBoxes(ProviderContainer& container, CardGameLink& link, const BottomSectionStyle& style,
              QWidget* parent)
      : QWidget(parent), link_(link), style_(style), profile_(container.read(profileProvider)) {
    setObjectName(QStringLiteral("statusBoxes"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    link.listenRound(this, [this](const CardRound&) { refresh(); });
    link.listenResults(this, [this](const CardResults&) { refresh(); });
    profile_.listen(this, [this](const ProfileState&) { refresh(); });
    refresh();
  }
  QSize sizeHintFor(double H) const {
    const int n = int(style_.boxes.size());
    // There is one gap fewer than there are boxes: three boxes of 50 with gaps of 10 take 170. The
    // extra pixel in the result keeps rounding from cutting off the last edge. Any change here has
    // to be matched in draw(), which steps through the same heights.
    double h = n * style_.boxH * H + (n - 1) * style_.boxGap * H;
    if (!style_.notice.isEmpty()) {
      h += style_.noticeGapPx * H / DesignMetrics::designHeight +
           QFontMetricsF(poppins(style_.noticeSize * H, 700)).height();
    }
    return QSizeF(style_.boxW * H, h).toSize() + QSize(1, 1);
  }
  const QStringList& values() const { return values_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    paintCached(*this, cache_, [this](QPainter& p) { draw(p); });
  }
  void resizeEvent(QResizeEvent*) override { cache_.invalidate(); }

 private:
  void draw(QPainter& p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double H = canvasMetrics(this).H;
    const double bw = style_.boxW * H, bh = style_.boxH * H, inset = style_.boxInset * H;
    double y = 0;
    for (int i = 0; i < style_.boxes.size(); ++i) {
      const QRectF box(0, y, bw, bh);
      style_.boxBackground.paint(p, box, fitted(ImageFit::fill));
      const QRectF inner = box.adjusted(inset, 0, -inset, 0);
      const QFont label = poppins(style_.labelSize * H, 900);
      drawText(p, inner, style_.boxes[i].label, label, style_.boxText,
               Qt::AlignLeft | Qt::AlignVCenter);
      const double lw = QFontMetricsF(label).horizontalAdvance(style_.boxes[i].label);
      // The value gets what the label leaves, starting 4 units after it, and its font shrinks to
      // that room, so a long balance does not run into its label.
      const QRectF valueBox = inner.adjusted(lw + 4, 0, 0, 0);
      const QString value = values_.value(i);
      drawText(p, valueBox, value,
               fitFont(poppins(style_.valueSize * H, 700), value, valueBox.size()), style_.boxText,
               Qt::AlignRight | Qt::AlignVCenter);
      y += bh + style_.boxGap * H;
    }
    if (!style_.notice.isEmpty()) {
      // The loop has added a gap after the last box too. It is taken back here so that the notice
      // stands where sizeHintFor() reserved its height.
      y += style_.noticeGapPx * H / DesignMetrics::designHeight - style_.boxGap * H;
      const QFont f = poppins(style_.noticeSize * H, 700);
      drawText(p, QRectF(0, y, width(), QFontMetricsF(f).height()), style_.notice, f, Qt::white,
               Qt::AlignLeft | Qt::AlignTop);
    }
  }

 private:
  void refresh() {
    QStringList next =
        BottomTexts::statusValues(style_, link_.round(), link_.results(), profile_.state());
    // The round may report changes that leave these texts alone; comparing first keeps the cached
    // picture for them.
    if (next == values_) return;
    values_ = std::move(next);
    cache_.invalidate();
    update();
  }
  CardGameLink& link_;
  const BottomSectionStyle& style_;
  ProfileNotifier& profile_;
  QStringList values_;
  LayerCache cache_;
};

// Shows one line, either in a box of fixed size or as free outlined text whose widget is as large
// as the text. In the free form a new text means a new geometry, which only the band can set,
// hence the callback.
class CardBottomSection::Message final : public QWidget {
 public:
  Message(CardGameLink& link, const BottomSectionStyle& style, QWidget* parent)
      : QWidget(parent), link_(link), style_(style) {
    setObjectName(QStringLiteral("message"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    link.listenRound(this, [this](const CardRound&) { refresh(); });
    link.listenResults(this, [this](const CardResults&) { refresh(); });
    refresh();
  }
  const QString& text() const { return text_; }
  QFont font(double H) const { return poppins(style_.messageSize * H, style_.messageWeight); }
  QSize sizeHintFor(double H) const {
    if (style_.messageBoxed) return QSizeF(style_.messageW * H, style_.messageH * H).toSize();
    if (text_.isEmpty()) return QSize(0, 0);
    const QFontMetricsF fm(font(H));
    return QSizeF(fm.horizontalAdvance(text_) + 4, fm.height() + 2).toSize();
  }
  // Empty while the constructor runs its first refresh(), as the band sets it afterwards, so it
  // has to be checked before each call.
  std::function<void()> onSizeChange;

 protected:
  void paintEvent(QPaintEvent*) override {
    paintCached(*this, cache_, [this](QPainter& p) { draw(p); });
  }
  void resizeEvent(QResizeEvent*) override { cache_.invalidate(); }

 private:
  void draw(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    const double H = canvasMetrics(this).H;
    if (style_.messageBoxed) {
      const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
      p.setPen(QPen(QColor(0xFF, 0xC1, 0x07), 2));
      p.setBrush(Qt::black);
      p.drawRoundedRect(box, 8 * H / DesignMetrics::designHeight,
                        8 * H / DesignMetrics::designHeight);
      drawText(p, box, text_, fitFont(font(H), text_, box.size() * 0.95), Qt::white);
      return;
    }
    if (text_.isEmpty()) return;
    OutlinedTextStyle s;
    s.font = font(H);
    s.fill = Qt::white;
    s.stroke = style_.outline;
    s.strokeWidth = style_.outlineW;
    s.wrap = false;
    s.alignment = Qt::AlignCenter;
    OutlinedTextPainter painter(text_, s);
    painter.layout(0);
    painter.paint(p, rect());
  }
  void refresh() {
    QString next = BottomTexts::messageText(style_, link_.round(), link_.results());
    if (next == text_) return;
    text_ = std::move(next);
    cache_.invalidate();
    // Called once text_ holds the new message, because the layout asks sizeHintFor(), which
    // measures text_.
    if (onSizeChange) onSizeChange();
    update();
  }
  CardGameLink& link_;
  const BottomSectionStyle& style_;
  QString text_;
  LayerCache cache_;
};

// Shows the countdown. The digits change at once, while the ring slides to its new length: target_
// is where it is going and ring_ where it is at a given time. The ticker runs only to move the
// ring, and paintedStep_ remembers the position last drawn.
class CardBottomSection::TimerBox final : public QWidget {
 public:
  TimerBox(Clock& clock, CardGameLink& link, const BottomSectionStyle& style, QWidget* parent)
      : QWidget(parent), clock_(clock), style_(style), ticker_(clock, [this] { frame(); }) {
    setObjectName(QStringLiteral("timer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    link.listenRound(this, [this](const CardRound& r) { refresh(r); });
    const CardRound r = link.round();
    digits_ = BottomTexts::timerDigits(r);
    target_ = BottomTexts::ringFraction(r);
    // First shown at once.
    ring_ = Tween{target_.value_or(0), target_.value_or(0), clock.elapsedMs(), 0};
  }
  const QString& digits() const { return digits_; }
  // This is the position in motion, which may still trail target_. Without a target there is no
  // ring, whatever ring_ holds from before.
  std::optional<double> shownFraction() const {
    if (!target_) return std::nullopt;
    return ring_.value(clock_.elapsedMs());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The ring moves with the clock and without any refresh(), so the cached picture can be out of
    // date even when nobody invalidated it. Comparing steps catches that and keeps the cache for
    // repaints at an unchanged position.
    if (step() != paintedStep_) cache_.invalidate();
    paintedStep_ = step();
    paintCached(*this, cache_, [this](QPainter& p) {
      TimerPainter::paint(p, rect(), style_, canvasMetrics(this).H, digits_, shownFraction());
    });
  }
  void resizeEvent(QResizeEvent*) override { cache_.invalidate(); }
  // A hidden dial needs no frames. The ring is computed from the clock, so it stands at the right
  // place when the dial is shown again.
  void hideEvent(QHideEvent*) override { ticker_.stop(); }

 private:
  // The arc repaints when it has moved by a quarter of a degree, not on every frame.
  int step() const { return int(std::lround(shownFraction().value_or(-1) * 1440)); }
  void frame() {
    // The position is checked before the ticker is stopped, so the final step still gets its
    // repaint.
    if (step() != paintedStep_) update();
    if (ring_.finished(clock_.elapsedMs())) ticker_.stop();
  }
  void refresh(const CardRound& r) {
    const QString digits = BottomTexts::timerDigits(r);
    const std::optional<double> target = BottomTexts::ringFraction(r);
    const bool changed = digits != digits_ || target != target_;
    if (!changed) return;
    const qint64 now = clock_.elapsedMs();
    if (target && target != target_ && style_.timerRing) {
      // A running slide is continued from where the ring is seen now, so a new count does not make
      // it jump. From 60 to 59 the target goes from 0.5 to about 0.492. If there was no ring
      // before, it appears at its target without sliding.
      const double from = target_ ? ring_.value(now) : *target;
      ring_ = Tween{from, *target, now, style_.ringMs, QEasingCurve::Linear};
      if (isVisible() && from != *target) ticker_.start();
    } else if (target) {
      // A duration of 0 puts the ring straight at its target. This also covers a change of digits
      // alone: from 130 to 125 both fractions are held at 1.
      ring_ = Tween{*target, *target, now, 0};
    }
    digits_ = digits;
    target_ = target;
    cache_.invalidate();
    update();
  }
  Clock& clock_;
  const BottomSectionStyle& style_;
  QString digits_;
  std::optional<double> target_;
  Tween ring_;
  // Matches no value of step(), so the first paint always draws afresh.
  int paintedStep_ = -2;
  LayerCache cache_;
  // Declared last, so it is destroyed before the members that its frame callback reads.
  FrameTicker ticker_;
};

// Shows the latest draws. It depends on the results alone and compares the derived slots, so new
// results that leave all ten looking the same cause no redraw.
class CardBottomSection::Strip final : public QWidget {
 public:
  Strip(CardGameLink& link, const BottomSectionStyle& style, QWidget* parent)
      : QWidget(parent), style_(style) {
    setObjectName(QStringLiteral("strip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    link.listenResults(this, [this](const CardResults& r) { refresh(r); });
    refresh(link.results());
  }
  const QList<StripSlot>& items() const { return slots_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    paintCached(*this, cache_, [this](QPainter& p) {
      HistoryStripPainter::paint(p, size(), style_, slots_, canvasMetrics(this).scale);
    });
  }
  void resizeEvent(QResizeEvent*) override { cache_.invalidate(); }

 private:
  void refresh(const CardResults& r) {
    QList<StripSlot> next = BottomTexts::stripSlots(style_, r);
    if (next == slots_) return;
    slots_ = std::move(next);
    cache_.invalidate();
    update();
  }
  const BottomSectionStyle& style_;
  QList<StripSlot> slots_;
  LayerCache cache_;
};

// --- the band -----------------------------------------------------------------------------

CardBottomSection::CardBottomSection(ProviderContainer& container, Clock& clock, CardGameLink& link,
                                     const BottomSectionStyle& style, const ChipsStyle& chips,
                                     const ActionButtonsStyle& buttons, QWidget* parent)
    : QWidget(parent), style_(style) {
  setObjectName(QStringLiteral("bottomSection"));
  // Qt stacks later children above earlier ones, so where parts overlap, the chips and buttons lie
  // over the strip, the boxes, the message and the dial.
  strip_ = new Strip(link, style, this);
  status_ = new StatusBoxes(container, link, style, this);
  message_ = new Message(link, style, this);
  timer_ = new TimerBox(clock, link, style, this);
  chips_ = new ChipsRow(clock, link, chips, this);
  buttons_ = new ActionButtons(container, clock, link, buttons, this);
  // Both triggers are set up after the six parts exist, since layoutParts() uses every one of
  // them. A boxed message keeps its size, so its new text needs no layout.
  message_->onSizeChange = [this] {
    if (!style_.messageBoxed) layoutParts();
  };
  connect(buttons_, &ActionButtons::sizeHintChanged, this, [this] { layoutParts(); });
}

// Finds a part by the object name it gave itself, such as "strip" or "timer", and returns null for
// an unknown name. Only direct children are searched, so a widget inside a part cannot be mistaken
// for one.
QWidget* CardBottomSection::part(const char* name) const {
  return findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void CardBottomSection::resizeEvent(QResizeEvent*) { layoutParts(); }

void CardBottomSection::layoutParts() {
  const DesignMetrics m = canvasMetrics(this);
  if (width() <= 0 || height() <= 0) return;
  const double W = m.W, H = m.H;
  const double left = style_.inset * W, right = width() - style_.inset * W;
  const double bottom = height();
  // Sizes and offsets are fractions of the canvas, with heights measured up from the band's lower
  // edge. A left offset wins over a right one, and with neither the part sits at the right inset.
  // With W = 1000 and the right limit at 980, a right offset of 0.1 and a width of 200 give x =
  // 680. toAlignedRect() rounds outwards, so a part does not lose a fraction of a pixel.
  auto place = [&](QWidget* w, const BottomSectionStyle::Place& at, QSizeF size) {
    const double x =
        at.left ? left + *at.left * W : right - at.right.value_or(0) * W - size.width();
    w->setGeometry(QRectF(x, bottom - at.bottom * H - size.height(), size.width(), size.height())
                       .toAlignedRect());
  };
  place(status_, style_.status, status_->sizeHintFor(H));
  const QSizeF stripSize(style_.stripW * W, style_.stripH * H);
  place(strip_, style_.strip, stripSize);
  const QSizeF messageSize = message_->sizeHintFor(H);
  if (style_.messageAfterStrip) {
    const QRect s = strip_->geometry();
    // The strip must already be in place, as its geometry is read back here. QRect::right() is the
    // last pixel inside the rectangle, hence the 1 added to reach the edge.
    message_->setGeometry(QRectF(s.right() + 1 + *style_.messageAfterStrip * W,
                                 s.center().y() - messageSize.height() / 2, messageSize.width(),
                                 messageSize.height())
                              .toAlignedRect());
  } else {
    place(message_, style_.message, messageSize);
  }
  const double side = style_.timerSize * H;
  place(timer_, style_.timer, QSizeF(side, side));
  // This replaces the position given by style_.message above. If a style sets both options, the
  // place after the strip wins.
  if (style_.messageAboveTimer && !style_.messageAfterStrip) {
    const QRect t = timer_->geometry();
    // QRect::center() works in whole pixels, so half a pixel is added: for a dial 101 wide at 0 it
    // returns 50, while the middle is at 50.5.
    const QRectF at(t.center().x() + 0.5 - messageSize.width() / 2,
                    t.top() - *style_.messageAboveTimer * H - messageSize.height(),
                    messageSize.width(), messageSize.height());
    // An empty message takes no space at all.
    message_->setGeometry(messageSize.isEmpty() ? QRect(at.topLeft().toPoint(), QSize(0, 0))
                                                : at.toAlignedRect());
  }
  place(chips_, style_.chips, chips_->sizeHint());
  place(buttons_, style_.buttons, buttons_->sizeHint());
  // The band covers only its parts; the rest of the canvas belongs to the screen beneath.
  QRegion region;
  // The mask limits both painting and clicks, so it has to be rebuilt whenever a part moves or
  // changes size; this is why every relayout passes through here. An empty message adds nothing to
  // the region.
  for (QWidget* w :
       std::initializer_list<QWidget*>{status_, strip_, message_, timer_, chips_, buttons_}) {
    region += w->geometry();
  }
  // If no part has any area, a single pixel is used, so setMask() is never handed an empty region.
  setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

}  // namespace tamvi::cards
