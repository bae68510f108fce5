#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "features/card_games/presentation/card_chips_buttons.h"
#include "features/card_games/presentation/card_game_link.h"
#include "generated/asset_gen_image.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace tamvi {
struct ProfileState;
}

namespace tamvi::cards {

// Everything the two games' bottom bands differ in. Places are measured inside the band's side
// insets: `left` or `right` in fractions of W, `bottom` from the band's bottom edge in fractions
// of H. Other sizes are fractions of H unless named otherwise.
struct BottomSectionStyle {
  struct Place {
    std::optional<double> left, right;
    double bottom = 0;
  };
  double inset = 0.01;  // of W
  double height = 0.25;
  Place status, strip, message, chips, buttons, timer;
  // The message stands right of the strip, centred on it, after this gap (of W); else at its own
  // place.
  std::optional<double> messageAfterStrip = 0.005;
  // Without that, the message stands centred over the timer, this gap (of H) above it, in
  // place of its own place.
  std::optional<double> messageAboveTimer;

  enum class Value { balance, play, win };
  struct Box {
    QString label;
    Value value;
  };
  QList<Box> boxes;
  AssetGenImage boxBackground{""};
  double boxW = 0.32, boxH = 0.045, boxInset = 0.03, boxGap = 0.005;
  QColor boxText = Qt::black;
  double labelSize = 0.022, valueSize = 0.025;
  QString notice;  // under the boxes; none when empty
  double noticeSize = 0.015, noticeGapPx = 4;

  QString placeText = QStringLiteral("Place Your Chips");
  // A boxed message (black, amber border) or outlined text alone.
  bool messageBoxed = true;
  double messageW = 0.35, messageH = 0.1, messageSize = 0.02;
  int messageWeight = 900;
  QColor outline{0x00, 0xFF, 0x00};
  double outlineW = 0.8;

  bool timerRing = true;
  AssetGenImage timerBackground{""};
  double timerSize = 0.23, ringSize = 0.175, ringThickPx = 42, digitsSize = 0.085;
  double digitsFit = 0.72;  // the widest the digits may run, of the dial's side
  int ringMs = 900;

  double stripW = 0.41, stripH = 0.12, stripInset = 0.012;  // stripW of W; inset of stripW
  double firstShare = 225, otherShare = 100;
  enum class StripLook { pictureWithTimes, paintedFrame } stripLook = StripLook::pictureWithTimes;
  AssetGenImage stripBackground{""};
  QColor timeColor{0x69, 0xF0, 0xAE};              // green accent
  QStringList rankList, suitList, multiplierList;  // the game's result pictures
  // The strip's multiplier picture of a "jackpot": the entry jackpot - offset, limited to the
  // list; below the first entry none (or the first entry, when `clampLow`).
  int multiplierOffset = 2;
  bool clampLow = false;
};

// One slot of the result strip.
struct StripSlot {
  bool isLatest = false;
  bool hasData = false;
  QString rankImage, suitImage, multiplierImage, timeText;
  bool operator==(const StripSlot&) const = default;
};

// The texts and pictures the band shows, from the holders' states.
struct BottomTexts {
  static QStringList statusValues(const BottomSectionStyle& style, const CardRound& round,
                                  const CardResults& results, const ProfileState& profile);
  static QString balanceText(const CardRound& round, const ProfileState& profile);
  static QString messageText(const BottomSectionStyle& style, const CardRound& round,
                             const CardResults& results);
  static QString timerDigits(const CardRound& round);
  // The ring's filled fraction; none in the draw phase.
  static std::optional<double> ringFraction(const CardRound& round);
  static QList<StripSlot> stripSlots(const BottomSectionStyle& style, const CardResults& results);
  static QString cardOf(const CardResultRow& row);
};

// The painted frame of the card-wheel game's strip: two bands, gold dividers, a gold outline.
struct HistoryFramePainter {
  static void paint(QPainter& p, const QSizeF& size);
  // The x of the k-th divider (0 to 8) of a strip `w` wide.
  static double dividerX(double w, int k);
};

struct HistoryStripPainter {
  // The slots' boxes inside a strip of `size`.
  static QList<QRectF> slotRects(const BottomSectionStyle& style, const QSizeF& size);
  static void paint(QPainter& p, const QSizeF& size, const BottomSectionStyle& style,
                    const QList<StripSlot>& items, double px);
};

struct TimerPainter {
  static void paint(QPainter& p, const QRectF& box, const BottomSectionStyle& style, double H,
                    const QString& digits, std::optional<double> fraction);
};

// The band along the bottom of a card game: the status boxes, the message, the countdown, the
// strip of the last ten drawn cards, the chips row and the action buttons. It changes nothing;
// each part repaints only when what it shows changes (the ring moves for 900 ms after a tick).
//
// Use: the screen gives it the whole canvas (setGeometry(page->rect())); it lays its parts out
// along the bottom edge, some reaching above the band, and takes the pointer only on them.
class CardBottomSection : public QWidget {
  Q_OBJECT

 public:
  CardBottomSection(ProviderContainer& container, Clock& clock, CardGameLink& link,
                    const BottomSectionStyle& style, const ChipsStyle& chips,
                    const ActionButtonsStyle& buttons, QWidget* parent = nullptr);

  QWidget* part(const char* name) const;
  ChipsRow* chipsRow() const { return chips_; }
  ActionButtons* actionButtons() const { return buttons_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class StatusBoxes;
  class Message;
  class TimerBox;
  class Strip;
  void layoutParts();

  const BottomSectionStyle& style_;
  StatusBoxes* status_;
  Message* message_;
  TimerBox* timer_;
  Strip* strip_;
  ChipsRow* chips_;
  ActionButtons* buttons_;
};

}  // namespace tamvi::cards
