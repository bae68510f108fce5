/*
 * Builds ESC/POS byte strings for a receipt. Texts pass through encode(), then go out after a
 * position command and the style changes from setStyles(). The style last sent is kept in
 * current_, which text(), row() and qrcode() share, so their bytes must reach the printer complete
 * and in call order; a dropped or reordered piece would leave later text in the wrong style. Rows
 * are placed on a 12-unit grid that unitToDot() maps to dots.
 */
#include "core/services/printing/esc_pos_generator.h"

#include "core/services/printing/print_error.h"

#include <numeric>

namespace tamvi {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kGs = '\x1d';
constexpr char kFs = '\x1c';

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(values.size()));
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

}  // namespace

QByteArray EscPosGenerator::encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (isControl(c)) continue;
    if (c > 0xff) {
      throw PrintError(
          QStringLiteral("the text \"%1\" holds a character outside Latin-1").arg(text));
    }
    // One byte for each kept character, so the array's size is also the character count that
    // columnCapacity() is compared with.
    out.append(static_cast<char>(c));
  }
  return out;
}

// Unit 0 is dot 0; other units end one dot short of the boundary, so unit 6 is 384 * 6 / 12 - 1 =
// 191 and unit 12 is 383, the last dot of the line.
int EscPosGenerator::unitToDot(int unit) { return unit == 0 ? 0 : kPaperDots * unit / 12 - 1; }

// Counts whole characters between the column's two edges, less the 5-dot space. A 6-unit column at
// unit 0 runs from 0 to 191 - 5 = 186, so it holds 186 / 12 = 15 normal characters, or 7 at double
// width.
int EscPosGenerator::columnCapacity(int startUnit, int width, const PosStyles& styles) {
  const int from = unitToDot(startUnit);
  const int to = unitToDot(startUnit + width) - kSpaceBetweenColumns;
  const int charWidth = kPaperDots / kCharsPerLine * styles.width;
  return (to - from) / charWidth;
}

// Compares with the style last sent and updates it along with the bytes. A new generator assumes
// the default style, so a first text in that style sends no align, bold or size command.
QByteArray EscPosGenerator::setStyles(const PosStyles& styles) {
  QByteArray out;
  if (styles.align != current_.align) {
    out += bytes({kEsc, 'a', static_cast<int>(styles.align)});
    current_.align = styles.align;
  }
  if (styles.bold != current_.bold) {
    out += bytes({kEsc, 'E', styles.bold ? 1 : 0});
    current_.bold = styles.bold;
  }
  if (styles.width != current_.width || styles.height != current_.height) {
    // Width goes in the high four bits and height in the low four, each less one: double width and
    // double height give 16 + 1 = 17.
    out += bytes({kGs, '!', (styles.width - 1) * 16 + (styles.height - 1)});
    current_.width = styles.width;
    current_.height = styles.height;
  }
  out += bytes({kFs, '.'});  // Kanji mode off: plain single-byte text
  return out;
}

QByteArray EscPosGenerator::text(const QString& text, const PosStyles& styles) {
  // Encoded before setStyles(), so a text that throws leaves the remembered style as it was.
  const QByteArray encoded = encode(text);
  QByteArray out = bytes({kEsc, '$', 0, 0});
  out += setStyles(styles);
  out += encoded;
  out += '\n';
  return out;
}

QByteArray EscPosGenerator::row(const QList<PosColumn>& columns) {
  const int sum = std::accumulate(columns.begin(), columns.end(), 0,
                                  [](int total, const PosColumn& c) { return total + c.width; });
  const bool widthsValid = std::all_of(columns.begin(), columns.end(), [](const PosColumn& c) {
    return c.width >= 1 && c.width <= 12;
  });
  if (sum != 12 || !widthsValid) {
    throw PrintError(QStringLiteral("the column widths of a row must be 1 to 12 and add up to 12"));
  }
  QList<QByteArray> encoded;
  // All cells are encoded before any style changes, so a bad cell throws with current_ untouched.
  for (const PosColumn& column : columns) encoded << encode(column.text);
  return rowBytes(columns, encoded);
}

// Prints what fits of each cell on one line, then calls itself with the leftovers for the next. In
// a 6-unit column, 40 normal characters come out as 15, 15 and 10.
QByteArray EscPosGenerator::rowBytes(const QList<PosColumn>& columns,
                                     const QList<QByteArray>& encoded) {
  QByteArray out;
  QList<QByteArray> remainders;
  bool more = false;
  int unit = 0;
  for (int i = 0; i < columns.size(); ++i) {
    const PosColumn& column = columns[i];
    const int capacity = columnCapacity(unit, column.width, column.styles);
    QByteArray printed = encoded[i];
    QByteArray rest;
    if (printed.size() > capacity) {
      rest = printed.mid(capacity);
      printed.truncate(capacity);
      more = true;
    }
    // Added even when empty, so that leftovers and columns keep the same index.
    remainders << rest;
    const int dot = unitToDot(unit);
    // The position is absolute, low byte first: dot 383 is sent as 0x7f, 0x01.
    out += bytes({kEsc, '$', dot & 0xff, (dot >> 8) & 0xff});
    out += setStyles(column.styles);
    out += printed;
    unit += column.width;
  }
  out += '\n';
  if (more) out += rowBytes(columns, remainders);
  return out;
}

QByteArray EscPosGenerator::hr() { return text(QString(kCharsPerLine, QLatin1Char('-'))); }

QByteArray EscPosGenerator::feed(int lines) {
  // The count is a single byte, so 300 becomes 255 and a negative number becomes 0.
  return bytes({kEsc, 'd', std::clamp(lines, 0, 255)});
}

QByteArray EscPosGenerator::qrcode(const QString& text) {
  PosStyles centred;
  centred.align = PosAlign::Center;
  QByteArray out = setStyles(centred);
  const QByteArray data = encode(text);
  const QByteArray header = bytes({kGs, '(', 'k'});
  out += header + bytes({0x03, 0x00, 0x31, 0x43, 0x04});  // module size 4 dots
  out += header + bytes({0x03, 0x00, 0x31, 0x45, 48});    // error correction L
  // The length counts the three bytes 0x31, 0x50, 0x30 as well as the data: 10 characters give 13,
  // sent low byte first.
  const int length = static_cast<int>(data.size()) + 3;
  out += header + bytes({length & 0xff, (length >> 8) & 0xff, 0x31, 0x50, 0x30}) + data;
  out += header + bytes({0x03, 0x00, 0x31, 0x51, 0x30});  // print the stored symbol
  return out;
}

QByteArray EscPosGenerator::cut() {
  QByteArray out(5, '\n');
  out += bytes({kGs, 'V', '0'});
  return out;
}

}  // namespace tamvi
