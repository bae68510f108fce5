/*
 * Builds and runs a modal form that sends a password change through the authentication notifier.
 * The constructor lays the form out once, and scaleContent() then sizes it from design pixels on
 * each change of width. A submit passes local checks, then the session lookup, then the request,
 * whose reply either closes the dialog or fills the error line. The notifier's loading flag is the
 * one busy state: it swaps the error line for the loader and blocks both submitting and
 * cancelling.
 */
#include "features/profile/change_password_dialog.h"

#include "core/assets/fonts.h"
#include "core/services/session/user_session_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/design_metrics.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/painted_widget.h"
#include "features/auth/auth_notifier.h"
#include "generated/assets.gen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace tamvi {
namespace {

const ChangePasswordStyle& S = kChangePasswordStyle;

// The card: the login card's image under the fields.
void paintCard(QPainter& p, const QRect& rect) {
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  assets::memberLoginBg.paint(p, rect, fitted(ImageFit::fill));
}

// An entry on the field image.
void paintEntryBox(QPainter& p, const QRect& rect) {
  assets::textfiledBg.paint(p, rect, fitted(ImageFit::fill));
}

QLabel* text(const QString& t, const QColor& color, int px, QWidget* parent) {
  auto* label = new QLabel(t, parent);
  label->setFont(Fonts::poppinsFont(px, 700));
  // The colour goes in as #AARRGGBB, so a translucent one keeps its alpha in the style sheet.
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
  return label;
}

QPushButton* button(const QString& t, const QString& colour, QWidget* parent) {
  auto* b = new QPushButton(t, parent);
  b->setCursor(Qt::PointingHandCursor);
  // Height and font follow the card's scale (scaleContent).
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid "
                                  "#d4a028; border-radius: 8px; }")
                       .arg(colour));
  return b;
}

}  // namespace

ChangePasswordDialog::ChangePasswordDialog(ProviderContainer& container, QWidget* parent)
    : ModalOverlay(parent),
      auth_(container.read(authProvider)),
      session_(container.read(userSessionProvider)),
      utils_(container.read(utilsProvider)) {
  setObjectName("changePasswordDialog");
  setBarrierDismissible(false);
  auto* card = new PaintedWidget(paintCard, this);
  auto* layout = new QVBoxLayout(card);
  // Records each label with its design size, so scaleContent() can set its font afresh. A label
  // made with text() alone would keep its first size.
  auto caption = [&](const QString& t, const QColor& color, int px) {
    QLabel* label = text(t, color, px, card);
    captions_ << Caption{label, px};
    return label;
  };

  layout->setSpacing(0);
  auto* titleRow = new QHBoxLayout();
  titleRow->addWidget(caption(QStringLiteral("CHANGE PASSWORD"), S.title, S.titlePx));
  lock_ = assets::lockIcon.image(card);
  titleRow->addStretch();
  titleRow->addWidget(lock_);
  layout->addLayout(titleRow);

  // Adds one captioned entry with its stretch above it. The calls below therefore fix both the
  // visual order and the gaps.
  auto entry = [&](const QString& label, const char* name) {
    layout->addStretch(S.entryGapShare);
    auto* column = new QVBoxLayout();
    entryColumns_ << column;
    column->addWidget(caption(label, S.label, S.labelPx));
    auto* box = new PaintedWidget(paintEntryBox, card);
    entryBoxes_ << box;
    auto* boxLayout = new QHBoxLayout(box);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaxLength(S.maxLength);
    // The pattern also accepts an empty entry, so blank fields are caught on submit and not here.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,16}")), edit));
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; color: "
                       "white; lineedit-password-character: 42; }"));
    // Any edit clears the last error. The slot reaches error_ and loader_, which are created
    // further down, so no entry's text may change before they exist.
    connect(edit, &QLineEdit::textChanged, this, [this] { setError(QString()); });
    boxLayout->addWidget(edit);
    column->addWidget(box);
    layout->addLayout(column);
    return edit;
  };
  old_ = entry(QStringLiteral("OLD PASSWORD"), "oldPassword");
  new_ = entry(QStringLiteral("NEW PASSWORD"), "newPassword");
  confirm_ = entry(QStringLiteral("CONFIRM PASSWORD"), "confirmPassword");

  // The gap above the buttons: its height comes from its share alone, whatever it shows.
  auto* status = new QWidget(card);
  status->setObjectName("passwordStatus");
  status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  auto* statusLayout = new QGridLayout(status);
  // Keeps the grid from imposing its content's minimum size on the status widget, so a long
  // wrapped error cannot push the buttons down.
  statusLayout->setSizeConstraint(QLayout::SetNoConstraint);
  statusLayout->setContentsMargins(0, 0, 0, 0);
  error_ = caption(QString(), S.error, S.errorPx);
  error_->setObjectName("passwordError");
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  statusLayout->addWidget(error_, 0, 0);
  loader_ =
      new DottedCircularProgressIndicator(container.read(clockProvider), 13, S.loader, 8, status);
  loader_->setObjectName("passwordLoader");
  // Same cell as the error line: showStatus() shows at most one of the two.
  statusLayout->addWidget(loader_, 0, 0, Qt::AlignCenter);
  // With stretches of 5, 5, 5 and 9, 240 spare pixels give 50 above each entry and 90 here.
  layout->addWidget(status, S.statusShare);

  buttons_ = new QHBoxLayout();
  change_ = button(QStringLiteral("CHANGE"), QStringLiteral("#8b0015"), card);
  change_->setObjectName("changeButton");
  cancel_ = button(QStringLiteral("CANCEL"), QStringLiteral("#333333"), card);
  cancel_->setObjectName("cancelButton");
  buttons_->addWidget(change_);
  buttons_->addWidget(cancel_);
  layout->addLayout(buttons_);
  connect(change_, &QPushButton::clicked, this, [this] { handleChangePassword(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });

  auth_.select(
      this, [](const AuthState& s) { return s.loading; }, [this](bool) { showStatus(); });
  // Sets the first visibility from the current state, as a request may already be running when the
  // dialog opens.
  showStatus();
  setCard(card);
  // Must follow setCard(), because scaleContent() returns early while there is no card.
  scaleContent(1);
}

QString ChangePasswordDialog::errorText() const { return error_->text(); }

bool ChangePasswordDialog::loading() const { return auth_.state().loading; }

void ChangePasswordDialog::setError(const QString& text) {
  error_->setText(text);
  showStatus();
}

// The error text stays in the label while the loader hides it, so it can show again once loading
// ends.
void ChangePasswordDialog::showStatus() {
  loader_->setVisible(loading());
  error_->setVisible(!loading() && !error_->text().isEmpty());
}

void ChangePasswordDialog::cancel() {
  if (loading()) return;
  dismiss();
}

// The first failing check sets the message and ends the attempt. With "abc" as the new password
// and "abd" as its confirmation, the length is reported, not the mismatch.
void ChangePasswordDialog::handleChangePassword() {
  if (loading()) return;
  const QString oldPassword = old_->text().trimmed();
  const QString newPassword = new_->text().trimmed();
  const QString confirmation = confirm_->text().trimmed();
  if (oldPassword.isEmpty() || newPassword.isEmpty() || confirmation.isEmpty()) {
    return setError(QStringLiteral("Please fill all fields"));
  }
  if (newPassword.size() < 4) {
    return setError(QStringLiteral("New password must be at least 4 characters"));
  }
  if (newPassword != confirmation) return setError(QStringLiteral("Passwords do not match"));
  // A missing session value and an empty one are refused alike, so no request goes out without a
  // user id.
  const auto& user = session_.sessionValue();
  if (!user || user->isEmpty()) return setError(QStringLiteral("User session not found"));
  const JsonBody body{{"user_id", *user},
                      {"old_password", oldPassword},
                      {"newpassword", newPassword},
                      {"confirm_password", confirmation}};
  // The reply may come after the dialog is gone: the guarded pointer covers its destruction,
  // isDismissed() a dialog that is closed but not yet deleted.
  QPointer<ChangePasswordDialog> self(this);
  auth_.changePasswordApi(body, [self](const QJsonObject& reply) {
    if (!self || self->isDismissed()) return;
    const auto message = reply.value("message");
    // Only a JSON true under either key counts as success; 1 or "true" is taken as a failure.
    if (reply.value("status") == QJsonValue(true) || reply.value("success") == QJsonValue(true)) {
      self->utils_.show(
          message.isString() ? message.toString() : QStringLiteral("Password changed successfully"),
          self);
      self->dismiss();
      return;
    }
    self->setError(message.isString() ? message.toString()
                                      : QStringLiteral("Failed to change password"));
  });
}

// Height is derived from the width at 16:9, then capped by the real height. A 1280 wide overlay
// gives H = 720 and a card of 384 x 518; in one only 500 high the card is 500 high. The base class
// gets the event last, with the card already resized.
void ChangePasswordDialog::resizeEvent(QResizeEvent* event) {
  if (QWidget* c = card()) {
    const double W = width();
    const double H = W * 900.0 / 1600.0;
    scaleContent(W / DesignMetrics::designWidth);
    c->setFixedSize(qRound(S.boxW * W), qRound(qMin(double(height()), S.boxH * H)));
  }
  ModalOverlay::resizeEvent(event);
}

void ChangePasswordDialog::scaleContent(double scale) {
  // A zero width or an unchanged scale leaves the form as it is, which spares resetting fonts when
  // only the height changes.
  if (scale <= 0 || scale == scale_ || card() == nullptr) return;
  scale_ = scale;
  // Works from the design value each time, so rounding does not build up over resizes. At scale
  // 0.5 a gap of 8 becomes 4; at 0.05 it would round to 0 and is held at 1.
  auto px = [scale](double design) { return std::max(1, int(std::lround(design * scale))); };
  // The cast relies on the constructor giving the card a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(card()->layout());
  layout->setContentsMargins(px(S.padding.left()), px(S.padding.top()), px(S.padding.right()),
                             px(S.padding.bottom()));
  for (const Caption& c : captions_) c.label->setFont(Fonts::poppinsFont(px(c.px), 700));
  lock_->setFixedSize(px(S.lockSide), px(S.lockSide));
  for (QVBoxLayout* column : entryColumns_) column->setSpacing(px(S.labelGap));
  buttons_->setSpacing(px(S.buttonGap));
  for (QWidget* box : entryBoxes_) {
    box->setFixedHeight(px(S.entryH));
    box->layout()->setContentsMargins(px(14), px(4), px(14), px(4));
  }
  const QFont entryFont = Fonts::poppinsFont(px(S.entryPx), 500);
  for (QLineEdit* edit : {old_, new_, confirm_}) edit->setFont(entryFont);
  for (QPushButton* b : {change_, cancel_}) {
    b->setFixedHeight(px(S.buttonH));
    b->setFont(Fonts::poppinsFont(px(S.buttonPx), 700));
  }
}

// Enter does nothing; the back key is refused while a request runs, and otherwise cancels.
void ChangePasswordDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) cancel();
  // Accepted whatever the key, so it does not travel on to the parent widget.
  event->accept();
}

}  // namespace tamvi
