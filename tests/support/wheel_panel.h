#pragma once

#include <QSizeF>

namespace tamvi::test {

// A game's wheel section on its own, at the size it has on the design canvas, shown offscreen.
template <typename Section, typename Harness>
struct WheelPanel {
  explicit WheelPanel(Harness& h) : section(h.container) {
    section.resize(640, 742);
    section.setCanvas(QSizeF(1600, 900));
    section.show();
  }
  Section section;
};

}  // namespace tamvi::test
