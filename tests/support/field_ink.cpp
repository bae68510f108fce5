#include "field_ink.h"

#include <QHash>
#include <QImage>
#include <QLineEdit>

#include <cmath>
#include <cstdlib>

namespace tamvi::test {
namespace {

double distance(QRgb a, QRgb b) {
  const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

// Clear of the rounded border (up to 10 px round, 1.5 px wide) and of the caret.
constexpr int kBorderX = 12, kBorderY = 3, kCaretHalf = 3;
// How far from the fill a pixel must be to count as ink, of about 441.
constexpr double kInk = 60;

}  // namespace

QString FieldInk::describe() const {
  return QStringLiteral("%1 ink pixels in %2x%3 at (%4,%5), ink %6 on %7, %8")
      .arg(pixels)
      .arg(bounds.width())
      .arg(bounds.height())
      .arg(bounds.x())
      .arg(bounds.y())
      .arg(ink.name(), fill.name(), contrast.describe());
}

FieldInk fieldInk(QLineEdit* field) {
  FieldInk out;
  const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect inner = image.rect().adjusted(kBorderX, kBorderY, -kBorderX, -kBorderY);
  const int caretX = image.width() / 2;
  auto counted = [&](int x) { return std::abs(x - caretX) > kCaretHalf; };
  QHash<QRgb, int> seen;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = inner.left(); x <= inner.right(); ++x) ++seen[row[x] | 0xff000000u];
  }
  QRgb fill = 0;
  int most = 0;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      fill = it.key();
    }
  }
  out.fill = QColor(fill);
  double farthest = 0;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = inner.left(); x <= inner.right(); ++x) {
      if (!counted(x)) continue;
      const double d = distance(row[x], fill);
      if (d < kInk) continue;
      ++out.pixels;
      out.bounds |= QRect(x, y, 1, 1);
      if (d > farthest) {
        farthest = d;
        out.ink = QColor(row[x]);
      }
    }
  }
  if (out.pixels > 0)
    out.contrast = labelContrast(image, out.bounds.adjusted(-3, -3, 3, 3), out.ink);
  return out;
}

QString focusedHintFault(const FieldInk& focused, const FieldInk& unfocused, const QColor& hint) {
  const QString both =
      QStringLiteral("focused: %1; unfocused: %2").arg(focused.describe(), unfocused.describe());
  if (unfocused.pixels == 0) return QStringLiteral("no hint even unfocused; ") + both;
  if (focused.pixels != unfocused.pixels || focused.bounds != unfocused.bounds) {
    return QStringLiteral("the focused field's hint is not the unfocused one; ") + both;
  }
  const double a = hint.alphaF();
  auto mix = [a](int top, int ground) { return qRound(top * a + ground * (1 - a)); };
  const QColor laid(mix(hint.red(), focused.fill.red()), mix(hint.green(), focused.fill.green()),
                    mix(hint.blue(), focused.fill.blue()));
  if (distance(focused.ink.rgb(), laid.rgb()) > 16) {
    return QStringLiteral("not in the hint's colour %1; ").arg(laid.name()) + both;
  }
  if (focused.contrast.ratio < 3) return QStringLiteral("too faint; ") + both;
  if (focused.bounds.height() < 9) return QStringLiteral("too small; ") + both;
  return {};
}

}  // namespace tamvi::test
