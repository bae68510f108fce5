#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_claim_dialog.h"

#include "core/assets/fonts.h"

#include "core/utils/utils.h"
#include "core/widgets/popup_button.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"
#include "generated/assets.gen.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tamvi::rerura {
namespace {

const ClaimDialogStyle& S = kClaimDialogStyle;

class Panel final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(8, 14, -14, -8);
    p.setPen(QPen(S.frame, 3));
    p.setBrush(S.body);
    p.drawRoundedRect(r, 14, 14);
  }
};

class CloseIcon final : public QWidget {
 public:
  CloseIcon(std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    assets::rerura_zodaru::close.paint(p, rect());
  }

 private:
  std::function<void()> onTap_;
};

PopupButtonStyle buttonStyle(QColor fill, QColor text) {
  PopupButtonStyle style;
  style.fill = fill;
  style.text = text;
  style.fontPx = 16;
  style.height = 42;
  return style;
}

}  // namespace

ReruraZodaruClaimDialog::ReruraZodaruClaimDialog(ProviderContainer& container, QWidget* parent)
    : ModalOverlay(parent),
      bets_(container.read(reruraZodaruBetProvider)),
      utils_(container.read(utilsProvider)) {
  setObjectName("reruraZodaruClaimDialog");
  auto* panel = new Panel(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(34, 36, 40, 30);
  layout->setSpacing(16);
  auto* title = dialogLabel(QStringLiteral("WINNING CLAIM"), S.title, 24, true, panel);
  layout->addWidget(title);

  ticket_ = new QLineEdit(panel);
  ticket_->setObjectName("ticketField");
  ticket_->setAlignment(Qt::AlignCenter);
  ticket_->setPlaceholderText(QStringLiteral("Enter Ticket ID"));
  ticket_->setFrame(false);
  ticket_->setMinimumHeight(44);
  ticket_->setFont(Fonts::poppinsFont(18, 600));
  ticket_->setStyleSheet(
      QStringLiteral("QLineEdit { background: #120c06; color: white;"
                     " border: 1.5px solid #d6a020; border-radius: 8px; }"));
  layout->addWidget(ticket_);
  connect(ticket_, &QLineEdit::textChanged, this,
          [this](const QString& text) { setCanClaim(!text.trimmed().isEmpty()); });

  auto* row = new QHBoxLayout();
  row->setSpacing(14);
  claim_ = new PopupButton(QStringLiteral("Claim"), buttonStyle(S.disabled, S.disabledText), panel);
  claim_->setObjectName("claimButton");
  cancel_ = new PopupButton(QStringLiteral("Cancel"), buttonStyle(S.cancel, Qt::white), panel);
  cancel_->setObjectName("cancelButton");
  row->addWidget(claim_, 1);
  row->addWidget(cancel_, 1);
  layout->addLayout(row);
  connect(claim_, &QAbstractButton::clicked, this, [this] { claim(); });
  connect(cancel_, &QAbstractButton::clicked, this, [this] { dismiss(); });

  closeIcon_ = new CloseIcon([this] { dismiss(); }, panel);
  closeIcon_->setObjectName("closeIcon");
  setCanClaim(false);
  setCard(panel);
}

void ReruraZodaruClaimDialog::setCanClaim(bool value) {
  if (value == canClaim_ && claim_->isEnabled() == value) return;
  canClaim_ = value;
  claim_->setEnabled(value);
  // Green when it can claim, grey with grey text otherwise.
  claim_->setButtonStyle(value ? buttonStyle(S.claim, Qt::white)
                               : buttonStyle(S.disabled, S.disabledText));
}

void ReruraZodaruClaimDialog::claim() {
  // A second press while the check runs would send the same ticket twice: ignored.
  if (!canClaim_ || checking_) return;
  checking_ = true;
  QPointer<ReruraZodaruClaimDialog> self(this);
  Utils* utils = &utils_;
  bets_.checkTicketApi(ticket_->text().trimmed(), [self, utils](const QJsonObject& result) {
    if (!self || self->isDismissed()) return;
    QWidget* context = self->parentWidget();
    const QJsonValue message = result.value(QStringLiteral("message"));
    const QString text = message.isString() ? message.toString() : QStringLiteral("Done");
    self->dismiss();
    utils->show(text, context);
  });
}

void ReruraZodaruClaimDialog::resizeEvent(QResizeEvent* event) {
  if (QWidget* c = card()) {
    const int w = std::clamp(qRound(width() * S.widthFraction), S.minWidth, S.maxWidth);
    c->setFixedWidth(w);
    c->adjustSize();
    closeIcon_->setGeometry(w - 36, 0, 34, 34);
    closeIcon_->raise();
  }
  ModalOverlay::resizeEvent(event);
}

}  // namespace tamvi::rerura
