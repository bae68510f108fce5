/*
 * Judges what a line edit shows by comparing pixels of its grabs, within an area inset from the
 * border. One measurement takes the commonest colour as the fill and gathers what stands far from
 * it outside the caret's columns; the caret check instead compares a focused grab with an
 * unfocused one, so the hint cancels out and the caret is left. The fault functions return an
 * empty string for success and otherwise a reason with the measured figures. The blink check
 * reuses the caret check and moves the manual clock forward by one full flash.
 */
#include "field_ink.h"

#include "paint_recorder.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QRegion>
#include <QStyleHints>

#include <cmath>
#include <cstdlib>

namespace tamvi::test {
namespace {

// Straight-line distance in RGB, with alpha ignored. Black to white is the largest: the root of 3
// * 255 * 255, about 441.7.
double distance(QRgb a, QRgb b) {
  const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

// Clear of the rounded border (up to 10 px round, 1.5 px wide), and of the caret by this much.
constexpr int kBorderX = 12, kBorderY = 3, kCaretMargin = 1;
// How far from the fill a pixel must be to count as ink, of about 441.
constexpr double kInk = 60;

// The colour most pixels of `rect` in `image` (RGB32) have: the field's fill.
QRgb commonest(const QImage& image, const QRect& rect) {
  // Counts every pixel with its top byte forced to 255, so that byte cannot split one colour into
  // several entries. An empty `rect` yields 0.
  QHash<QRgb, int> seen;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = rect.left(); x <= rect.right(); ++x) ++seen[row[x] | 0xff000000u];
  }
  QRgb fill = 0;
  int most = 0;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      fill = it.key();
    }
  }
  return fill;
}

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
  // RGB32 gives one 32-bit value per pixel, which is what lets the loops read a scan line as QRgb.
  const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect inner = image.rect().adjusted(kBorderX, kBorderY, -kBorderX, -kBorderY);
  const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // A caret on column 20 alone rules out columns 19 to 21. They are skipped over the full height,
  // so ink is counted the same whether the caret is on or off.
  auto counted = [&](int x) {
    return x < caret.left() - kCaretMargin || x > caret.right() + kCaretMargin;
  };
  const QRgb fill = commonest(image, inner);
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
  // Without ink there is no colour or box to measure, and contrast keeps its defaults. The box is
  // widened by 3 px so that it takes in some fill around the glyphs.
  if (out.pixels > 0)
    out.contrast = labelContrast(image, out.bounds.adjusted(-3, -3, 3, 3), out.ink);
  return out;
}

QString caretFault(const QImage& focusedImage, const QImage& unfocusedImage, const QColor& caret) {
  const QImage focused = focusedImage.convertToFormat(QImage::Format_RGB32);
  const QImage unfocused = unfocusedImage.convertToFormat(QImage::Format_RGB32);
  if (focused.size() != unfocused.size()) return QStringLiteral("the two grabs differ in size");
  const QRect inner = focused.rect().adjusted(kBorderX, kBorderY, -kBorderX, -kBorderY);
  auto at = [](const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xff000000u;
  };
  // Taken from the unfocused grab, where no caret can add its colour to the count.
  const QRgb fill = commonest(unfocused, inner);
  // The hint's glyphs, one pixel wider all round.
  QRegion glyphs;
  QRect hint;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    for (int x = inner.left(); x <= inner.right(); ++x) {
      if (distance(at(unfocused, x, y), fill) < kInk) continue;
      // A 3x3 square centred on the ink pixel, so a caret touching a glyph's edge counts as lying
      // on it.
      glyphs += QRect(x - 1, y - 1, 3, 3);
      hint |= QRect(x, y, 1, 1);
    }
  }
  QRect bounds;
  int pixels = 0, offColour = 0, onGlyphs = 0;
  QColor worst;
  double worstDistance = 0;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    for (int x = inner.left(); x <= inner.right(); ++x) {
      const QRgb pixel = at(focused, x, y);
      // Compared with the same pixel unfocused, not with the fill: hint glyphs that stayed put
      // drop out, and what is left is what the focus added.
      if (distance(pixel, at(unfocused, x, y)) < kInk) continue;
      ++pixels;
      bounds |= QRect(x, y, 1, 1);
      const double d = distance(pixel, caret.rgb());
      if (d > 48) ++offColour;
      if (d > worstDistance) {
        worstDistance = d;
        worst = QColor(pixel);
      }
      if (glyphs.contains(QPoint(x, y))) ++onGlyphs;
    }
  }
  const QString where =
      QStringLiteral(
          "caret %1 pixels in %2x%3 at (%4,%5), farthest from %6: %7; hint in %8x%9 "
          "at (%10,%11)")
          .arg(pixels)
          .arg(bounds.width())
          .arg(bounds.height())
          .arg(bounds.x())
          .arg(bounds.y())
          .arg(caret.name(), worst.name())
          .arg(hint.width())
          .arg(hint.height())
          .arg(hint.x())
          .arg(hint.y());
  // The order matters: without a hint the overlap and height checks below would pass with nothing
  // to measure against. Callers can also tell the cases apart by how the text begins.
  if (hint.isEmpty()) return QStringLiteral("no hint; ") + where;
  if (pixels == 0) return QStringLiteral("no caret; ") + where;
  if (offColour > 0)
    return QStringLiteral("%1 caret pixels not in its colour; ").arg(offColour) + where;
  if (onGlyphs > 0) return QStringLiteral("%1 caret pixels on the hint; ").arg(onGlyphs) + where;
  if (bounds.height() < hint.height())
    return QStringLiteral("caret shorter than the hint; ") + where;
  return {};
}

QString caretBlinkFault(QLineEdit* field, QWidget* root, ManualClock& clock,
                        const QImage& unfocused, const QColor& caret) {
  // The caret is on for one half of the flash time and off for the other, so 1000 ms gives steps
  // of 500. A flash time of 0 or 1 halves to 0 and is reported rather than tested.
  const int half = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  if (half < 1) return QStringLiteral("the platform does not blink carets");
  const QRect room = rectIn(field, field->inputMethodQuery(Qt::ImCursorRectangle).toRectF(), root);
  QRegion painted;
  QString where;
  int count = 0;
  {
    PaintRecorder paints(root);
    paints.run(clock, half, half);
    painted = paints.region();
    where = paints.describe();
    count = paints.count();
  }  // before the grabs below, which paint the field whole
  const QString off = caretFault(field->grab().toImage(), unfocused, caret);
  // Here "no caret" is the wanted answer. An empty result means a perfect caret is still showing,
  // so it fails like the other faults do.
  if (!off.startsWith(QLatin1String("no caret"))) {
    return QStringLiteral("the caret still shows after %1 ms: ").arg(half) + off;
  }
  if (count == 0) return QStringLiteral("the blink repainted nothing");
  // What was painted may be smaller than the caret's rectangle, but not one pixel of it may lie
  // outside.
  if (!painted.subtracted(room).isEmpty()) {
    return QStringLiteral("the blink repainted beyond the caret at (%1,%2) %3x%4: ")
               .arg(room.x())
               .arg(room.y())
               .arg(room.width())
               .arg(room.height()) +
           where;
  }
  clock.advance(half);
  const QString back = caretFault(field->grab().toImage(), unfocused, caret);
  if (!back.isEmpty()) return QStringLiteral("after the next blink: ") + back;
  return {};
}

QString focusedHintFault(const FieldInk& focused, const FieldInk& unfocused, const QColor& hint) {
  const QString both =
      QStringLiteral("focused: %1; unfocused: %2").arg(focused.describe(), unfocused.describe());
  if (unfocused.pixels == 0) return QStringLiteral("no hint even unfocused; ") + both;
  // Count and bounds must match exactly, so a shift by one pixel or a single lost pixel fails.
  if (focused.pixels != unfocused.pixels || focused.bounds != unfocused.bounds) {
    return QStringLiteral("the focused field's hint is not the unfocused one; ") + both;
  }
  const double a = hint.alphaF();
  // Lays a translucent hint over the box one channel at a time: 100 at alpha 0.6 on a ground of
  // 200 gives 60 + 80 = 140.
  auto mix = [a](int top, int ground) { return qRound(top * a + ground * (1 - a)); };
  const QColor laid(mix(hint.red(), focused.fill.red()), mix(hint.green(), focused.fill.green()),
                    mix(hint.blue(), focused.fill.blue()));
  // The tolerance leaves room for rounding and for glyphs whose strongest pixel is not quite
  // solid.
  if (distance(focused.ink.rgb(), laid.rgb()) > 16) {
    return QStringLiteral("not in the hint's colour %1; ").arg(laid.name()) + both;
  }
  if (focused.contrast.ratio < 3) return QStringLiteral("too faint; ") + both;
  if (focused.bounds.height() < 9) return QStringLiteral("too small; ") + both;
  return {};
}

}  // namespace tamvi::test
