#pragma once

#include <QColor>

namespace tamvi::rerura {

// Every size of the info dialog, as a fraction of the canvas width W or height H.
struct InfoDialogStyle {
  double insetX = 0.03, insetY = 0.06;  // the board's content inset
  double boardRadius = 30;
  double dialogMarginX = 40, dialogMarginY = 24;  // the board's distance from the screen edges
  double tabFont = 0.013;
  double tabHeight = 0.05, tabWidth = 0.1;
  double closeSize = 0.03;
  // Records tabs.
  double headerHeight = 0.06;  // of H
  double headerRadius = 8;
  QColor headerFill{0, 0, 0, 102};
  QColor headerBorder{255, 255, 255, 40};
  double rowHeight = 0.05;  // of H
  double rowFont = 0.013;
  double emptyFont = 0.015;
  double controlFont = 0.012;
  double controlHeight = 0.045;  // of H
  int calendarIcon = 28;
  double pagerScale = 1.8;
  QColor loadingCover{0, 0, 0, 77};
  QColor bonusRed{220, 20, 20};
};
inline const InfoDialogStyle kInfoDialogStyle{};

}  // namespace tamvi::rerura
