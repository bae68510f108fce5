/*
 * Draws and runs the betting panel: chips, random picks, action buttons, the play and win amounts
 * and a message line. Taps call the engine or the bet provider, and a change in a provider the
 * panel listens to leads to rebuild(), which sets the buttons afresh and repaints only texts that
 * changed. Layout and painting take their places from the same column and box functions. The still
 * parts are kept in layers: the art alone or, once setBeneath() has supplied a ground painter, the
 * ground, art and texts composed together. A blinking message is painted over them on each frame.
 */
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"

#include "core/assets/fonts.h"
#include "core/assets/paint_once.h"
#include "core/services/audio/audio_controller.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/utils/toast_view.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/info/rerura_zodaru_info_dialog.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_result.h"
#include "features/rerura_zodaru/presentation/widgets/single_bet_grid.h"
#include "generated/assets.gen.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

const BottomStyle& S = kBottomStyle;
constexpr const char* kClick = "assets/sound/click_sound.wav";
constexpr const char* kUnselect = "assets/sound/Unselect.mp3";
constexpr const char* kNumSelect = "assets/sound/num_select.mp3";

ImageOptions filled() {
  ImageOptions o;
  o.fit = ImageFit::fill;
  return o;
}

// Finds the art whose path the state names. A path outside this list draws the green button, so a
// new chip image has to be added here to appear.
const AssetGenImage& imageByPath(const QString& path) {
  static const AssetGenImage all[] = {
      rz::chip::coin2,   rz::chip::coin5,   rz::chip::coin10,   rz::chip::coin20, rz::chip::coin50,
      rz::chip::coin100, rz::chip::coin500, rz::chip::coin1000, rz::greenBtn,     rz::pinkBtn};
  for (const AssetGenImage& image : all) {
    if (image.pathString() == path) return image;
  }
  return rz::greenBtn;
}

// Draws the text centred in the box, shrinking it when too wide but never enlarging it: 200 units
// of text in a box of 150 are scaled by 0.75. The stretch changes the height alone.
void fittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, QColor color,
                double stretch = 1.0) {
  const QFontMetricsF m(font);
  // The floor of 1 keeps an empty text from dividing by zero.
  const double w = std::max(1.0, m.horizontalAdvance(text));
  const double scale = std::min(1.0, box.width() / w);
  p.save();
  p.translate(box.center());
  p.scale(scale, scale * stretch);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(-w / 2, -m.height() / 2, w, m.height()), Qt::AlignCenter, text);
  p.restore();
}

// A random triple pick places a hundred numbers where its double places 75.
int tripleCountOf(const RandomPickOption& option) {
  return option.number == 75 ? 100 : option.number;
}

}  // namespace

// --- action button -----------------------------------------------------------------------------

GreenBtnWidget::GreenBtnWidget(Clock& clock, AudioController& audio, QString label, bool enabled,
                               QString sound, QWidget* parent)
    : PressControl(clock, S.buttonPress, parent),
      audio_(audio),
      label_(std::move(label)),
      sound_(std::move(sound)),
      breathStartMs_(clock.elapsedMs()),
      glowTicker_(
          clock,
          [this] {
            // The test looks at the border alone, because that is all the breath changes. A button
            // whose border is partly visible goes on breathing.
            if (const QRegion border = borderRegion();
                !border.isEmpty() && !visibleRegion().intersects(border)) {
              // Covered (an open INFO's board): the breath ends at rest instead of ticking
              // unseen.
              breathStartMs_ = clock_.elapsedMs() - qint64(S.breaths) * 2 * S.glowMs;
              // Back-dating the start makes breathing() false at once, so glowAlpha() now gives
              // the resting value and the record matches what the next paint will draw.
              shownAlpha_ = glowAlpha();
              glowTicker_.stop();
              return;
            }
            // Only a visible change of the border repaints, and only the border.
            const int alpha = glowAlpha();
            if (alpha != shownAlpha_) {
              shownAlpha_ = alpha;
              update(borderRegion());
            }
            // Once the breaths are over glowAlpha() has already returned the resting value above,
            // so the last repaint is requested before the ticker stops.
            if (!breathing()) glowTicker_.stop();
          },
          FrameTicker::kLoopFrameMs) {
  // The cursor is set along with the flag here and in set(), so the hand shows only over a button
  // that can be tapped.
  setEnabledFlag(enabled);
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // The click sound comes first, before whatever the panel binds to the tap.
  connect(this, &PressControl::tapped, this, [this] { audio_.playTapSound(sound_); });
}

// One breath is a rise and a fall, each glowMs long. The cast makes the product 64-bit before it
// is multiplied out.
bool GreenBtnWidget::breathing() const {
  return clock_.elapsedMs() - breathStartMs_ < qint64(S.breaths) * 2 * S.glowMs;
}

int GreenBtnWidget::glowAlpha() const {
  // Breathing border: 0.3 to 0.8 and back every 8 s, ease-in-out sine; at rest 0.3.
  const qint64 t = breathing() ? (clock_.elapsedMs() - breathStartMs_) % (2 * S.glowMs) : 0;
  // A triangle from 0 to 1 and back to 0, which the sine then rounds off. Midway up, half is 0.5,
  // the glow 0.55 and the alpha 140; the peak of 0.8 gives 204.
  const double half = t < S.glowMs ? double(t) / S.glowMs : 2.0 - double(t) / S.glowMs;
  const double glow = 0.3 + 0.5 * QEasingCurve(QEasingCurve::InOutSine).valueForProgress(half);
  return qRound(glow * 255);
}

// Measured from the button's centre, so that scaling presses it inwards evenly. The 3 pixel inset
// leaves room for the stroke and for the shadow, which lies 3 pixels lower and so just reaches the
// widget's bottom edge.
QRectF GreenBtnWidget::box() const {
  return QRectF(-width() / 2.0 + 3, -height() / 2.0 + 3, width() - 6, height() - 6);
}

// The frame round the button without its middle, so a breath does not repaint the label. Disabled
// buttons have no border and give an empty region.
QRegion GreenBtnWidget::borderRegion() const {
  if (!isEnabledFlag()) return {};
  const double s = scale();
  const QRectF b = box();
  const QRectF scaled(QPointF(width() / 2.0 + b.left() * s, height() / 2.0 + b.top() * s),
                      b.size() * s);
  const QRect outer = scaled.toAlignedRect().adjusted(-2, -2, 2, 2);
  // The rounded corners reach further in than the straight sides. At scale 1 a corner takes 14
  // pixels and a side 4, so the part cut out is a cross made of two overlapping rectangles.
  const int corner = int(std::ceil(10 * s)) + 4;
  const QRegion inner = QRegion(outer.adjusted(corner, 4, -corner, -4)) +
                        QRegion(outer.adjusted(4, corner, -4, -corner));
  return QRegion(outer) - inner;
}

// The border breathes from its rest when the button is enabled and shown, or pointed at; a
// breath under way goes on.
void GreenBtnWidget::breathe() {
  if (!isEnabledFlag() || !isVisible()) {
    glowTicker_.stop();
    return;
  }
  if (glowTicker_.isRunning()) return;
  breathStartMs_ = clock_.elapsedMs();
  glowTicker_.start();
}

void GreenBtnWidget::showEvent(QShowEvent* event) {
  PressControl::showEvent(event);
  breathe();
}
// After a hide() the widget no longer counts as visible here, so breathe() takes its stopping
// branch.
void GreenBtnWidget::hideEvent(QHideEvent*) { breathe(); }
void GreenBtnWidget::resizeEvent(QResizeEvent*) {
  // Both layers were drawn for the old size.
  face_.invalidate();
  border_.invalidate();
}

void GreenBtnWidget::set(QString label, bool enabled) {
  // rebuild() calls this on each change of state, so an unchanged button must return early:
  // otherwise its finished glow would start again and it would repaint for nothing.
  if (label == label_ && enabled == isEnabledFlag()) return;
  label_ = std::move(label);
  setEnabledFlag(enabled);
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  breathe();
  update();
}

void GreenBtnWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double s = scale();
  // The face (shadow, art, gloss, label) is drawn again only when it changes; the breathing
  // border goes over it.
  const bool enabled = isEnabledFlag();
  // The key holds whatever changes the face's look: scale, enabling, press and label. A value
  // newly used by paintFace() must join it, or the old face stays on screen.
  const QString face =
      QStringLiteral("%1|%2|%3|%4").arg(s).arg(enabled).arg(isPressed()).arg(label_);
  if (face != faceKey_) {
    face_.invalidate();
    faceKey_ = face;
  }
  // The face goes down before the opacity is set, so the breath fades the border only.
  face_.paint(p, *this, [this, s](QPainter& layer, const QRect&) { paintFace(layer, s); });
  if (!enabled) return;
  const int alpha = glowAlpha();
  if (breathing()) {
    // The stroke, opaque, drawn once and laid over at the breath's alpha: a stroke as tall as
    // the button is filled in more spans than Qt keeps off its thread pool.
    p.setOpacity(alpha / 255.0);
    // The key leaves the alpha out, so one stroked layer serves the whole breath at a given scale.
    border_.paint(p, *this, QStringLiteral("%1|breath").arg(s),
                  [this, s](QPainter& layer, const QRect&) { paintBorder(layer, s, 255); });
    return;
  }
  // At rest the border is one look: blitted from its layer, not stroked each frame. A stroke
  // laid over a clear layer and blended gives the pixels it gives drawn straight.
  border_.paint(p, *this, QStringLiteral("%1|%2").arg(s).arg(alpha),
                [this, s, alpha](QPainter& layer, const QRect&) { paintBorder(layer, s, alpha); });
}

// The painter is moved to the centre because box() is measured from there; the stroke shrinks with
// the button when it is pressed.
void GreenBtnWidget::paintBorder(QPainter& p, double s, int alpha) const {
  p.save();
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(s, s);
  QColor border = S.amber;
  border.setAlpha(alpha);
  p.setPen(QPen(border, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box(), 10, 10);
  p.restore();
}

void GreenBtnWidget::paintFace(QPainter& p, double s) const {
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(s, s);
  const QRectF box = this->box();
  const bool enabled = isEnabledFlag();
  // A pressed button loses its shadow, which makes it look pushed down.
  if (!isPressed()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(box.translated(0, 3), 10, 10);
  }
  (enabled ? rz::gBtnBg : rz::fadeGold).paint(p, box, filled());
  if (enabled) {
    // Gloss on the top half.
    QLinearGradient gloss(box.topLeft(), QPointF(box.left(), box.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(box.adjusted(4, 3, -4, -box.height() / 2), 8, 8);
  }
  // 0.024 H in a box 0.089 H high.
  QFont font = Fonts::poppinsFont(height() * 0.024 / 0.089, 700);
  // A pale green copy one pixel lower lies under the label as a glow. It has to be drawn first, or
  // it would tint the dark text.
  if (enabled) {
    p.setFont(font);
    p.setPen(QColor(120, 255, 140, 90));
    p.drawText(box.translated(0, 1), Qt::AlignCenter, label_);
  }
  p.setFont(font);
  p.setPen(S.darkGreen);
  p.drawText(box, Qt::AlignCenter, label_);
}

// --- chips and random picks -------------------------------------------------------------------

PickButton::PickButton(Clock& clock, Kind kind, QWidget* parent)
    : PressControl(clock, kind == Kind::chip ? S.chipPress : S.pickPress, parent),
      kind_(kind),
      image_(rz::greenBtn) {}

void PickButton::set(QString label, AssetGenImage image, bool selected, bool disabled) {
  // Compared before the members are overwritten. Only a new label or image asks for a repaint
  // here; enabling and selection go through their own setters.
  const bool changed = label != label_ || !(image == image_);
  label_ = std::move(label);
  image_ = image;
  setEnabledFlag(!disabled);
  setSelected(selected);
  if (changed) update();
}

void PickButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const double s = pressScale();
  // Drawn again only when its look changes: a frame of the screen blits it.
  const QString look =
      QStringLiteral("%1|%2|%3|%4").arg(s).arg(label_).arg(image_.pathString()).arg(isSelected());
  look_.paint(painter, *this, look, [this, s](QPainter& p, const QRect&) { paintLook(p, s); });
}

void PickButton::paintLook(QPainter& p, double s) const {
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(s, s);
  // layoutAll() makes these widgets 1.12 times the drawn size, and dividing gives the styled size
  // back: a chip widget of 112 pixels holds a chip of 100. The rest is a margin round the face.
  const double side = std::min(width(), height()) / 1.12;
  const QRectF box = kind_ == Kind::chip ? QRectF(-side / 2, -side / 2, side, side)
                                         : QRectF(-width() / 2.24, -height() / 2.24, width() / 1.12,
                                                  height() / 1.12);
  // A chosen pick turns green whatever its own image is, while a chosen chip keeps its art and
  // gets a ring.
  const AssetGenImage& image = kind_ == Kind::pick && isSelected() ? rz::greenBtn : image_;
  ImageOptions options;
  options.fit = kind_ == Kind::chip ? ImageFit::contain : ImageFit::fill;
  image.paint(p, box, options);
  if (kind_ == Kind::chip && isSelected()) {
    // The chosen chip stands out from its row: a bright gold ring round it.
    p.setBrush(Qt::NoBrush);
    // Both rings share one radius, and the dark one is wider and drawn first. On a chip of 100
    // pixels the strokes are 7.5 and 4.5 wide, which leaves 1.5 pixels of dark edge on either side
    // of the gold.
    p.setPen(QPen(QColor(40, 12, 0), side * 0.075));
    p.drawEllipse(QPointF(0, 0), side * 0.465, side * 0.465);
    p.setPen(QPen(QColor(255, 222, 96), side * 0.045));
    p.drawEllipse(QPointF(0, 0), side * 0.465, side * 0.465);
  }
  const int digits = label_.size();
  double px = box.height() * (kind_ == Kind::chip ? (isSelected() ? 0.32 : 0.30) : 0.42);
  // Longer values get smaller digits: a selected chip of 100 pixels showing 1000 gets 100 * 0.32 *
  // 0.75 = 24. Any text still too wide is shrunk by fittedText().
  if (kind_ == Kind::chip) px *= digits >= 4 ? 0.75 : (digits == 3 ? 0.85 : 1.0);
  fittedText(p, box.adjusted(2, 0, -2, 0), label_, Fonts::poppinsFont(px, 900), Qt::black);
}

// --- the panel ---------------------------------------------------------------------------------

ReruraZodaruBottom::ReruraZodaruBottom(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      engine_(container.read(reruraZodaruProvider)),
      audio_(container.read(audioControllerProvider)),
      blinkTicker_(
          clock_, [this] { update(messageRect()); }, FrameTicker::kLoopFrameMs) {
  setObjectName("reruraZodaruBottom");
  const QString click = QString::fromLatin1(kClick);
  // The action buttons begin disabled; the rebuild() at the end of the constructor gives them
  // their real state.
  doubleUp_ = new GreenBtnWidget(clock_, audio_, QStringLiteral("DOUBLE UP"), false, click, this);
  doubleUp_->setObjectName("doubleUpButton");
  betOrRepeat_ = new GreenBtnWidget(clock_, audio_, QStringLiteral("BET"), false, click, this);
  betOrRepeat_->setObjectName("betButton");
  info_ = new GreenBtnWidget(clock_, audio_, QStringLiteral("INFO"), false, click, this);
  info_->setObjectName("infoButton");
  clear_ = new GreenBtnWidget(clock_, audio_, QStringLiteral("CLEAR"), false,
                              QString::fromLatin1(kUnselect), this);
  clear_->setObjectName("clearButton");
  const ReruraZodaruState& s = engine_.state();
  // The number of chips and picks is fixed here from the state at construction. Later lists may be
  // shorter or longer, so rebuild() and the tap handlers check the index against both.
  for (int i = 0; i < s.chips.size(); ++i) {
    auto* chip = new PickButton(clock_, PickButton::Kind::chip, this);
    chip->setObjectName(QStringLiteral("chip%1").arg(i));
    chips_ << chip;
  }
  for (int i = 0; i < s.randomPickOptions.size(); ++i) {
    auto* d = new PickButton(clock_, PickButton::Kind::pick, this);
    d->setObjectName(QStringLiteral("randomDouble%1").arg(i));
    doubles_ << d;
    auto* t = new PickButton(clock_, PickButton::Kind::pick, this);
    t->setObjectName(QStringLiteral("randomTriple%1").arg(i));
    triples_ << t;
  }
  singles_ = new SingleBetGrid(container, this);
  result_ = new ReruraZodaruResult(container, this);
  // The handlers are bound by position in the button lists, so those lists have to be filled
  // before this.
  bindActions();

  engine_.listen(this, [this](const ReruraZodaruState&) { rebuild(); });
  container.read(reruraZodaruResultProvider).listen(this, [this](const auto&) { rebuild(); });
  container.read(connectivityProvider).listen(this, [this](const auto&) { rebuild(); });
  container.read(globalSettingsProvider).listen(this, [this](const auto&) { rebuild(); });
  container.read(reruraZodaruBetProvider).listen(this, [this](const auto&) { rebuild(); });
  rebuild();
}

// The page picked for triples, or "000" when the index is out of range. Both the triple bets and
// their highlighting use it, so a pick lights up on the page it was placed on.
QString ReruraZodaruBottom::triplePage() const {
  const ReruraZodaruState& s = engine_.state();
  if (s.selectIndex < 0 || s.selectIndex >= s.triplePageLabels.size()) return QStringLiteral("000");
  return s.triplePageLabels[s.selectIndex];
}

// A blank message is replaced by the footer, which stands still; blinking() uses the same test to
// tell the two apart.
QString ReruraZodaruBottom::messageText() const {
  const QString message = engine_.state().showMessage;
  return message.trimmed().isEmpty() ? QString::fromLatin1(kFooter) : message;
}

QString ReruraZodaruBottom::playText() const {
  return QString::number(engine_.state().displayPlayAmount);
}

// No win gives an empty text, which makes paintTexts() leave out the " Win :" label too. The
// trailing spaces are measured with the number and keep it off the right margin.
QString ReruraZodaruBottom::winText() const {
  const int win = container_.read(reruraZodaruResultProvider).state().winAmount;
  return win != 0 ? QStringLiteral("%1  ").arg(win) : QString();
}

// The panel is the context of each connection, so the handlers are disconnected when it is
// destroyed. State is read at the moment of the tap, not when binding.
void ReruraZodaruBottom::bindActions() {
  ReruraZodaruNotifier* engine = &engine_;
  ProviderContainer* c = &container_;
  AudioController* audio = &audio_;
  connect(doubleUp_, &GreenBtnWidget::tapped, this, [engine] { engine->doubleAllBets(); });
  connect(betOrRepeat_, &GreenBtnWidget::tapped, this, [engine, c] {
    // The button's look follows the same setting: "BET" books and prints, "REPEAT" restores.
    if (c->read(globalSettingsProvider).state().autoClaim) {
      // The lines are copied first, so the booking gets them as they stood at the tap, whatever
      // the next call does to the state.
      const QList<TcBetModel> lines = engine->state().addReruraZodaruBets;
      engine->saveLastBetsForRepeat();
      c->read(reruraZodaruBetProvider).reruraZodaruBetApi(lines, true);
    } else {
      engine->repeatBets();
    }
  });
  connect(info_, &GreenBtnWidget::tapped, this,
          [this, c] { openReruraZodaruInfoDialog(this, *c); });
  connect(clear_, &GreenBtnWidget::tapped, this, [engine] { engine->clearBets(); });
  for (int i = 0; i < chips_.size(); ++i) {
    connect(chips_[i], &PickButton::tapped, this, [engine, audio, i] {
      const ReruraZodaruState& s = engine->state();
      if (s.noMoreBet || i >= s.chips.size()) return;
      // Copied out before the engine is called, because s refers to the engine's own state, which
      // those calls may change.
      const int value = s.chips[i].value;
      audio->playTapSound(QString::fromLatin1(kClick));
      engine->setResetOne();
      engine->selectChips(i, value);
    });
  }
  for (int i = 0; i < doubles_.size(); ++i) {
    connect(doubles_[i], &PickButton::tapped, this, [engine, audio, i] {
      const ReruraZodaruState& s = engine->state();
      if (s.noMoreBet || i >= s.randomPickOptions.size()) return;
      const int number = s.randomPickOptions[i].number;
      audio->playTapSound(QString::fromLatin1(kNumSelect));
      engine->randomDoubleBets(number, s.selectedValue, i);
    });
    // Differs from the double beside it in two ways: the count goes through tripleCountOf(), so 75
    // becomes 100, and the bets go to the page selected at that moment.
    connect(triples_[i], &PickButton::tapped, this, [this, engine, audio, i] {
      const ReruraZodaruState& s = engine->state();
      if (s.noMoreBet || i >= s.randomPickOptions.size()) return;
      const int count = tripleCountOf(s.randomPickOptions[i]);
      audio->playTapSound(QString::fromLatin1(kNumSelect));
      engine->randomTripleBets(count, s.selectedValue, triplePage(), i);
    });
  }
}

// Derives the whole look of the panel from current state, so it can run at any time and as often
// as wanted. Once betting is closed by noMoreBet, all the buttons set here are disabled.
void ReruraZodaruBottom::rebuild() {
  const ReruraZodaruState& s = engine_.state();
  const bool open = !s.noMoreBet;
  const bool pending = !s.addReruraZodaruBets.isEmpty();
  doubleUp_->set(QStringLiteral("DOUBLE UP"), open && pending);
  if (container_.read(globalSettingsProvider).state().autoClaim) {
    // A booking under way disables BET, so a second tap cannot book the same lines again.
    const bool loading = container_.read(reruraZodaruBetProvider).state().loading;
    betOrRepeat_->set(QStringLiteral("BET"), open && !loading && pending);
  } else {
    // REPEAT needs earlier bets to restore and does not look at pending ones, unlike DOUBLE UP,
    // CLEAR and BET.
    betOrRepeat_->set(QStringLiteral("REPEAT"),
                      open && s.canRepeatBet && !s.lastReruraZodaruBets.isEmpty());
  }
  info_->set(QStringLiteral("INFO"), open);
  clear_->set(QStringLiteral("CLEAR"), open && pending);

  for (int i = 0; i < chips_.size() && i < s.chips.size(); ++i) {
    const CoinModel& chip = s.chips[i];
    chips_[i]->set(QString::number(chip.value), imageByPath(chip.image),
                   s.selectedIndex == i && !s.resetOne, !open);
  }
  const QString page = triplePage();
  for (int i = 0; i < doubles_.size() && i < s.randomPickOptions.size(); ++i) {
    const RandomPickOption& option = s.randomPickOptions[i];
    // selectRenDouble counts only while tracked doubles exist, so a leftover index lights no
    // button.
    doubles_[i]->set(QString::number(option.number), imageByPath(option.image),
                     !s.ranDoubleTrackList.isEmpty() && s.selectRenDouble == i, !open);
    // Several triples can be lit at once, one for each tracked pick on the page shown; changing
    // the page changes which ones are.
    bool selected = false;
    for (const TripleTrack& track : s.ranTripleTrackList) {
      selected = selected || (track.catId == page && track.index == i);
    }
    triples_[i]->set(QString::number(tripleCountOf(option)), rz::pinkBtn, selected, !open);
  }
  const bool blinking = !s.showMessage.trimmed().isEmpty();
  // The start time is set only when the blink begins. Setting it on each rebuild would throw the
  // pulse back to its dimmest point at every change of state.
  if (blinking && !blinkTicker_.isRunning()) {
    blinkStartMs_ = clock_.elapsedMs();
    blinkTicker_.start();
  } else if (!blinking) {
    blinkTicker_.stop();
  }
  markBanner();
  // Only the texts that changed repaint.
  const QString play = playText() + QLatin1Char('|') + winText();
  if (play != shownPlay_) {
    shownPlay_ = play;
    update(playRect());
  }
  // The suffix makes a switch between blinking and still count as a change even when the words are
  // the same.
  const QString message = messageText() + (blinking ? "b" : "-");
  if (message != shownMessage_) {
    shownMessage_ = message;
    update(messageRect());
  }
}

// Centred at the foot of the left column, with a gap of 0.004 of the width: 6.4 pixels at 1600.
QRectF ReruraZodaruBottom::playBox() const {
  const QRectF left = leftColumn();
  const double w = W_;
  return QRectF(left.center().x() - S.playW * w / 2, left.bottom() - S.playH * w - 0.004 * w,
                S.playW * w, S.playH * w);
}

// The middle 80 percent of the chips' tray, along its bottom edge. The tray starts 0.06 of the
// width below the column's top, under the singles grid.
QRectF ReruraZodaruBottom::lineBox() const {
  const QRectF middle = middleColumn();
  const double w = W_;
  const QRectF tray(middle.left(), middle.top() + 0.06 * w, middle.width(), S.chipBgH * H_);
  return QRectF(tray.left() + tray.width() * 0.1, tray.bottom() - S.messageH * w - 0.004 * w,
                tray.width() * 0.8, S.messageH * w);
}

QRect ReruraZodaruBottom::playRect() const { return playBox().toAlignedRect(); }

// One pixel more on the right and bottom than on the left and top, because the blinking text has a
// shadow moved by one pixel that way.
QRect ReruraZodaruBottom::messageRect() const {
  return lineBox().toAlignedRect().adjusted(-1, -1, 2, 2);
}

bool ReruraZodaruBottom::blinking() const {
  return !engine_.state().showMessage.trimmed().isEmpty();
}

// With a ground painter the panel fills its whole rectangle itself, so Qt is told to draw nothing
// under it. An empty function returns to painting over the parent.
void ReruraZodaruBottom::setBeneath(Beneath beneath) {
  beneath_ = std::move(beneath);
  setAttribute(Qt::WA_OpaquePaintEvent, bool(beneath_));
  // A null pixmap never matches the wanted size, so the next composed paint starts from the ground
  // again.
  composed_ = QPixmap();
  panel_.invalidate();  // the layer holds the art then
  update();
}

void ReruraZodaruBottom::setScreenSize(double W, double H) {
  if (W != W_ || H != H_) {
    panel_.invalidate();
    composed_ = QPixmap();
  }
  // Stored before layoutAll(), since the columns and boxes it uses are computed from these.
  W_ = W;
  H_ = H;
  singles_->setScreenWidth(W);
  result_->setScreenWidth(W);
  layoutAll();
}

double ReruraZodaruBottom::wantedHeight() const {
  // The tallest column decides, and the rise is added because the strips of random picks stand
  // that much above the side columns.
  return std::max({S.leftH * W_, S.middleMinH * W_, 0.06 * W_ + S.chipBgH * H_}) + S.rise * W_;
}

QRectF ReruraZodaruBottom::leftColumn() const {
  return QRectF(0, height() - S.leftH * W_, S.leftW * W_, S.leftH * W_);
}
QRectF ReruraZodaruBottom::rightColumn() const {
  return QRectF(width() - S.leftW * W_, height() - S.leftH * W_, S.leftW * W_, S.leftH * W_);
}
// Takes the width the two side columns leave. Its height is the larger of its minimum and the
// singles row plus the tray, the same terms as in wantedHeight().
QRectF ReruraZodaruBottom::middleColumn() const {
  const double h = std::max(S.middleMinH * W_, 0.06 * W_ + S.chipBgH * H_);
  return QRectF(S.leftW * W_, height() - h, width() - 2 * S.leftW * W_, h);
}

void ReruraZodaruBottom::resizeEvent(QResizeEvent*) {
  panel_.invalidate();
  composed_ = QPixmap();
  layoutAll();
}

void ReruraZodaruBottom::layoutAll() {
  const double w = W_;
  const QRectF left = leftColumn(), middle = middleColumn(), right = rightColumn();
  // Spreads the buttons evenly over a row centred on the column, each in the middle of its cell:
  // four in a row of 400 have their centres at 50, 150, 250 and 350. The height is the middle of
  // the strip that paintArt() draws behind them.
  auto row = [&](const QList<PickButton*>& buttons, const QRectF& column) {
    const double rowW = S.pickRowW * w;
    const double x0 = column.center().x() - rowW / 2;
    // The minimum of 1 avoids dividing by zero when the state offered no picks; the chips below do
    // the same.
    const double step = rowW / std::max<qsizetype>(1, buttons.size());
    const double bw = S.pickW * w * 1.12, bh = S.pickH * w * 1.12;
    const double cy = column.top() - S.rise * w + S.stripH * w / 2;
    for (int i = 0; i < buttons.size(); ++i) {
      buttons[i]->setGeometry(QRectF(x0 + step * (i + 0.5) - bw / 2, cy - bh / 2, bw, bh).toRect());
    }
  };
  row(doubles_, left);
  row(triples_, right);
  result_->setGeometry(QRectF(left.center().x() - S.resultW * w / 2,
                              left.top() - S.rise * w + S.stripH * w + 0.004 * w, S.resultW * w,
                              S.resultH * w)
                           .toRect());
  singles_->setGeometry(
      QRectF(middle.center().x() - 0.21 * w, middle.top(), 0.42 * w, 0.06 * w).toRect());
  const double chipTop = middle.top() + 0.06 * w;
  const double chipH = S.chipBgH * H_;
  const double chipSide = S.chip * w * 1.12;
  // The chips share 86 percent of the tray. In a tray 1000 wide, five chips stand 172 apart with
  // the first centre at 156.
  const double chipStep = middle.width() * 0.86 / std::max<qsizetype>(1, chips_.size());
  const double chipX0 = middle.center().x() - chipStep * chips_.size() / 2;
  // Centred in what the message line leaves of the tray, so the chips sit a little above its
  // middle.
  const double chipCy = chipTop + (chipH - S.messageH * w) / 2;
  for (int i = 0; i < chips_.size(); ++i) {
    chips_[i]->setGeometry(QRectF(chipX0 + chipStep * (i + 0.5) - chipSide / 2,
                                  chipCy - chipSide / 2, chipSide, chipSide)
                               .toRect());
  }
  const double bw = S.buttonW * w, bh = S.buttonH * H_;
  // The same offset below the strip as the result box on the left, so the two start at one height.
  const double gridTop = right.top() - S.rise * w + S.stripH * w + 0.004 * w;
  const double gx = right.center().x() - bw;
  GreenBtnWidget* const order[4] = {doubleUp_, betOrRepeat_, info_, clear_};
  for (int i = 0; i < 4; ++i) {
    // Fills row by row: index 2, INFO, gets row 1 and column 0, the lower left.
    const int row = i / 2, column = i % 2;  // two by two
    order[i]->setGeometry(QRectF(gx + column * bw, gridTop + row * bh, bw, bh).toRect());
  }
  markBanner();
  update();
}

// The message's rectangle depends on the layout and its presence on the state, so both layoutAll()
// and rebuild() call this. An empty rectangle is passed when nothing blinks.
void ReruraZodaruBottom::markBanner() {
  ToastBanner::mark(this, blinking() ? messageRect() : QRect());
}

void ReruraZodaruBottom::paintEvent(QPaintEvent* event) {
  const QRect dirty = event->rect();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (beneath_) {
    // Either way the panel is drawn before the message, which would otherwise be covered.
    paintComposed(p);
  } else {
    paintPanel(p, dirty);
  }
  // The blinking message line, over the panel.
  const QRectF line = lineBox();
  if (!blinking() || !line.adjusted(-2, -2, 2, 2).intersects(dirty)) return;
  const double w = W_;
  // Runs from 0.2 up to 1 and back. Halfway up v is 0.6, which gives the plate an alpha of 38 and
  // the shadow 76; the white text itself stays opaque, so the words can be read throughout.
  const qint64 t = (clock_.elapsedMs() - blinkStartMs_) % (2 * S.blinkMs);
  const double v =
      0.2 + 0.8 * (t < S.blinkMs ? double(t) / S.blinkMs : 2.0 - double(t) / S.blinkMs);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, int(255 * 0.25 * v)));
  p.drawRoundedRect(line, 6, 6);
  QColor shadow(0, 0, 0, int(255 * 0.5 * v));
  fittedText(p, line.translated(1, 1), messageText(), Fonts::poppinsFont(0.011 * w, 900), shadow);
  fittedText(p, line, messageText(), Fonts::poppinsFont(0.011 * w, 900), Qt::white);
}

void ReruraZodaruBottom::paintComposed(QPainter& p) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
  const bool blinks = blinking();
  // A blinking message is left out of the kept picture, because paintEvent() draws it over the
  // copy. When it starts or ends, this string changes and the line's ground is restored or the
  // footer drawn.
  const QString texts = playText() + QLatin1Char('|') + winText() + QLatin1Char('|') +
                        (blinks ? QString() : messageText());
  // Where the paint draws the texts.
  const QRect textRects[] = {playBox().adjusted(-4, -8, 4, 8).toAlignedRect(),
                             lineBox().adjusted(-2, -2, 2, 2).toAlignedRect()};
  if (composed_.size() != pixels || composed_.devicePixelRatio() != ratio) {
    composed_ = QPixmap(pixels);  // opaque: the ground covers every pixel
    composed_.setDevicePixelRatio(ratio);
    QPainter layer(&composed_);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.setRenderHint(QPainter::SmoothPixmapTransform);
    // The ground comes first and the art over it, uncached, since this pixmap already keeps the
    // result.
    beneath_(layer, rect());
    paintArt(layer, false);
    // The painter is ended before parts of the pixmap are copied, so the copies hold the finished
    // drawing.
    layer.end();
    // The ground under the texts, to draw a changed text again over: nothing else changes, so
    // nothing beneath is needed again.
    textGround_.clear();
    for (const QRect& r : textRects) textGround_.push_back({r, layerPart(composed_, r)});
    // An empty record never equals the new texts, which hold at least the separators, so they are
    // drawn just below.
    composedTexts_.clear();
  }
  if (texts != composedTexts_) {
    QPainter layer(&composed_);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TextGround& ground : textGround_) {
      layer.save();
      // The clip keeps glyphs inside the area that the next change restores; a spill would stay in
      // the picture.
      layer.setClipRect(ground.rect);
      layer.drawPixmap(ground.rect.topLeft(), ground.pixmap);
      paintTexts(layer, ground.rect);
      layer.restore();
    }
    layer.end();
    composedTexts_ = texts;
  }
  // The paint's clip keeps the copy to what is dirty.
  blitPixmap(p, QPointF(0, 0), composed_);
}

void ReruraZodaruBottom::paintPanel(QPainter& p, const QRect& dirty) {
  // The art is in its own layer here and the texts are drawn straight over it, so a new amount
  // does not touch the layer.
  paintArt(p, true);
  paintTexts(p, dirty);
}

// Draws the art through the panel's layer or directly. The direct way is for a caller that keeps
// the outcome itself, as paintComposed() does.
void ReruraZodaruBottom::paintArt(QPainter& p, bool cached) {
  const double w = W_;
  const QRectF left = leftColumn(), middle = middleColumn(), right = rightColumn();
  const QRectF play = playBox();
  const QRectF tray(middle.left(), middle.top() + 0.06 * w, middle.width(), S.chipBgH * H_);
  // The strips, the play box and the chips' tray never change. Apart, they do not overlap: drawn
  // straight over the ground they give the pixels their layer gives. Either layer holds them,
  // so they are not kept decoded.
  const auto art = [&](QPainter& layer) {
    paintOnce(rz::doubleNumBg, layer,
              QRectF(left.center().x() - S.doublesStripW * w / 2, left.top() - S.rise * w,
                     S.doublesStripW * w, S.stripH * w),
              filled());
    paintOnce(rz::tripleNumBg, layer,
              QRectF(right.center().x() - S.triplesStripW * w / 2, right.top() - S.rise * w,
                     S.triplesStripW * w, S.stripH * w),
              filled());
    paintOnce(rz::playWinBg, layer, play, filled());
    paintOnce(rz::placeChipBg, layer, tray, filled());
  };
  if (cached) {
    panel_.paint(p, *this, [&](QPainter& layer, const QRect&) { art(layer); });
  } else {
    art(p);
  }
}

void ReruraZodaruBottom::paintTexts(QPainter& p, const QRect& dirty) {
  const double w = W_;
  const QRectF play = playBox();
  // A button's border or the blinking line repaints on its own: draw only the texts it reaches.
  if (play.adjusted(-4, -8, 4, 8).intersects(dirty)) {
    const QString win = winText();
    QFont stake = Fonts::poppinsFont(0.013 * w, 700);
    QFont winLabel = Fonts::poppinsFont(0.01 * w * 1.3, 700);
    QFont winAmount = Fonts::poppinsFont(0.012 * w * 1.3, 700);
    const QFontMetricsF ms(stake), ml(winLabel), ma(winAmount);
    const QString label = QStringLiteral(" Win :");
    // The parts are measured first so that the line can end at the right: in a box 200 wide ending
    // at 300, a text of 90 starts at 300 - 12 - 90 = 198.
    const double total =
        ms.horizontalAdvance(playText()) +
        (win.isEmpty() ? 0 : ml.horizontalAdvance(label) + ma.horizontalAdvance(win));
    double x = play.right() - play.width() * 0.06 - total;
    const double base = play.center().y() + ms.ascent() / 2.6;
    p.save();
    p.setPen(Qt::white);
    p.setFont(stake);
    // The origin is moved to the baseline before stretching, so the digits grow upwards from it.
    // The width is not scaled, so the measured advances still hold for what follows.
    p.translate(0, base);
    p.scale(1, 1.3);
    p.drawText(QPointF(x, 0), playText());
    p.restore();
    x += ms.horizontalAdvance(playText());
    // The win part continues from where the amount ended, with the painter restored: its fonts
    // carry the 1.3 in their size instead.
    if (!win.isEmpty()) {
      p.save();
      p.setPen(S.green);
      p.setFont(winLabel);
      p.drawText(QPointF(x, base), label);
      x += ml.horizontalAdvance(label);
      p.setFont(winAmount);
      p.drawText(QPointF(x, base), win);
      p.restore();
    }
  }
  // The message line, when it does not blink.
  const QRectF line = lineBox();
  // Only the still footer is drawn here; a blinking message has its own drawing in paintEvent().
  if (blinking() || !line.adjusted(-2, -2, 2, 2).intersects(dirty)) return;
  fittedText(p, line, messageText(), Fonts::poppinsFont(0.011 * w, 700), Qt::white);
}

}  // namespace tamvi::rerura
