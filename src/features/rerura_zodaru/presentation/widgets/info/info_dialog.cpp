/*
 * Builds the dialog's frame of tab buttons, close button and body, and swaps one content widget in
 * the body. A tab click goes through selectTab() to buildSelectedContent(), which deletes the old
 * content and creates the new one. Sizes come from canvas(), handed to the content both when it is
 * built and on each resize. A change of the notifier's betting lock leads to closeTop().
 */
#include "features/rerura_zodaru/presentation/widgets/info/info_dialog.h"

#include "core/services/audio/audio_controller.h"
#include "core/state/provider.h"
#include "core/utils/utils.h"
#include "core/widgets/date_picker.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/info/history_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_style.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_widgets.h"
#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/report_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/result_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/rule_content.h"
#include "features/rerura_zodaru/presentation/widgets/info/unclaimed_tab.h"
#include "generated/assets.gen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tamvi::rerura {

namespace {
const InfoDialogStyle& S = kInfoDialogStyle;

// The order must match InfoDialog::Tab: the position of a label is the index that selectTab()
// stores and buildSelectedContent() switches on.
const QStringList kTabLabels{"RESULT", "GAME HISTORY", "REPORT", "RULE", "UNCLAIMED"};
}  // namespace

InfoDialog::InfoDialog(ProviderContainer& container, QWidget* parent)
    : ModalOverlay(parent), container_(container) {
  setBarrierDismissible(false);
  board_ = new ImagePanel(assets::rerura_zodaru::resultBoard, S.boardRadius);
  auto* column = new QVBoxLayout(board_);
  column->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  for (int i = 0; i < kTabLabels.size(); ++i) {
    auto* button = new ImageTextButton(kTabLabels[i], assets::lucky_new::dullGreenButton, board_);
    tabs_ << button;
    top->addWidget(button);
    connect(button, &ImageTextButton::clicked, this, [this, i] {
      if (container_.read(utilsProvider).isRedundantClick()) return;
      selectTab(i);
    });
  }
  top->addStretch(1);
  close_ = new ImageButton(assets::rerura_zodaru::close, 1.0, board_);
  top->addWidget(close_);
  connect(close_, &ImageButton::clicked, this, [this] {
    container_.read(audioControllerProvider).playTapSound(assets::sound::clickSound.pathString());
    dismiss();
  });
  column->addLayout(top);
  body_ = new ImagePanel(assets::rerura_zodaru::resultInsideBoard, 12, board_);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_, 1);
  setCard(board_);

  // Follows noMoreBet alone, so other changes of the round do not reach the callback. The
  // isDismissed() test keeps a lock from dismissing a dialog that is already going.
  container_.read(reruraZodaruProvider)
      .select(
          this, [](const ReruraZodaruState& s) { return s.noMoreBet; },
          [this](bool locked) {
            if (locked && !isDismissed()) closeTop();
          });
  // Called directly because selectTab() would return at once: the first tab is already the
  // selected one.
  buildSelectedContent();
}

QSizeF InfoDialog::canvas() const {
  // The height follows from the width at 16:9, whatever the real height is: a width of 1920 gives
  // 1920 x 1080. Before the dialog has a width, 1600 x 900 stands in, so that no size comes out as
  // zero.
  const double W = width() > 0 ? width() : 1600;
  return QSizeF(W, W * 900.0 / 1600.0);
}

void InfoDialog::selectTab(int index) {
  // A click on the shown tab keeps its content, with the dates and page chosen there.
  if (index == selectedTab_) return;
  selectedTab_ = index;
  buildSelectedContent();
}

void InfoDialog::buildSelectedContent() {
  for (int i = 0; i < tabs_.size(); ++i) {
    const bool shown = i == selectedTab_;
    tabs_[i]->setLook(shown ? assets::lucky_new::greenButton : assets::lucky_new::dullGreenButton,
                      shown ? Qt::black : Qt::white);
  }
  // On the first call content_ is null and the delete does nothing. Later it destroys the old tab
  // at once, even with a request under way; RecordsTab::fetchData() guards its callback against
  // that.
  delete content_;
  QWidget* next = nullptr;
  switch (selectedTab_) {
    case result:
      next = new ResultTripleC(container_);
      break;
    case gameHistory:
      next = new GameReruraZodaruHistory(container_);
      break;
    case report:
      next = new ReportRuror12Details(container_);
      break;
    case rule:
      next = new RuleContent;
      break;
    default:
      next = new UnClaimedTCTickets(container_);
      break;
  }
  content_ = next;
  // The layout makes body_ the parent, which then owns the new content.
  body_->layout()->addWidget(next);
  // Content built after the last resize would otherwise have no canvas until the next one, and a
  // RecordsTab lays itself out only when it gets its first canvas.
  if (auto* records = qobject_cast<RecordsTab*>(next)) records->setCanvas(canvas());
  if (auto* rules = qobject_cast<RuleContent*>(next)) rules->setCanvas(canvas());
  next->show();
}

// Betting locked: the top route goes, the picker when one lies over the dialog, else the dialog.
void InfoDialog::closeTop() {
  if (auto* records = qobject_cast<RecordsTab*>(content_.data())) {
    // A picker that is already dismissed does not count as the top, so the dialog goes instead.
    if (DatePicker* picker = records->picker(); picker && !picker->isDismissed()) {
      picker->dismiss();
      return;
    }
  }
  dismiss();
}

void InfoDialog::resizeEvent(QResizeEvent* event) {
  const QSizeF c = canvas();
  const double W = c.width(), H = c.height();
  // The margins are fixed pixels: a width of 1600 leaves a board of 1600 - 2 * 40 = 1520. The
  // lower bound of 0 keeps a very small window from giving a negative size.
  board_->setFixedSize(qMax(0, qRound(width() - 2 * S.dialogMarginX)),
                       qMax(0, qRound(height() - 2 * S.dialogMarginY)));
  // The insets scale with the canvas: at 1600 x 900 they are 48 at the sides and 54 above and
  // below.
  board_->layout()->setContentsMargins(qRound(S.insetX * W), qRound(S.insetY * H),
                                       qRound(S.insetX * W), qRound(S.insetY * H));
  const QFont tabFont = infoFont(QStringLiteral("roboto"), S.tabFont * W, 900);
  for (ImageTextButton* tab : tabs_) {
    tab->setTextFont(tabFont);
    tab->setFixedHeight(qRound(S.tabHeight * H));
  }
  close_->setFixedSize(qRound(S.closeSize * W), qRound(S.closeSize * W));
  if (auto* records = qobject_cast<RecordsTab*>(content_.data())) records->setCanvas(c);
  if (auto* rules = qobject_cast<RuleContent*>(content_.data())) rules->setCanvas(c);
  // Runs last, so the base class sees the board at its new size.
  ModalOverlay::resizeEvent(event);
}

}  // namespace tamvi::rerura
