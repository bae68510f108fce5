#pragma once

// What a grab of a line edit shows on its box: the pixels that stand apart from the box's fill,
// away from its border and from the caret's columns in the middle (a caret blinks, so a grab may
// or may not hold it).

#include "legibility.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLineEdit;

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

}  // namespace tamvi::test
