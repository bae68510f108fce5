#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"

#include "core/assets/fonts.h"
#include "core/routing/navigator.h"
#include "core/services/settings/show_marquee.h"
#include "core/services/update/process_launcher.h"
#include "core/utils/clock_provider.h"
#include "core/utils/json_text.h"
#include "core/utils/tween.h"
#include "core/utils/utils.h"
#include "core/widgets/app_exit_pop_up.h"
#include "core/widgets/art_release.h"
#include "core/widgets/clocked_animation.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/layer_cache.h"
#include "core/widgets/modal_overlay.h"
#include "features/auth/auth_notifier.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/domain/random_source.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_loading_screen.h"
#include "features/rerura_zodaru/presentation/widgets/bet_board.h"
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_top.h"
#include "features/top_bar/common_game_top_bar.h"
#include "generated/assets.gen.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <map>

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

constexpr std::string_view kArtPrefix = "assets/rerura_zodaru/";

ImageOptions filled() {
  ImageOptions o;
  o.fit = ImageFit::fill;
  return o;
}

int intOf(const QJsonValue& value) {
  const std::optional<QString> text = jsonText(value);
  bool ok = false;
  const int n = text ? text->trimmed().toInt(&ok) : 0;
  return ok ? n : 0;
}

QString digitText(const std::optional<int>& value) {
  return value ? QString::number(*value) : QString();
}

QString resultRow(const ResultReruraZodaru& r) {
  return digitText(r.wheel1Result) + digitText(r.wheel2Result) + digitText(r.wheel3Result);
}

const AssetGenImage& timerDigit(const QString& colour, int digit) {
  const auto& set =
      colour == QLatin1String("red")
          ? rz::timer::red
          : (colour == QLatin1String("orange") ? rz::timer::orange : rz::timer::yellow);
  return set[std::clamp(digit, 0, 9)];
}

double digitStretch(QChar digit, const QString& colour) {
  switch (digit.toLatin1()) {
    case '4':
      return colour == QLatin1String("orange") ? 0.95 : 1.2;
    case '0':
      return 1.25;
    case '5':
      return 1.1;
    case '1':
      return 0.95;
    default:
      return 1.0;
  }
}

// Text in the jackpot look: heavy, white to purple to black from top to bottom, a pink glow.
void paintJackpotText(QPainter& p, const QRectF& box, const QString& text, double px) {
  QFont font = Fonts::poppinsFont(px, 900);
  const QFontMetricsF m(font);
  const double w = std::max(1.0, m.horizontalAdvance(text));
  const double scale = std::min(1.0, box.width() / w);
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF bounds = path.boundingRect();
  p.save();
  p.translate(box.center());
  p.scale(scale, scale);
  p.translate(-bounds.center());
  for (int i = 3; i >= 1; --i) {
    p.setPen(QPen(QColor(255, 80, 200, 40), i * 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
  }
  p.fillPath(path.translated(1.5, 2), QColor(0, 0, 0, 120));
  QLinearGradient g(bounds.topLeft(), bounds.bottomLeft());
  g.setColorAt(0, Qt::white);
  g.setColorAt(0.45, QColor(200, 150, 255));
  g.setColorAt(0.75, QColor(110, 30, 170));
  g.setColorAt(1, Qt::black);
  p.fillPath(path, g);
  p.restore();
}

// The result row: black with a white outline, stretched to 1.4 times its height.
void paintResultRow(QPainter& p, const QRectF& box, const QString& row, double px) {
  QFont font = Fonts::poppinsFont(px, 800);
  QPainterPath path;
  path.addText(0, 0, font, row);
  const QRectF bounds = path.boundingRect();
  const double scale = std::min(1.0, box.width() / std::max(1.0, bounds.width()));
  p.save();
  p.translate(box.center());
  p.scale(scale, scale * 1.4);
  p.translate(-bounds.center());
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.fillPath(path, Qt::black);
  p.restore();
}

const QStringList& sliderLabels() {
  static const QStringList labels{"2X", "3X", "4X", "2X", "5X", "2X", "3X", "4X", "2X",
                                  "2X", "5X", "3X", "4X", "2X", "4X", "3X", "5X"};
  return labels;
}

}  // namespace

TimerFace timerFaceOf(const ReruraZodaruState& s) {
  const int value = s.timerStatus == 1 ? std::min(s.timerBetTime, 999) : 0;
  QString colour = QStringLiteral("yellow");
  if (s.timerStatus == 2 || (s.timerStatus == 1 && s.timerBetTime <= 10)) {
    colour = QStringLiteral("red");
  } else if (s.timerBetTime >= 11 && s.timerBetTime <= 15) {
    colour = QStringLiteral("orange");
  }
  const int shown = std::max(0, value);
  if (shown > 99) return {QString::number(shown), colour, 0.85};
  return {QStringLiteral("%1").arg(shown, 2, 10, QLatin1Char('0')), colour, 1.0};
}

CentreMode centreModeOf(const ReruraZodaruState& s, const ReruraZodaruResultState& r) {
  const bool showing =
      s.resultShowTime || s.timerStatus == 1 || (s.timerStatus == 2 && s.timerBetTime >= 20);
  if (showing && !s.gridWinTriple.isEmpty() && r.latestResult) return CentreMode::result;
  if (s.showSliderTime && s.timerStatus == 2 &&
      (s.timerBetTime <= 19 || s.gridWinTriple.isEmpty())) {
    return CentreMode::slider;
  }
  return CentreMode::logo;
}

QString gameIdTextOf(const ReruraZodaruResultState& r) {
  if (!r.latestResult || !jsonText(r.latestResult->gamesNo)) return {};
  return QStringLiteral("Game ID: %1").arg(intOf(r.latestResult->gamesNo) + 1);
}

QString jackpotTextOf(const ReruraZodaruResultState& r) {
  if (!r.latestResult) return {};
  const int jackpot = r.latestResult->jackpotMultiplier();
  return jackpot > 1 ? QStringLiteral("%1X").arg(jackpot) : QString();
}

// --- the centre of the wheels -------------------------------------------------------------------

// Over the wheels: the ring frame, the centre display (result, multiplier slider or logo,
// switched with a scale transition), the seconds label with the phase timer, and the diamond.
// It repaints only what changes: the counter when its face changes, the centre while it
// switches, slides or pulses, the diamond when its frame changes; its ticker runs only then.
//
// It also draws the three wheels under its frame, so that the whole stack is one opaque widget
// (within its mask, the ring and what rises above it): a turning wheel repaints only its disc's
// square here, over the still layer of what lies beneath (the background and the boards' edges,
// cached once), and nothing under the stack repaints. With every wheel at rest the wheels and
// the frame are one cached layer too, which the diamond and the centre repaint over.
class CenterOverlay final : public QWidget {
 public:
  static constexpr int kSwitchMs = 300;
  // Of a wheel's diameter, the disc within which its art is opaque.
  static constexpr double kOpaqueCore = 0.92;
  // Paints what lies under the stack into `rect` of the overlay's own coordinates.
  using Beneath = std::function<void(QPainter& painter, const QRect& rect)>;

  CenterOverlay(ProviderContainer& container, QList<WheelSpin*> wheels, Beneath beneath,
                QWidget* parent)
      : QWidget(parent),
        container_(container),
        clock_(container.read(clockProvider)),
        engine_(container.read(reruraZodaruProvider)),
        results_(container.read(reruraZodaruResultProvider)),
        wheels_(std::move(wheels)),
        beneath_(std::move(beneath)),
        ticker_(clock_, [this] { frame(); }) {
    setObjectName("centerSection");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (WheelSpin* wheel : wheels_) {
      wheel->paintThrough([this, wheel](const QRect& area) {
        rest_.invalidate();
        update(area.translated(wheel->pos() - pos()));
      });
    }
    engine_.listen(this, [this](const ReruraZodaruState&) { refresh(); });
    results_.listen(this, [this](const ReruraZodaruResultState&) { refresh(); });
    mode_ = centreModeOf(engine_.state(), results_.state());
    shown_ = mode_;
    face_ = timerFaceOf(engine_.state());
    diamond_ = showsDiamond();
    if (moves()) ticker_.start();
  }
  // The stack's square within this widget (it reaches above for the label).
  QRectF stack() const { return QRectF(0, height() - width(), width(), width()); }
  CentreMode mode() const { return mode_; }
  // The phase timer's digits (the widest face, three digits, fits in it).
  QRect counterRect() const {
    const double W = screenW();
    const QRectF s = stack();
    const double dw = 0.019 * W, dh = 0.026 * W * 1.25, gap = 0.0005 * W;
    const double total = 3 * dw + 2 * gap;
    const double bottom = s.bottom() - 0.33 * W;
    return QRectF(s.center().x() - total / 2, bottom - dh, total, dh)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
  }
  // The centre display, with room for the switch's overshoot.
  QRect centreRect() const {
    const double d = 0.097 * screenW() * 1.15;
    return QRectF(stack().center() - QPointF(d, d) / 2, QSizeF(d, d)).toAlignedRect();
  }
  QRectF diamondBox() const {
    const double W = screenW();
    const QRectF s = stack();
    const QSizeF size(0.105 * W, 0.116 * W);
    return QRectF(QPointF(s.center().x() - size.width() / 2, s.top() + 0.037 * W), size);
  }
  QRect diamondRect() const { return diamondBox().toAlignedRect(); }

  // After the game's layout: what it covers (the ring and what rises above it) and the still
  // layers at the new place.
  void layoutStack() {
    const QRectF s = stack();
    const double k = s.width() / 560.0;  // the frame art's scale
    QRegion drawn(s.toAlignedRect().adjusted(-2, -2, 2, 2), QRegion::Ellipse);
    drawn += QRectF(s.center().x() - 60 * k, s.top() - 2, 120 * k, 38 * k).toAlignedRect();
    drawn += labelBox().toAlignedRect().adjusted(-1, -1, 1, 1);
    drawn += counterRect();
    drawn += diamondRect();
    drawn += centreRect();
    setMask(drawn);
    shownAreas_.clear();
    under_.invalidate();
    rest_.invalidate();
    update();
  }

 private:
  QRectF labelBox() const {
    const double W = screenW();
    const QRectF s = stack();
    const QSizeF label(0.12 * W, 0.014 * W);
    return QRectF(
        QPointF(s.center().x() - label.width() / 2, s.bottom() - 0.36 * W - label.height()), label);
  }
  // What the result display shows: the row and its jackpot.
  QString resultShown() const {
    const auto& latest = results_.state().latestResult;
    return (latest ? resultRow(*latest) : QString()) + QLatin1Char('|') +
           jackpotTextOf(results_.state());
  }
  bool wheelsResting() const {
    return std::none_of(wheels_.begin(), wheels_.end(),
                        [](const WheelSpin* wheel) { return wheel->isSpinning(); });
  }
  // The square inside a disc of `diameter` round `centre` that the disc covers whole.
  static QRect inscribed(const QPointF& centre, double diameter) {
    const double side = diameter / M_SQRT2 * 0.95;
    return QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side))
        .toAlignedRect()
        .adjusted(1, 1, -1, -1);
  }
  // The part of wheel `i`'s disc (in this widget's coordinates) whose art is opaque: all but the
  // rim, which fades out.
  QRegion wheelCore(int i) const {
    const WheelSpin* wheel = wheels_[i];
    const QRectF square = wheel->squareRect().translated(wheel->pos() - pos());
    const double inset = square.width() * (1 - kOpaqueCore) / 2 + 1;
    return QRegion(square.adjusted(inset, inset, -inset, -inset).toAlignedRect(),
                   QRegion::Ellipse);
  }
  // Where wheel `i` shows (the ground beneath for i = 3): its square less the opaque core of the
  // wheel drawn over it. A turned wheel's pixels are the dearest of a frame.
  const QRegion& shownArea(int i) {
    if (shownAreas_.isEmpty()) {
      for (int n = 0; n < wheels_.size(); ++n) {
        const WheelSpin* wheel = wheels_[n];
        QRegion shown(wheel->squareRect()
                          .translated(wheel->pos() - pos())
                          .toAlignedRect()
                          .adjusted(-1, -1, 1, 1));
        if (n + 1 < wheels_.size()) shown -= wheelCore(n + 1);
        shownAreas_ << shown;
      }
      shownAreas_ << (QRegion(rect()) - wheelCore(0));
    }
    return shownAreas_[i];
  }
  // What never moves while the wheels rest: the ground beneath, the wheels, the frame, the label.
  // Each layer leaves out what the next one covers whole.
  void paintStill(QPainter& p) {
    const QRegion all(rect());
    p.save();
    p.setClipRegion(shownArea(int(wheels_.size())), Qt::IntersectClip);
    under_.paint(p, *this, [this](QPainter& layer, const QRect& r) { beneath_(layer, r); });
    p.restore();
    for (int i = 0; i < wheels_.size(); ++i) {
      WheelSpin* wheel = wheels_[i];
      p.save();
      p.setClipRegion(shownArea(i), Qt::IntersectClip);
      p.translate(wheel->pos() - pos());
      wheel->paintDisc(p);
      p.restore();
    }
    for (WheelSpin* wheel : wheels_) {
      p.save();
      p.translate(wheel->pos() - pos());
      wheel->paintBadge(p);
      p.restore();
    }
    // The frame is clear inside its ring.
    p.save();
    p.setClipRegion(all - inscribed(stack().center(), stack().width() * 0.8), Qt::IntersectClip);
    frame_.paint(p, *this, [this](QPainter& layer, const QRect&) {
      rz::circleBg1.paint(layer, stack(), filled());
      rz::secondsText.paint(layer, labelBox());
    });
    p.restore();
  }

  double screenW() const { return parentWidget() ? parentWidget()->width() : 1600; }

  bool showsDiamond() const {
    const ReruraZodaruState& st = engine_.state();
    return (st.resultShowTime || st.timerStatus == 1 ||
            (st.timerStatus == 2 && st.timerBetTime >= 19)) &&
           !st.gridWinTriple.isEmpty();
  }
  bool switching(qint64 now) const { return now - switchMs_ < kSwitchMs + FrameTicker::kFrameMs; }
  bool centreMoves() const {
    return mode_ == CentreMode::slider ||
           (mode_ == CentreMode::result && !jackpotTextOf(results_.state()).isEmpty());
  }
  bool moves() const {
    return switching(clock_.elapsedMs()) || centreMoves() ||
           (diamond_ && AnimationFrames::of(rz::diamondWGif).frameCount() > 1);
  }

  void refresh() {
    const CentreMode next = centreModeOf(engine_.state(), results_.state());
    if (next != mode_) {
      // 300 ms: the old display shrinks (ease-in), then the new one grows with an overshoot.
      shown_ = mode_;
      mode_ = next;
      switchMs_ = clock_.elapsedMs();
      if (next == CentreMode::slider) {
        items_ = sliderLabels();
        container_.read(reruraZodaruRandomProvider).shuffle(items_);
        sliderStartMs_ = switchMs_;
      }
      if (next == CentreMode::result) pulseStartMs_ = switchMs_;
      shownResult_ = resultShown();
      update(centreRect());
    } else if (mode_ == CentreMode::result && resultShown() != shownResult_) {
      shownResult_ = resultShown();
      update(centreRect());
    }
    const TimerFace face = timerFaceOf(engine_.state());
    if (face != face_) {
      face_ = face;
      update(counterRect());
    }
    const bool diamond = showsDiamond();
    if (diamond != diamond_) {
      diamond_ = diamond;
      update(diamondRect());
    }
    if (moves()) ticker_.start();
  }

  void frame() {
    const qint64 now = clock_.elapsedMs();
    if (switching(now) || centreMoves()) update(centreRect());
    if (diamond_) {
      const QImage* shown = &AnimationFrames::of(rz::diamondWGif).frameAt(now);
      if (shown != diamondFrame_) update(diamondRect());
      diamondFrame_ = shown;
    }
    if (!moves()) ticker_.stop();
  }

  void resizeEvent(QResizeEvent*) override {
    shownAreas_.clear();
    frame_.invalidate();
    under_.invalidate();
    rest_.invalidate();
  }

  void paintEvent(QPaintEvent* event) override {
    // A turning wheel repaints its square every frame: draw only what is reached.
    const QRect dirty = event->rect();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double W = screenW();
    const QRectF s = stack();
    if (wheelsResting()) {
      rest_.paint(p, *this, [this](QPainter& layer, const QRect&) { paintStill(layer); });
    } else {
      // Qt's raster engine hands a fill of more than about 90 lines to its thread pool, whose
      // hand-offs cost more than a turned wheel's drawing; strips of 40 lines stay in this
      // thread.
      constexpr int kStrip = 40;
      for (int y = dirty.top(); y <= dirty.bottom(); y += kStrip) {
        p.save();
        p.setClipRect(QRect(dirty.left(), y, dirty.width(), kStrip), Qt::IntersectClip);
        paintStill(p);
        p.restore();
      }
    }
    const qint64 now = clock_.elapsedMs();
    const double t = double(now - switchMs_) / kSwitchMs;
    const double d = 0.097 * W;
    const QRectF circle(s.center() - QPointF(d, d) / 2, QSizeF(d, d));
    if (centreRect().intersects(dirty)) {
      if (t < 0.5) {
        const double k =
            1 - QEasingCurve(QEasingCurve::InQuad).valueForProgress(std::clamp(t * 2, 0.0, 1.0));
        paintCentre(p, circle, shown_, k, W);
      } else {
        const double k =
            QEasingCurve(QEasingCurve::OutBack).valueForProgress(std::clamp(t * 2 - 1, 0.0, 1.0));
        paintCentre(p, circle, mode_, k, W);
      }
    }
    // The timer above the wheels.
    const TimerFace face = timerFaceOf(engine_.state());
    const double dw = 0.019 * W * face.scale, dh = 0.026 * W * face.scale, gap = 0.0005 * W;
    const double total = face.digits.size() * dw + (face.digits.size() - 1) * gap;
    double x = s.center().x() - total / 2;
    const double bottom = s.bottom() - 0.33 * W;
    for (QChar c : face.digits) {
      const double stretch = digitStretch(c, face.colour);
      const QRectF box(x, bottom - dh * stretch, dw, dh * stretch);
      timerDigit(face.colour, c.digitValue()).paint(p, box, filled());
      x += dw + gap;
    }
    if (showsDiamond() && diamondRect().intersects(dirty)) {
      const QImage& frame = AnimationFrames::of(rz::diamondWGif).frameAt(now);
      if (!frame.isNull()) p.drawImage(diamondBox(), frame);
    }
  }

  void paintCentre(QPainter& p, const QRectF& circle, CentreMode mode, double k, double W) {
    if (k <= 0.001) return;
    p.save();
    p.translate(circle.center());
    p.scale(k, k);
    p.translate(-circle.center());
    const qint64 now = clock_.elapsedMs();
    if (mode == CentreMode::logo) {
      rz::tCenterCircle.paint(p, circle, filled());
      const double w = 0.06 * W;
      rz::tripleTimerText.paint(p, QRectF(circle.center() - QPointF(w / 2, w / 2), QSizeF(w, w)));
    } else if (mode == CentreMode::result) {
      rz::wheelCenterBg.paint(p, circle, filled());
      const auto& latest = results_.state().latestResult;
      const QString row = latest ? resultRow(*latest) : QString();
      const QRectF box(circle.center().x() - 0.06 * W, circle.center().y() - 0.029 * W, 0.12 * W,
                       0.058 * W);
      const QString jackpot = jackpotTextOf(results_.state());
      if (jackpot.isEmpty()) {
        paintResultRow(p, box.adjusted(0.02 * W, 0, -0.02 * W, 0), row, 0.029 * W);
      } else {
        // The pulse: 1.5 s each way, ease-in-out cubic; the digits grow as the multiplier fades.
        const qint64 t = (now - pulseStartMs_) % 3000;
        const double half = t < 1500 ? t / 1500.0 : 2.0 - t / 1500.0;
        const double v = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(half);
        p.setOpacity(std::clamp(1 - v, 0.0, 1.0));
        paintJackpotText(p, box, jackpot, 0.04 * W);
        p.setOpacity(std::clamp(v, 0.0, 1.0));
        p.translate(box.center());
        p.scale(0.1 + 0.9 * v, 0.1 + 0.9 * v);
        p.translate(-box.center());
        paintResultRow(p, box.adjusted(0.02 * W, 0, -0.02 * W, 0), row, 0.029 * W);
        p.setOpacity(1);
      }
    } else {
      rz::wheelCenterBg.paint(p, circle, filled());
      paintSlider(p, circle, W, now);
    }
    p.restore();
  }

  // The multiplier slider: 17 items passing right to left, 17 steps every 8 s.
  void paintSlider(QPainter& p, const QRectF& circle, double W, qint64 now) {
    const bool timerType = engine_.state().type == QLatin1String(kTypeTimer);
    const QRectF window(circle.center().x() - 0.035 * W, circle.center().y() - 0.025 * W, 0.07 * W,
                        0.05 * W);
    const double step = (timerType ? 0.06 : 0.16) * W;
    const double margin = (timerType ? 0.02 : 0.04) * W;
    const double v = double((now - sliderStartMs_) % 8000) / 8000.0;
    p.save();
    p.setClipRect(window);
    double x = window.left() - v * 17 * step;
    for (const QString& label : items_) {
      const QRectF item(x + margin, window.top(), 0.08 * W, window.height());
      if (item.right() >= window.left() && item.left() <= window.right()) {
        if (timerType) {
          const double w = 0.06 * W;
          rz::tripleTimerText.paint(
              p, QRectF(item.center() - QPointF(w / 2, w / 4), QSizeF(w, w / 2)));
        } else {
          paintSliderLabel(p, item, label, W);
        }
      }
      x += 0.08 * W + 2 * margin;
    }
    p.restore();
  }

  // A slider label, drawn once into a picture of its box (with room for its glow) and then
  // copied: the slider moves every frame, its four texts never change.
  void paintSliderLabel(QPainter& p, const QRectF& item, const QString& label, double W) {
    const int pad = int(std::ceil(0.006 * W));
    const QSize size = item.size().toSize() + QSize(2 * pad, 2 * pad);
    QPixmap& picture = sliderLabels_[label];
    const qreal ratio = devicePixelRatioF();
    if (picture.isNull() || picture.deviceIndependentSize().toSize() != size ||
        picture.devicePixelRatio() != ratio) {
      QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::transparent);
      QPainter layer(&image);
      layer.setRenderHint(QPainter::Antialiasing);
      paintJackpotText(layer, QRectF(QPointF(pad, pad), item.size()), label, 0.045 * W);
      layer.end();
      picture = QPixmap::fromImage(std::move(image));
    }
    // Whole pixels: the label slides 9 pixels a frame, half a pixel of it is not seen.
    blitPixmap(p, (item.topLeft() - QPointF(pad, pad)).toPoint(), picture);
  }

  ProviderContainer& container_;
  Clock& clock_;
  ReruraZodaruNotifier& engine_;
  ReruraZodaruResultNotifier& results_;
  std::map<QString, QPixmap> sliderLabels_;
  CentreMode mode_;
  CentreMode shown_;
  qint64 switchMs_ = -100000;
  qint64 sliderStartMs_ = 0;
  qint64 pulseStartMs_ = 0;
  QStringList items_;
  QString shownResult_;
  TimerFace face_;
  bool diamond_ = false;
  const QImage* diamondFrame_ = nullptr;
  QList<WheelSpin*> wheels_;
  Beneath beneath_;
  QList<QRegion> shownAreas_;
  LayerCache under_;
  LayerCache frame_;
  LayerCache rest_;
  FrameTicker ticker_;
};

namespace {

// "Game ID: " and the round being played, on a faint rounded panel.
class GameIdDisplay final : public QWidget {
 public:
  GameIdDisplay(ProviderContainer& container, QWidget* parent)
      : QWidget(parent), results_(container.read(reruraZodaruResultProvider)) {
    setObjectName("gameIdDisplay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    results_.listen(this, [this](const ReruraZodaruResultState&) { update(); });
  }
  QString text() const { return gameIdTextOf(results_.state()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QString t = text();
    if (t.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = parentWidget() ? parentWidget()->width() : 1600;
    QFont f = Fonts::poppinsFont(0.009 * W, 600);
    const QFontMetricsF m(f);
    const QRectF box(0, 0, m.horizontalAdvance(t) + 20, m.height() + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 24));
    p.drawRoundedRect(box, 6, 6);
    p.setFont(f);
    p.setPen(QColor(144, 238, 144));
    p.drawText(box, Qt::AlignCenter, t);
  }

 private:
  ReruraZodaruResultNotifier& results_;
};

// The socket-loss cover: black at 90 %, takes every pointer event; "OK" goes to the login.
class SocketCover final : public QWidget {
 public:
  SocketCover(Clock& clock, std::function<void()> onOk, QWidget* parent)
      : QWidget(parent), onOk_(std::move(onOk)) {
    setObjectName("socketCover");
    spinner_ = new DottedCircularProgressIndicator(clock, 20, Qt::red, 8, this);
  }
  QRectF okRect() const {
    const double W = width();
    const QRectF panel = panelRect();
    return QRectF(panel.center().x() - 0.06 * W, panel.bottom() - 0.055 * W, 0.12 * W, 0.032 * W);
  }
  QRectF panelRect() const {
    const double W = width();
    return QRectF(QPointF((width() - 0.35 * W) / 2, (height() - 0.22 * W) / 2),
                  QSizeF(0.35 * W, 0.22 * W));
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const QRectF panel = panelRect();
    spinner_->adjustSize();
    spinner_->move(
        QPointF(panel.center().x() - spinner_->width() / 2.0, panel.top() + 0.03 * width())
            .toPoint());
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (okRect().contains(e->position()) && onOk_) onOk_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 230));
    const double W = width();
    const QRectF panel = panelRect();
    assets::memberLoginBg.paint(p, panel, filled());
    double y = panel.top() + 0.03 * W + 48;
    p.setPen(Qt::white);
    p.setFont(Fonts::poppinsFont(0.013 * W, 700));
    p.drawText(QRectF(panel.left(), y, panel.width(), 0.02 * W), Qt::AlignCenter,
               QStringLiteral("Server reconnection issue..."));
    y += 0.025 * W;
    p.setPen(QColor(255, 255, 255, 153));
    p.setFont(Fonts::poppinsFont(0.009 * W, 400));
    p.drawText(QRectF(panel.left(), y, panel.width(), 0.016 * W), Qt::AlignCenter,
               QStringLiteral("Please tap OK to sync your balance"));
    const QRectF ok = okRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 40));
    p.drawRoundedRect(ok, 8, 8);
    p.setPen(Qt::white);
    p.setFont(Fonts::poppinsFont(0.012 * W, 700));
    p.drawText(ok, Qt::AlignCenter, QStringLiteral("OK"));
  }

 private:
  std::function<void()> onOk_;
  DottedCircularProgressIndicator* spinner_;
};

void replaceAllWith(QWidget* context, const QString& route) {
  Navigator* navigator = enclosingNavigator(context);
  if (!navigator) navigator = rootNavigator();
  if (navigator) navigator->pushNamedAndRemoveUntil(route, [](const QString&) { return false; });
}

}  // namespace

// --- the game view ------------------------------------------------------------------------------

ReruraZodaruGameView::ReruraZodaruGameView(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName("reruraZodaruGameView");
  setAttribute(Qt::WA_OpaquePaintEvent);  // its background covers it: nothing below repaints
  Clock& clock = container.read(clockProvider);
  doubles_ = new DoubleBetGrid(container, this);
  triples_ = new TripleBetGrid(container, this);
  wheels_[0] = new FirstWheelSpin(container, this);
  wheels_[1] = new SecondWheelSpin(container, this);
  wheels_[2] = new ThirdWheelSpin(container, this);
  centre_ = new CenterOverlay(
      container, {wheels_[0], wheels_[1], wheels_[2]},
      [this](QPainter& p, const QRect& r) { paintBeneathStack(p, r); }, this);
  gameId_ = new GameIdDisplay(container, this);
  bottom_ = new ReruraZodaruBottom(container, this);
  top_ = new ReruraZodaruTop(container, false, this);
  for (BetBoard* board : {static_cast<BetBoard*>(doubles_), static_cast<BetBoard*>(triples_),
                          static_cast<BetBoard*>(bottom_->singles())}) {
    board->setCardHost(this);
  }
  coinSplash_ = new ClockedAnimation(clock, rz::coinSplash2, this);
  coinSplash_->setObjectName("coinSplash");
  coinSplash_->hide();
  QPointer<ReruraZodaruGameView> self(this);
  socketCover_ = new SocketCover(
      clock,
      [self] {
        if (self) replaceAllWith(self, QStringLiteral("/login"));
      },
      this);
  socketCover_->hide();
  container.read(reruraZodaruProvider).listen(this, [this](const ReruraZodaruState&) {
    rebuild();
  });
  rebuild();
}

void ReruraZodaruGameView::rebuild() {
  const ReruraZodaruState& s = container_.read(reruraZodaruProvider).state();
  wheels_[0]->setStopIndex(s.firstStopNo);
  wheels_[1]->setStopIndex(s.secondStopNo);
  wheels_[2]->setStopIndex(s.thirdStopNo);
  socketCover_->setVisible(s.hasSocketError);
  if (s.showSplashCoinGif) {
    if (s.gifNonce != lastNonce_ || coinSplash_->isHidden()) coinSplash_->restart();
    lastNonce_ = s.gifNonce;
    coinSplash_->show();
  } else {
    coinSplash_->hide();
  }
  restack();
  for (WheelSpin* wheel : wheels_) wheel->refreshBadge();
}

void ReruraZodaruGameView::restack() {
  // Bottom to top: the game, the top bar, the boards' cards, the coin splash, the socket cover.
  // A raise repaints the whole widget, so only what is out of order is raised.
  QList<QWidget*> order{top_};
  for (BetBoard* board : {static_cast<BetBoard*>(doubles_), static_cast<BetBoard*>(triples_),
                          static_cast<BetBoard*>(bottom_->singles())}) {
    if (board->cardLayer() && board->cardLayer()->parentWidget() == this) {
      order << board->cardLayer();
    }
  }
  order << coinSplash_ << socketCover_;
  QList<QWidget*> children;
  for (QObject* child : this->children()) {
    if (child->isWidgetType()) children << static_cast<QWidget*>(child);
  }
  const qsizetype at = children.size() - order.size();
  bool inOrder = at >= 0;
  for (qsizetype i = 0; inOrder && i < order.size(); ++i) inOrder = children[at + i] == order[i];
  if (inOrder) return;
  for (QWidget* w : order) w->raise();
}

void ReruraZodaruGameView::resizeEvent(QResizeEvent*) {
  background_.invalidate();
  layoutAll();
}

void ReruraZodaruGameView::layoutAll() {
  const double W = width(), H = height();
  const double scale = W / 1600.0;
  const int topH = qRound(H * kTopBarStyle.barH);
  top_->setGeometry(0, 0, width(), topH);
  bottom_->setScreenSize(W, H);
  const double bottomH = bottom_->wantedHeight();
  const double rowH = 0.37 * W;
  const double free = std::max(0.0, (H - topH - rowH - bottomH) / 2);
  const double rowTop = topH + free;
  doubles_->setScreenWidth(W);
  triples_->setScreenWidth(W);
  doubles_->setGeometry(QRectF(QPointF(0, rowTop), doubles_->boardSize(W)).toRect());
  const QSizeF tripleSize = triples_->boardSize(W);
  triples_->setGeometry(QRectF(QPointF(W - tripleSize.width(), rowTop), tripleSize).toRect());
  gameId_->setGeometry(QRectF(0.1 * W, rowTop, 0.12 * W, 0.02 * W).toRect());
  // The wheel stack: 0.35 W square, centred in the row, inset 8 left and 45 top.
  const double side = 0.35 * W;
  const QRectF stack(W / 2 - side / 2 + 8 * scale, rowTop + 45 * scale, side, side);
  for (WheelSpin* wheel : wheels_) {
    wheel->setScreenSize(W, H);
    const QSize size = wheel->wantedSize();
    const double d = wheel->style().diameter * W;
    const double offset = wheel->wantedSize().height() - d;  // the badge's room above the square
    wheel->setGeometry(QRectF(stack.center().x() - size.width() / 2.0,
                              stack.center().y() - d / 2 - offset, size.width(), size.height())
                           .toRect());
  }
  centre_->setGeometry(QRectF(stack.left(), stack.bottom() - 0.38 * W, side, 0.38 * W).toRect());
  centre_->layoutStack();
  bottom_->setGeometry(QRectF(0, H - free - bottomH, W, bottomH).toRect());
  const QSizeF splash(0.5 * W, 0.37 * W);
  coinSplash_->setGeometry(
      QRectF(QPointF(W / 2 - splash.width() / 2, H / 2 + 0.095 * W - splash.height() / 2), splash)
          .toRect());
  socketCover_->setGeometry(rect());
  restack();
}

QRect ReruraZodaruGameView::counterRect() const {
  return centre_->counterRect().translated(centre_->pos());
}

QRect ReruraZodaruGameView::diamondRect() const {
  return centre_->diamondRect().translated(centre_->pos());
}

void ReruraZodaruGameView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBackground(p);
}

void ReruraZodaruGameView::paintBackground(QPainter& p) {
  background_.paint(p, *this, [](QPainter& layer, const QRect& r) {
    layer.fillRect(r, Qt::black);
    rz::reruraZodaruBg.paint(layer, r, filled());
  });
}

void ReruraZodaruGameView::paintBeneathStack(QPainter& p, const QRect& rect) {
  // `rect` is in the stack's coordinates; the boards reach under its ring at the sides.
  p.save();
  p.translate(-centre_->pos());
  paintBackground(p);
  const QRect area = rect.translated(centre_->pos());
  for (BetBoard* board : {static_cast<BetBoard*>(doubles_), static_cast<BetBoard*>(triples_)}) {
    if (!board->isVisible() || !board->geometry().intersects(area)) continue;
    board->render(&p, board->pos(), QRegion(area.translated(-board->pos())), QWidget::DrawChildren);
  }
  p.restore();
}

// --- the screen ----------------------------------------------------------------------------------

ReruraZodaruScreen::ReruraZodaruScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), clock_(container.read(clockProvider)) {
  setObjectName("reruraZodaruScreen");
  setFocusPolicy(Qt::StrongFocus);
  ProviderContainer* c = &container;
  loading_ = new ReruraZodaruLoadingScreen(
      container, [c](QWidget* parent) { return new ReruraZodaruGameView(*c, parent); }, this);
  ProfileNotifier& profile = container.read(profileProvider);
  lastSessionError_ = profile.state().sessionError;
  profile.select(
      this, [](const ProfileState& s) { return s.sessionError; },
      [this](const std::optional<QString>& error) { onSessionError(error); });
  container.read(reruraZodaruProvider)
      .select(
          this, [](const ReruraZodaruState& s) { return s.hasSocketError; },
          [this](bool error) { onSocketError(error); });
  socketLossTimer_ = clock_.createTimer([this] {
    if (isVisible() && container_.read(reruraZodaruProvider).state().hasSocketError) {
      replaceAllWith(this, QStringLiteral("/login"));
    }
  });
  // After the first frame.
  clock_.singleShot(0, this, [c] {
    c->read(profileProvider).profileApi();
    c->read(showMarqueeProvider).set(false);
  });
}

ReruraZodaruScreen::~ReruraZodaruScreen() {
  // The game's widgets go after this body; none of them paints again.
  releaseArtUnder(kArtPrefix);
}

ReruraZodaruGameView* ReruraZodaruScreen::game() const {
  return qobject_cast<ReruraZodaruGameView*>(loading_->content());
}

void ReruraZodaruScreen::onSessionError(const std::optional<QString>& error) {
  if (error && error != lastSessionError_) {
    const QString text = *error;
    const QString title = text.section(QLatin1Char(':'), 0, 0);
    const QString message = text.section(QLatin1Char(':'), -1);
    AuthNotifier* auth = &container_.read(authProvider);
    ProfileNotifier* profile = &container_.read(profileProvider);
    container_.read(utilsProvider).showSessionExpiredDialog(this, title, message, [auth, profile] {
      auth->logoutApi();
      profile->clearSessionError();
    });
  }
  lastSessionError_ = error;
}

void ReruraZodaruScreen::onSocketError(bool error) {
  if (error) {
    socketLossTimer_->start(kSocketLossMs);
  } else {
    socketLossTimer_->stop();
  }
}

void ReruraZodaruScreen::requestBack() {
  AuthNotifier* auth = &container_.read(authProvider);
  ProcessLauncher* launcher = &container_.read(processLauncherProvider);
  auto* popup = new AppExitPopUp(
      container_, AppExitPopUp::Actions{[auth] { auth->logoutApi(); },
                                        [launcher] { launcher->exitApplication(0); }});
  popup->setLoading(auth->state().loading);
  auth->select(
      popup, [](const AuthState& s) { return s.loading; },
      [popup](bool loading) { popup->setLoading(loading); });
  popup->open(this);
}

void ReruraZodaruScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    requestBack();
    event->accept();
    return;
  }
  const QString text = event->text();
  if (!event->isAutoRepeat() && text.size() == 1 && text[0] >= QLatin1Char('0') &&
      text[0] <= QLatin1Char('9')) {
    event->accept();
    ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
    if (!engine.state().noMoreBet) {
      engine.singleAddBet(text.toInt(), engine.state().selectedValue, 1);
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

void ReruraZodaruScreen::resizeEvent(QResizeEvent*) { loading_->setGeometry(rect()); }

void ReruraZodaruScreen::showEvent(QShowEvent*) { setFocus(Qt::OtherFocusReason); }

}  // namespace tamvi::rerura
