#pragma once

#include <QByteArray>

namespace tamvi {

// Walks the JSON text `raw` and calls `visit(i)` for each byte at `i` that lies outside a string
// literal (a string's opening quote included, its content and closing quote skipped). `visit`
// answers where to go on from: `i + 1` to step, further to skip bytes, a negative index to stop.
template <typename Visit>
void scanOutsideStrings(const QByteArray& raw, Visit&& visit) {
  bool inString = false;
  bool escaped = false;
  for (qsizetype i = 0; i < raw.size();) {
    const char c = raw.at(i);
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      ++i;
      continue;
    }
    const qsizetype next = visit(i);
    if (next < 0) return;
    if (c == '"') inString = true;
    i = next > i ? next : i + 1;
  }
}

}  // namespace tamvi
