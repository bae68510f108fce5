#pragma once

// What a grab of a line edit shows on its box: the pixels that stand apart from the box's fill,
// away from its border and from the caret's columns (a caret blinks, so a grab may or may not
// hold it; the field says where it stands as its input-method cursor rectangle).

#include "legibility.h"

#include "core/utils/manual_clock.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

namespace tamvi::test {

struct FieldInk {
  QColor fill;             // the box: the commonest colour inside it
  int pixels = 0;          // pixels far from the fill
  QRect bounds;            // theirs, in the field's coordinates
  QColor ink;              // the one farthest from the fill: a glyph's solid inside
  LabelContrast contrast;  // of that ink against what lies round it
  QString describe() const;
};

FieldInk fieldInk(QLineEdit* field);

// What is wrong with the hint an empty, focused field shows, against the one Qt draws in it
// unfocused: missing, moved, not in `hint` (laid over the box), or too faint or small to read
// (under 3:1 on its box, under 9 px tall); empty when nothing is.
QString focusedHintFault(const FieldInk& focused, const FieldInk& unfocused, const QColor& hint);

// What is wrong with the caret of an empty field: `focused` and `unfocused` are grabs of it with
// the focus (the caret on) and without. The caret is what the focus adds to the box; it must be
// there, all of it in `caret`'s colour, at least as tall as the hint and clear of the hint's
// glyphs (a pixel round them included); empty when nothing is wrong.
QString caretFault(const QImage& focused, const QImage& unfocused, const QColor& caret);

// What is wrong with the blinking of the caret of a focused, empty `field` whose caret shows now,
// `unfocused` being a grab of it without the focus: half a flash time later the caret is gone and
// that blink repainted the caret's own rectangle (the field's input-method cursor rectangle)
// and nothing else on `root`'s window; half a flash more and it is back.
QString caretBlinkFault(QLineEdit* field, QWidget* root, ManualClock& clock,
                        const QImage& unfocused, const QColor& caret);

}  // namespace tamvi::test
