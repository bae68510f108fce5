/*
 * Draws the hub of a card wheel from a style, an input and an age in milliseconds, so an instant
 * can be painted without stored animation state. CenterResult maps each new input to a display,
 * notes the clock time when that display changes, and hands the age to the static painter on each
 * paint. Its ticker only asks for repaints and is stopped once the age reaches the display's
 * duration. BlueWheelBg is a separate widget without animation. Both widgets hold the style by
 * reference, so it must outlive them.
 */
#include "features/card_games/presentation/card_center_displays.h"

#include "features/card_games/presentation/card_paint.h"
#include "generated/assets.gen.h"

#include <QEasingCurve>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tamvi::cards {

namespace {

// An empty path stands for no picture and is not looked up; the helpers below accept the null that
// results.
const AssetGenImage* imageOf(const QString& path) {
  return path.isEmpty() ? nullptr : assets::findImage(path);
}

QSizeF ownSize(const AssetGenImage* image) { return image ? image->size() : QSizeF(); }

// The width a picture takes at a height, its proportions kept.
double widthAt(const AssetGenImage* image, double height) {
  const QSizeF s = ownSize(image);
  // A null or empty picture gets width 0, which also avoids a division by zero. A 200 x 100
  // picture at height 14 is 28 wide.
  return s.isEmpty() ? 0 : height * s.width() / s.height();
}

void drawAt(QPainter& p, const AssetGenImage* image, const QRectF& box) {
  if (image && !box.isEmpty()) image->paint(p, box, fitted(ImageFit::contain));
}

}  // namespace

// --- background ---------------------------------------------------------------------------

BlueWheelBg::BlueWheelBg(const CenterDisplayStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BlueWheelBg::setSize(double size, double yOffset) {
  if (size == size_ && yOffset == yOffset_) return;
  size_ = size;
  yOffset_ = yOffset;
  update();
}

void BlueWheelBg::paint(QPainter& p, const QRectF& box, const CenterDisplayStyle& style,
                        double size, double yOffset) {
  const double side = style.backgroundSize * size;
  if (side <= 0 || box.isEmpty()) return;
  // The box is shifted by the same yOffset before the two are intersected, so the offset moves the
  // picture without shrinking it. A side of 190 in a 300 x 150 box leaves 190 x 150, and contain
  // fits the whole picture inside that.
  QRectF square(box.center().x() - side / 2, box.center().y() - side / 2 + yOffset, side, side);
  // Limited to its box, as the hub's box bounds it.
  square = square.intersected(box.translated(0, yOffset));
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  style.background.paint(p, square, fitted(ImageFit::contain));
}

void BlueWheelBg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, rect(), style_, size_, yOffset_);
}

// --- the displays ---------------------------------------------------------------------------

double CenterResultPainter::finalScale(const CenterDisplayStyle& style, qint64 ms) {
  const double t = std::clamp(ratio(double(ms), style.finalMs), 0.0, 1.0);
  const double c = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
  // The three pieces meet at 1.15 (c = 0.6) and 0.95 (c = 0.85), so a changed joint must change in
  // both pieces or the card jumps. At 250 of 500 ms, t is 0.5, c is 1 - 0.5^3 = 0.875 and the
  // scale about 0.958.
  if (c < 0.6) return 0.3 + (1.15 - 0.3) * (c / 0.6);
  if (c < 0.85) return 1.15 + (0.95 - 1.15) * ((c - 0.6) / 0.25);
  return 0.95 + (1.0 - 0.95) * std::min(1.0, (c - 0.85) / 0.15);
}

double CenterResultPainter::finalSlide(const CenterDisplayStyle& style, qint64 ms) {
  const double t = std::clamp(ratio(double(ms), style.finalMs), 0.0, 1.0);
  QEasingCurve elastic(QEasingCurve::OutElastic);
  elastic.setPeriod(0.4);
  // Starts 0.15 of the height above its place and ends at 0. The elastic curve passes 1 on the
  // way, so the result is positive, below the place, for moments.
  return -0.15 * (1.0 - elastic.valueForProgress(t));
}

double CenterResultPainter::largeScale(const CenterDisplayStyle& style, qint64 ms) {
  const double t = std::clamp(ratio(double(ms), style.largeMs), 0.0, 1.0);
  // OutBack passes 1 before it settles, so the picture briefly grows beyond its full size.
  return style.largeFrom +
         (1.0 - style.largeFrom) * QEasingCurve(QEasingCurve::OutBack).valueForProgress(t);
}

std::vector<std::optional<double>> CenterResultPainter::slidePositions(
    const CenterDisplayStyle& style, double size, int count, qint64 ms) {
  // One entry per picture, in the order of the list, so the caller can pair entries by index. A
  // negative count would turn into a huge unsigned size without the max.
  std::vector<std::optional<double>> out(std::max(0, count));
  const double w = style.slideItemW * size;
  const double L = count * w;
  const double window = style.slideWindowW * size;
  if (w <= 0 || L <= 0 || style.slideMs <= 0) return out;
  const double v = double(ms % style.slideMs) / style.slideMs;
  const double offset = v * L;
  for (int i = 0; i < count; ++i) {
    // The strip is a loop of length L. With size 100, four pictures and 500 of 4000 ms, w is 15, L
    // 60 and the offset 7.5. Picture 0 gives -7.5, since fmod keeps the sign, and becomes 52.5;
    // that is past 28 + 15, so it returns to -7.5 and is seen leaving on the left. The others
    // stand at 7.5, 22.5 and 37.5.
    double x = std::fmod(i * w - offset, L);
    if (x < 0) x += L;
    if (x > window + w) x -= L;
    if (x < -w || x > window + w) continue;
    out[i] = x;
  }
  return out;
}

void CenterResultPainter::paint(QPainter& p, const QRectF& boxIn, const CenterDisplayStyle& style,
                                const CenterInput& in, Display display, qint64 ms,
                                const QStringList& shuffled) {
  const double size = in.size;
  if (size <= 0 || boxIn.isEmpty()) return;
  const QRectF box = boxIn.translated(0, in.yOffset);
  const QPointF c = box.center();
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  switch (display) {
    case Display::largeMultiplier: {
      const AssetGenImage* m = imageOf(in.multiplierImage);
      const double h = style.largeH * size;
      const double s = largeScale(style, ms);
      p.translate(c);
      p.scale(s, s);
      drawAt(p, m, QRectF(-widthAt(m, h) / 2, -h / 2, widthAt(m, h), h));
      break;
    }
    case Display::finalResult: {
      const AssetGenImage* rank = imageOf(in.rankImage);
      const AssetGenImage* suit = imageOf(in.suitImage);
      const AssetGenImage* mult = imageOf(in.multiplierImage);
      const bool withMultiplier = style.alwaysDrawMultiplier || !in.multiplierImage.isEmpty();
      const double rh = style.rankH * size, sh = style.suitH * size, mh = style.multiplierH * size;
      const double rw = widthAt(rank, rh), sw = widthAt(suit, sh);
      const double rowW = rw + style.rankSuitGap + sw;
      const double rowH = std::max(rh, sh);
      // With alwaysDrawMultiplier the height is reserved even when there is no picture, so the
      // rank and suit stay at the same height with or without one.
      const double colH = rowH + (withMultiplier ? style.multiplierGap + mh : 0);
      const double colW = std::max(rowW, withMultiplier ? widthAt(mult, mh) : 0.0);
      const double s = finalScale(style, ms);
      // The slide comes before the scale, so its distance is not scaled with the card.
      p.translate(c.x(), c.y() + finalSlide(style, ms) * colH);
      p.scale(s, s);
      // At size 100 with the default style and a multiplier, rowH is 14 and colH 14 + 2 + 9 = 25.
      // The rank's top is then at -12.5, the lower suit's at -11.5 and the multiplier's at 3.5.
      const double top = -colH / 2;
      const double left = -rowW / 2;
      drawAt(p, rank, QRectF(left, top + (rowH - rh) / 2, rw, rh));
      drawAt(p, suit, QRectF(left + rw + style.rankSuitGap, top + (rowH - sh) / 2, sw, sh));
      if (withMultiplier) {
        const double mw = widthAt(mult, mh);
        drawAt(p, mult, QRectF(-mw / 2, top + rowH + style.multiplierGap, mw, mh));
      }
      (void)colW;
      break;
    }
    case Display::sliding: {
      const double w = style.slideItemW * size;
      const double h = style.slideItemH * size;
      const double window = style.slideWindowW * size;
      const QRectF win(c.x() - window / 2, c.y() - h / 2, window, h);
      // Pictures up to one width outside the window still have a position; the clip cuts them at
      // its edges until restore() lifts it.
      p.setClipRect(win);
      const auto xs = slidePositions(style, size, int(shuffled.size()), ms);
      for (int i = 0; i < int(xs.size()); ++i) {
        if (!xs[i]) continue;
        const AssetGenImage* m = imageOf(shuffled[i]);
        drawAt(p, m, QRectF(win.left() + *xs[i], win.top(), w, h));
      }
      break;
    }
  }
  p.restore();
}

// --- the hub widget -----------------------------------------------------------------------

CenterResult::CenterResult(Clock& clock, const CenterDisplayStyle& style, QWidget* parent)
    : QWidget(parent), clock_(clock), style_(style), ticker_(clock, [this] { frame(); }) {
  setObjectName(QStringLiteral("centerResult"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Created at rest: the drawn card shows at once, without its pop-in.
  chosenAtMs_ = clock_.elapsedMs() - style_.finalMs;
}

void CenterResult::setInput(const CenterInput& input) {
  if (input == input_) return;
  const CenterResultPainter::Display next = CenterResultPainter::choose(input);
  const bool changed = next != display_;
  // A new picture under an unchanged display is only repainted; its animation goes on from the old
  // start time.
  input_ = input;
  if (changed) choose(next);
  update();
}

void CenterResult::choose(CenterResultPainter::Display display) {
  display_ = display;
  chosenAtMs_ = clock_.elapsedMs();
  if (display == CenterResultPainter::Display::sliding) {
    shuffled_ = style_.slidingPictures;
    // The generator is passed as itself, not as a copy, so its state advances and the next strip
    // gets a new order.
    std::shuffle(shuffled_.begin(), shuffled_.end(), random_);
  }
  // A hidden hub only notes the start time. Its age keeps growing, so an animation that ends while
  // hidden is not replayed on show.
  if (isVisible()) ticker_.start();
}

bool CenterResult::animationRunning() const {
  const qint64 age = clock_.elapsedMs() - chosenAtMs_;
  switch (display_) {
    case CenterResultPainter::Display::sliding:
      return true;
    case CenterResultPainter::Display::largeMultiplier:
      return age < style_.largeMs;
    case CenterResultPainter::Display::finalResult:
      return age < style_.finalMs;
  }
  return false;
}

void CenterResult::frame() {
  // The frame that finds the animation over has still asked for a paint, so the end pose is drawn
  // before the hub goes quiet.
  update();
  if (!animationRunning()) ticker_.stop();
}

void CenterResult::showEvent(QShowEvent*) {
  if (animationRunning()) ticker_.start();
}

void CenterResult::hideEvent(QHideEvent*) { ticker_.stop(); }

void CenterResult::paintEvent(QPaintEvent*) {
  QPainter p(this);
  CenterResultPainter::paint(p, rect(), style_, input_, display_, clock_.elapsedMs() - chosenAtMs_,
                             shuffled_);
}

}  // namespace tamvi::cards
