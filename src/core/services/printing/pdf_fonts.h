#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace tamvi {

// Roboto Regular and Bold for the PDF pages, embedded by the PDF writer.
class PdfFonts final {
 public:
  // Loads both faces once, from the app's resources when they are bundled, else from the
  // system's copy. Throws PrintError when either cannot be loaded.
  static QString robotoFamily();
  static QFont roboto(double points, bool bold);
  // A 72 dpi device, so that text laid out against it measures in points.
  static const QPaintDevice* pointDevice();
};

}  // namespace tamvi
