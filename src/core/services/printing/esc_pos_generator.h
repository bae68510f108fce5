#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tamvi {

enum class PosAlign { Left = 0, Center = 1, Right = 2 };

struct PosStyles {
  PosAlign align = PosAlign::Left;
  bool bold = false;
  int width = 1;  // character magnification, 1 to 8
  int height = 1;

  bool operator==(const PosStyles&) const = default;
};

// One cell of a row on the 12-unit grid.
struct PosColumn {
  QString text;
  int width = 1;
  PosStyles styles;
};

// ESC/POS commands for 58 mm paper: 384 dots a line, the standard font 12 dots wide (32
// characters), text in Latin-1. It remembers the printer's current style and emits only the
// changes before each text. Each call answers its bytes; the receipt is their concatenation in
// call order. Throws PrintError for a text outside Latin-1 or a row whose widths are not 12.
// Control characters are dropped from every text, so no text can become a printer command.
class EscPosGenerator final {
 public:
  static constexpr int kPaperDots = 384;
  static constexpr int kCharsPerLine = 32;
  static constexpr int kSpaceBetweenColumns = 5;

  // A whole-width line: position 0, the style, the text, LF. The printer aligns and wraps it.
  QByteArray text(const QString& text, const PosStyles& styles = {});
  // The columns side by side; a text too long for its column goes on in the same column on the
  // following rows.
  QByteArray row(const QList<PosColumn>& columns);
  // A rule of 32 "-".
  QByteArray hr();
  QByteArray feed(int lines);
  // A QR code drawn by the printer, centred: module size 4, error correction L.
  QByteArray qrcode(const QString& text);
  // Five empty lines and a full cut.
  QByteArray cut();

  // The text as the printer gets it: control characters (C0, DEL, C1) dropped, Latin-1.
  static QByteArray encode(const QString& text);
  // The number of characters a column of `width` grid units holds.
  static int columnCapacity(int startUnit, int width, const PosStyles& styles);

 private:
  QByteArray setStyles(const PosStyles& styles);
  QByteArray rowBytes(const QList<PosColumn>& columns, const QList<QByteArray>& encoded);
  static int unitToDot(int unit);

  PosStyles current_;
};

}  // namespace tamvi
