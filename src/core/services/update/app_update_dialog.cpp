/*
 * Draws the update offer as a white box on a dimmed cover and leads the user through it. The
 * button starts in the offer state; updateNow() moves to downloading and gives the service two
 * callbacks, showProgress() and showFailure(). A failure turns the same button into the way out,
 * which removes the dialog and calls gaveUp_. downloading_ and failed_ record the state, and the
 * box is refitted whenever its contents or the dialog's size change.
 */
#include "core/services/update/app_update_service.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamvi {
namespace {

// Colour and size are set through the label's own palette and font, copied from its current ones
// so that the other attributes stay.
QLabel* label(const QString& text, QWidget* parent, int px, bool bold = false,
              const QColor& color = QColor(0x22, 0x22, 0x22)) {
  auto* l = new QLabel(text, parent);
  QFont font = l->font();
  font.setPixelSize(px);
  font.setBold(bold);
  l->setFont(font);
  l->setWordWrap(true);
  QPalette palette = l->palette();
  palette.setColor(QPalette::WindowText, color);
  l->setPalette(palette);
  return l;
}

}  // namespace

AppUpdateDialog::AppUpdateDialog(QWidget* parent, AppUpdateService& service, QString version,
                                 QString current, QString downloadUrl, const QString& releaseNotes,
                                 std::function<void()> gaveUp)
    : QWidget(parent),
      service_(service),
      downloadUrl_(std::move(downloadUrl)),
      gaveUp_(std::move(gaveUp)) {
  setObjectName("appUpdateDialog");
  setFocusPolicy(Qt::StrongFocus);
  // A plain child without a background of its own: paintEvent() draws the white shape behind it
  // from its geometry.
  box_ = new QWidget(this);
  box_->setObjectName("updateBox");
  auto* layout = new QVBoxLayout(box_);
  layout->setContentsMargins(28, 24, 28, 24);
  layout->setSpacing(12);

  auto* title = label(QString::fromUtf8("\u27F3  Update Available"), box_, 24, true);
  title->setObjectName("updateTitle");
  layout->addWidget(title);
  auto* intro = label(QStringLiteral("A new version (") + version +
                          QStringLiteral(") is available. You are currently using version ") +
                          current + QStringLiteral("."),
                      box_, 15);
  intro->setObjectName("updateIntro");
  layout->addWidget(intro);
  layout->addWidget(label(QStringLiteral("Release Notes:"), box_, 15, true));

  auto* notes = new QWidget(box_);
  notes->setObjectName("releaseNotes");
  notes->setAutoFillBackground(true);
  QPalette notesPalette = notes->palette();
  notesPalette.setColor(QPalette::Window, QColor(0xf1, 0xf3, 0xf6));
  notes->setPalette(notesPalette);
  auto* notesLayout = new QVBoxLayout(notes);
  QStringList lines = AppUpdateService::releaseNoteLines(releaseNotes);
  // Notes that are empty or hold only blank lines give an empty list, so one general line stands
  // in.
  if (lines.isEmpty()) lines << QStringLiteral("Performance improvements and bug fixes.");
  // A row is shown as rich text, so each note is escaped first: "a < b" stays text and is not read
  // as a tag.
  for (const QString& line : lines) {
    // Blanks as the server sent them: rich text would fold a line's leading ones away.
    auto* row = label(QStringLiteral("<b>\u2022 </b><span style=\"white-space:pre-wrap\">") +
                          line.toHtmlEscaped() + QStringLiteral("</span>"),
                      notes, 14);
    row->setObjectName("releaseNote");
    row->setTextFormat(Qt::RichText);
    notesLayout->addWidget(row);
  }
  layout->addWidget(notes);

  bar_ = new QProgressBar(box_);
  bar_->setTextVisible(false);
  // A range of 0 to 0 makes Qt show a busy bar, which fits until the first progress is known.
  bar_->setRange(0, 0);
  bar_->hide();
  layout->addWidget(bar_);
  auto* row = new QHBoxLayout();
  downloadingLabel_ = label(QStringLiteral("<i>Downloading update...</i>"), box_, 14);
  downloadingLabel_->setTextFormat(Qt::RichText);
  percent_ = label(QStringLiteral("0%"), box_, 14, true);
  percent_->setObjectName("updatePercent");
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(downloadingLabel_);
  row->addWidget(percent_);
  downloadingLabel_->hide();
  percent_->hide();
  layout->addLayout(row);

  failure_ = label(QString(), box_, 14, true, QColor(0xc6, 0x28, 0x28));
  failure_->setObjectName("updateFailure");
  failure_->hide();
  layout->addWidget(failure_);

  button_ = new QPushButton(QStringLiteral("Update Now"), box_);
  button_->setObjectName("updateButton");
  button_->setCursor(Qt::PointingHandCursor);
  button_->setMinimumHeight(40);
  connect(button_, &QPushButton::clicked, this, [this] {
    // After a failure the click means "go on". deleteLater() is used because this runs inside the
    // button's own signal, and it keeps gaveUp_ alive for the call that follows.
    if (failed_) {
      hide();
      deleteLater();
      if (gaveUp_) gaveUp_();
      return;
    }
    updateNow();
  });
  layout->addWidget(button_);
  // The box is no window, so its layout does not size it: it is fitted whenever what it shows
  // changes (the progress row, the failure's reason), else its rows would be squeezed together.
  box_->installEventFilter(this);
}

bool AppUpdateDialog::eventFilter(QObject* watched, QEvent* event) {
  // LayoutRequest arrives when a child is shown, hidden or changes its size hint. The layout is
  // brought up to date first, so that fitBox() measures the new contents; the event then goes on
  // as usual.
  if (watched == box_ && event->type() == QEvent::LayoutRequest) {
    box_->layout()->activate();
    fitBox();
  }
  return QWidget::eventFilter(watched, event);
}

void AppUpdateDialog::fitBox() {
  // At most 560 wide, with 20 to spare on each side of a narrower dialog: 800 gives 560, 500 gives
  // 460.
  const int w = qMin(560, width() - 40);
  const QLayout* layout = box_->layout();
  // Wrapped labels grow taller as they get narrower, so the height is asked for at the chosen
  // width.
  const int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w)
                                            : layout->totalSizeHint().height();
  // Centred: in 800 by 600, a box 300 high sits at (120, 150). One too tall for the dialog keeps a
  // top margin of 10 and runs over at the bottom.
  const QRect fitted((width() - w) / 2, qMax(10, (height() - h) / 2), w, h);
  if (fitted == box_->geometry()) return;
  box_->setGeometry(fitted);
  // The dialog paints the box's background, so a moved box needs the whole dialog repainted.
  update();
}

QString AppUpdateDialog::failure() const { return failed_ ? failure_->text() : QString(); }

void AppUpdateDialog::updateNow() {
  // Allows one download per dialog: neither a call during it nor one after a failure starts
  // another.
  if (downloadUrl_.isEmpty() || downloading_ || failed_) return;
  // Set before the service is called, because downloadAndInstall() can report a failure before it
  // returns; set afterwards, it would undo what showFailure() stored.
  downloading_ = true;
  progress_ = 0;
  // The bar is put back to its busy form until showProgress() gets a value above zero.
  bar_->setRange(0, 0);
  bar_->show();
  downloadingLabel_->show();
  percent_->setText(QStringLiteral("0%"));
  percent_->show();
  button_->setText(QStringLiteral("Downloading..."));
  button_->setEnabled(false);
  // Passing the dialog as context makes the service drop both callbacks once the dialog is
  // destroyed.
  service_.downloadAndInstall(
      downloadUrl_, this, [this](double p) { showProgress(p); },
      [this](const QString& failure) { showFailure(failure); });
}

void AppUpdateDialog::showProgress(double progress) {
  progress_ = progress;
  if (progress > 0) {
    // Thousandths move the bar more smoothly than the label: 0.256 sets the bar to 256 and the
    // text to 26%.
    bar_->setRange(0, 1000);
    bar_->setValue(qRound(progress * 1000));
  }
  percent_->setText(QString::number(qRound(progress * 100)) + QLatin1Char('%'));
}

// The update could not be made: the dialog says why, and its one button lets the start-up go on.
void AppUpdateDialog::showFailure(const QString& failure) {
  downloading_ = false;
  // From here failure() returns the shown text, and the button's click handler takes its other
  // branch.
  failed_ = true;
  bar_->hide();
  downloadingLabel_->hide();
  percent_->hide();
  failure_->setText(QStringLiteral("Update failed: ") + failure);
  failure_->show();
  button_->setText(QStringLiteral("Continue"));
  button_->setEnabled(true);
}

// The cover is see-through black, so the screen below stays visible but dimmed; the box's children
// are painted on top afterwards.
void AppUpdateDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(0, 0, 0, 140));
  QPainterPath path;
  path.addRoundedRect(QRectF(box_->geometry()), 16, 16);
  p.fillPath(path, Qt::white);
}

void AppUpdateDialog::resizeEvent(QResizeEvent*) { fitBox(); }

// Neither a click outside nor the back key closes it.
void AppUpdateDialog::mousePressEvent(QMouseEvent* event) { event->accept(); }
// An accepted event is not handed on to the parent, so the screen beneath does not react to it.
void AppUpdateDialog::keyPressEvent(QKeyEvent* event) { event->accept(); }

}  // namespace tamvi
