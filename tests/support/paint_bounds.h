#pragma once

// Finds drawing that the screen cuts off: what a widget draws beyond its own rectangle, or
// beyond one of its ancestors' up to `root`, is clipped away by Qt without a word.
//
//   const QStringList cut = test::drawnOutside(screen);
//   QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
//
// Every visible widget under `root` is rendered alone (no children, no background) into a
// recording paint device. Each drawing call (picture, path, rectangle, text) counts with the
// part of it that the widget's own clip lets through; a text counts with its whole line box, so
// a text cut by any edge is found as well.

#include <QRectF>
#include <QStringList>
#include <QWidget>

namespace tamvi::test {

// One line per drawing call that reaches more than `tolerance` pixels past its widget's
// rectangle or an ancestor's: "name: text \"12\" [x,y wxh] beyond name's [x,y wxh]".
QStringList drawnOutside(QWidget* root, double tolerance = 1.0);

// Everything `widget` draws itself, cut to its own clips, in its own coordinates.
QList<QRectF> drawnRects(QWidget* widget);

// The same with what each drawing call was: "picture", "path", "shape", "rectangle", "line",
// "ellipse" or "text \"...\"" (a text with its whole line box).
struct DrawnItem {
  QString what;
  QRectF rect;
};
QList<DrawnItem> drawnItems(QWidget* widget);

}  // namespace tamvi::test
