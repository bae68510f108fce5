/*
 * Builds and drives the login form: a card of rows laid out once, then rescaled from its design
 * sizes whenever the window is resized. The button and the Enter key both end in handleLogin,
 * which checks the fields, stores the credentials and hands them to the auth notifier. The
 * notifier's state comes back through a listener that calls showAuth, so the loader, the error
 * text and the button's busy look depend on that state alone. Entering the screen also silences
 * the games, one event-loop turn after construction.
 */
#include "features/auth/login_screen.h"

#include "core/assets/fonts.h"
#include "core/services/audio/audio_controller.h"
#include "core/services/update/process_launcher.h"
#include "core/services/window/window_access.h"
#include "core/storage/local_storage.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/design_metrics.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/hover_icon_button.h"
#include "features/auth/auth_notifier.h"
#include "generated/assets.gen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tamvi {
namespace {

const LoginStyle& S = kLoginStyle;

// The colour is written with its alpha, so a translucent colour stays translucent in the style
// sheet. The font set here lasts only until scaleCard replaces it for captions registered by
// addCaption.
QLabel* caption(const QString& text, const QColor& color, int px, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(Fonts::poppinsFont(px, bold ? 700 : 400));
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
  return label;
}

class ImageBox final : public QWidget {
 public:
  ImageBox(AssetGenImage image, ImageFit fit, QWidget* parent)
      : QWidget(parent), image_(image), fit_(fit) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    ImageOptions options;
    options.fit = fit_;
    image_.paint(p, rect(), options);
  }

 private:
  AssetGenImage image_;
  ImageFit fit_;
};

bool isEnter(const QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A held Enter repeats: only the first press submits, the repeats are swallowed.
bool submitsOnEnter(const QKeyEvent* key) { return isEnter(key) && !key->isAutoRepeat(); }

}  // namespace

// The text is rewritten in place and nothing is rejected: typing "ab1" leaves "AB1". The cursor
// position is left untouched.
QValidator::State UpperCaseTextFormatter::validate(QString& input, int&) const {
  input = input.toUpper();
  return Acceptable;
}

// The ticker runs only during a press animation. Each tick asks for a repaint before testing for
// the end, so the final scale is also drawn before the ticking stops.
LoginButton::LoginButton(Clock& clock, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), clock_(clock), onTap_(std::move(onTap)), ticker_(clock, [this] {
        update();
        if (press_.finished(clock_.elapsedMs())) ticker_.stop();
      }) {
  setCursor(Qt::PointingHandCursor);
  // A tween from 1 to 1 with no duration: the button rests at full size until the first press.
  press_ = Tween{1, 1, 0, 0};
}

void LoginButton::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

// Computed from the clock on demand, so a paint between two ticks still shows the right size.
double LoginButton::scale() const { return press_.value(clock_.elapsedMs()); }

// The new tween starts from the size shown now, not from an end value. A release while the image
// is at 0.96 grows from 0.96 to 1 without first jumping to 0.92.
void LoginButton::pressTo(double target) {
  const qint64 now = clock_.elapsedMs();
  press_ = Tween{press_.value(now), target, now, S.pressMs};
  ticker_.start();
}

void LoginButton::mousePressEvent(QMouseEvent* event) {
  if (busy_ || event->button() != Qt::LeftButton) return;
  pressed_ = true;
  pressTo(S.pressedScale);
}

// Only a release that follows an accepted press counts. The image grows back in every such case,
// but the tap needs the pointer still inside and the button not busy, so dragging off cancels it,
// as does a login that started in between.
void LoginButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return;
  pressed_ = false;
  pressTo(1);
  if (!busy_ && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// The image shrinks around its centre while the widget keeps its size and its click area. At a
// width of 240 and a scale of 0.92 the image is 220.8 wide and starts 9.6 from the left.
void LoginButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(busy_ ? S.disabledOpacity : 1.0);
  const double k = scale();
  const QSizeF size(width() * k, height() * k);
  const QRectF box(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  assets::loginBtn.paint(p, box, fitted(ImageFit::fill));
}

LoginScreen::LoginScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      auth_(container.read(authProvider)),
      storage_(container.read(localStorageProvider)),
      utils_(container.read(utilsProvider)) {
  // Strong focus lets the screen itself take key presses, so Enter also submits through
  // keyPressEvent when no field has the focus.
  setObjectName("loginScreen");
  setFocusPolicy(Qt::StrongFocus);

  // The card's rows top to bottom; the order of creation is the order of focus.
  card_ = new ImageBox(assets::memberLoginBg, ImageFit::fill, this);
  card_->setObjectName("loginCard");
  auto* layout = new QVBoxLayout(card_);
  addHeading(*layout);
  user_ = addField(*layout, QStringLiteral("Username"), "userName", false);
  user_->setValidator(new UpperCaseTextFormatter(user_));
  password_ = addField(*layout, QStringLiteral("Password"), "password", true);
  addRememberRow(*layout);
  addStatus(*layout);
  addSubmit(*layout);
  // Must follow the builders, because it dereferences the title, lock, fields and check box they
  // create. It gives the card usable sizes before the first resize arrives.
  scaleCard(1);
  addWindowControls();

  // Remembers the last loading flag so the listener can tell a login that has just failed from any
  // other error. Only a change from loading to not loading with an error moves the focus to the
  // user name; the message for an empty field leaves the focus where it is.
  wasLoading_ = auth_.state().loading;
  auth_.listen(this, [this](const AuthState& state) {
    const bool failed = wasLoading_ && !state.loading && state.errorMessage.has_value();
    wasLoading_ = state.loading;
    showAuth();
    if (failed) user_->setFocus();
  });
  showAuth();
  restoreCredentials();
  // Queued, so it runs after the constructor has returned and control is back in the event loop.
  // With this screen as the context, the call is dropped if the screen is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { enter(); }, Qt::QueuedConnection);
}

// Records the design size beside the label, so scaleCard computes each font from the original
// number and rounding errors do not add up over many resizes.
QLabel* LoginScreen::addCaption(const QString& value, const QColor& color, int px, bool bold) {
  QLabel* label = caption(value, color, px, bold, card_);
  captions_ << Caption{label, px, bold};
  return label;
}

void LoginScreen::addHeading(QVBoxLayout& layout) {
  layout.addWidget(addCaption(QStringLiteral("FOR AMUSEMENT ONLY"), S.label, S.noticePx, true), 0,
                   Qt::AlignRight);
  auto* titleRow = new QHBoxLayout();
  title_ = new ImageBox(assets::memberLoginText, ImageFit::contain, card_);
  lock_ = new ImageBox(assets::lockIcon, ImageFit::contain, card_);
  titleRow->addWidget(title_, 1);
  titleRow->addWidget(lock_);
  layout.addLayout(titleRow);
}

QLineEdit* LoginScreen::addField(QVBoxLayout& layout, const QString& label, const char* name,
                                 bool masked) {
  layout.addWidget(addCaption(label, S.label, S.labelPx, true));
  // The box draws the field's background and the line edit inside it is transparent. The box is
  // kept because its height and its layout's margins are rescaled later.
  auto* box = new ImageBox(assets::textfiledBg, ImageFit::fill, card_);
  fieldBoxes_ << box;
  auto* boxLayout = new QHBoxLayout(box);
  auto* edit = new QLineEdit(box);
  edit->setObjectName(name);
  // The font is set with the card's scale (scaleCard): the application's face.
  edit->setStyleSheet(
      QStringLiteral("QLineEdit { background: transparent; border: none; color: "
                     "white; lineedit-password-character: 42; }"));
  if (masked) edit->setEchoMode(QLineEdit::Password);
  boxLayout->addWidget(edit);
  layout.addWidget(box);
  edit->installEventFilter(this);
  // Typing clears an old error. The test avoids a state change on every keystroke when there is no
  // error to clear.
  connect(edit, &QLineEdit::textChanged, this, [this] {
    if (auth_.state().errorMessage) auth_.setErrorMessage(std::nullopt);
  });
  return edit;
}

void LoginScreen::addRememberRow(QVBoxLayout& layout) {
  auto* rememberRow = new QHBoxLayout();
  remember_ = new QCheckBox(card_);
  remember_->setObjectName("rememberMe");
  remember_->installEventFilter(this);
  rememberLabel_ = addCaption(QStringLiteral("Remember Me"), Qt::white, S.rememberPx, false);
  rememberLabel_->setObjectName("rememberMeLabel");
  rememberLabel_->setCursor(Qt::PointingHandCursor);
  // A plain label does not react to clicks, so the event filter makes it toggle the check box.
  rememberLabel_->installEventFilter(this);
  rememberRow->addWidget(remember_);
  rememberRow->addWidget(rememberLabel_);
  rememberRow->addStretch();
  layout.addLayout(rememberRow);
}

void LoginScreen::addStatus(QVBoxLayout& layout) {
  loader_ = new DottedCircularProgressIndicator(clock_, 13, S.loader, 8, card_);
  loader_->setObjectName("loginLoader");
  layout.addWidget(loader_, 0, Qt::AlignHCenter);
  error_ = addCaption(QString(), S.error, S.errorPx, true);
  error_->setObjectName("loginError");
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  layout.addWidget(error_);
  // Takes up the spare height, which keeps the button and the sign-up line at the bottom of the
  // card.
  layout.addStretch();
}

void LoginScreen::addSubmit(QVBoxLayout& layout) {
  // The tap sound belongs to the button only: submitting with Enter calls handleLogin directly and
  // is silent.
  button_ = new LoginButton(
      clock_,
      [this] {
        container_.read(audioControllerProvider)
            .playTapSound(assets::sound::loginChik.pathString());
        handleLogin();
      },
      card_);
  button_->setObjectName("loginButton");
  layout.addWidget(button_, 0, Qt::AlignHCenter);
  signUp_ = addCaption(
      QStringLiteral("New User ? <span style='color:%1'>Sign up here</span>").arg(S.signUp.name()),
      Qt::white, S.signUpPx, false);
  signUp_->setTextFormat(Qt::RichText);
  layout.addWidget(signUp_, 0, Qt::AlignHCenter);
}

void LoginScreen::addWindowControls() {
  // Both buttons are children of the screen, not of the card, and belong to no layout; resizeEvent
  // places them by hand.
  minimise_ = new HoverIconButton(
      clock_, assets::icon::minimizeIcon, [this] { minimise(); }, 30, this);
  minimise_->setObjectName("minimiseButton");
  close_ = new HoverIconButton(
      clock_, assets::icon::closeIcon, [this] { closeApplication(); }, 30, this);
  close_->setObjectName("closeButton");
}

// Tests isHidden, not isVisible, so the result is right even while the screen itself has not been
// shown yet.
QString LoginScreen::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

// Redraws everything from the current state instead of tracking changes, so it can be called at
// any time once the rows exist.
void LoginScreen::showAuth() {
  const AuthState& s = auth_.state();
  loader_->setVisible(s.loading);
  error_->setText(s.errorMessage.value_or(QString()));
  error_->setVisible(s.errorMessage.has_value());
  button_->setBusy(s.loading);
}

// The check box follows the stored choice in both cases, but the fields are filled only when that
// choice was to remember.
void LoginScreen::restoreCredentials() {
  storage_.getCredentials(this, [this](const Credentials& stored, const QString&) {
    remember_->setChecked(stored.remember);
    if (!stored.remember) return;
    user_->setText(stored.username.toUpper());
    password_->setText(stored.password);
  });
}

void LoginScreen::enter() {
  user_->setFocus();
  container_.read(gameTeardownProvider).silenceForAccountScreen();
}

// Both texts are trimmed, the password too, so "abc " is sent as "abc" and a field of spaces
// counts as empty. Saving comes before the request, so the credentials are stored whether or not
// the login then succeeds.
void LoginScreen::handleLogin() {
  const QString name = user_->text().trimmed();
  const QString secret = password_->text().trimmed();
  if (name.isEmpty() || secret.isEmpty()) {
    auth_.setErrorMessage(QStringLiteral("Please enter username and password"));
    return;
  }
  storage_.saveCredentials(name, secret, remember_->isChecked());
  auth_.loginApi(name, secret);
}

// Sees events of the two fields, the check box and its label before they do. Returning true for
// Enter, repeats included, ends the event here, so the same press cannot go on to keyPressEvent
// and submit twice.
bool LoginScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
    if (submitsOnEnter(static_cast<QKeyEvent*>(event))) handleLogin();
    return true;
  }
  if (watched == rememberLabel_ && event->type() == QEvent::MouseButtonRelease) {
    remember_->setChecked(!remember_->isChecked());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void LoginScreen::keyPressEvent(QKeyEvent* event) {
  if (isEnter(event)) {
    if (submitsOnEnter(event)) handleLogin();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A window in full screen first leaves that mode and is minimised after a delay of 100 ms. The
// guarded pointer covers the window being destroyed during the wait.
void LoginScreen::minimise() {
  WindowManager* window = container_.read(windowAccessProvider).manager;
  if (!window) return;
  if (!window->isFullScreen()) return window->minimize();
  window->setFullScreen(false);
  QPointer<WindowManager> target(window);
  clock_.singleShot(S.minimiseDelayMs, this, [target] {
    if (target) target->minimize();
  });
}

void LoginScreen::closeApplication() {
  if (utils_.isRedundantClick()) return;
  container_.read(processLauncherProvider).exitApplication(0);
}

// Paints back to front: background, dark veil, then the two images. A veil of 0.40 gives an alpha
// of 102. The first image hangs below the card's current geometry, so it follows the card; at a
// height of 900 it is 72 high.
void LoginScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  ImageOptions cover;
  cover.fit = ImageFit::cover;
  assets::authBg.paint(p, rect(), cover);
  p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * S.veil)));
  const double W = width(), H = height();
  const QRect card = card_->geometry();
  assets::plus18.paint(p, QRectF(card.left(), card.bottom() + H * 0.02, card.width(), H * 0.08));
  assets::logo::tqLogo.paint(p, QRectF(W * 0.48, H * 0.22, W * 0.42, H * 0.5));
}

// Skips a scale already applied, since setting fonts and style sheets again would only cause new
// layout work. The stored scale starts at 0, so the constructor's call with 1 does take effect.
void LoginScreen::scaleCard(double scale) {
  if (scale <= 0 || scale == cardScale_) return;
  cardScale_ = scale;
  // Rounds to whole pixels but never below 1: at a scale of 0.85 a 16 pixel label becomes 14, and
  // a margin of 2 at a scale of 0.2 becomes 1, not 0.
  auto px = [scale](double design) { return std::max(1, int(std::lround(design * scale))); };
  auto margins = [&](const QMargins& m) {
    return QMargins(px(m.left()), px(m.top()), px(m.right()), px(m.bottom()));
  };
  auto* layout = static_cast<QVBoxLayout*>(card_->layout());
  layout->setContentsMargins(margins(S.cardPadding));
  layout->setSpacing(px(S.spacing));
  for (const Caption& c : captions_)
    c.label->setFont(Fonts::poppinsFont(px(c.px), c.bold ? 700 : 400));
  title_->setMinimumHeight(px(S.titleH));
  lock_->setFixedSize(px(S.lockSide), px(S.lockSide));
  for (QWidget* box : fieldBoxes_) {
    box->setMinimumHeight(px(S.fieldH));
    box->layout()->setContentsMargins(margins(S.fieldPadding));
  }
  const QFont input = Fonts::poppinsFont(px(S.inputPx), 500);
  user_->setFont(input);
  password_->setFont(input);
  remember_->setStyleSheet(
      QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(px(S.checkSide)));
}

// The contents scale by width alone, while the card's own height follows the window's height. At
// 1600 x 900 the card is 480 x 486 at (128, 180) and the button 240 x 54.
void LoginScreen::resizeEvent(QResizeEvent*) {
  const double W = width(), H = height();
  scaleCard(W / DesignMetrics::designWidth);
  card_->setGeometry(QRectF(S.cardX * W, S.cardY * H, S.cardW * W, S.cardH * H).toRect());
  button_->setFixedSize(QSizeF(S.buttonW * W, S.buttonH * H).toSize());
  const double icon = S.windowIconH * H;
  minimise_->setImageHeight(icon);
  close_->setImageHeight(icon);
  // The hints are read after the new image heights are set. The close button goes first, 12 pixels
  // from the right edge, because the minimise button is placed 8 pixels to the left of it.
  const QSize hint = close_->sizeHint();
  close_->setGeometry(int(W - hint.width() - 12), 10, hint.width(), hint.height());
  const QSize mhint = minimise_->sizeHint();
  minimise_->setGeometry(close_->x() - 8 - mhint.width(), 10, mhint.width(), mhint.height());
}

}  // namespace tamvi
