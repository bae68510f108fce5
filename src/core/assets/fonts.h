#pragma once

#include <QFont>
#include <QString>

namespace tamvi {

// Registers every font shipped in the resources (":/assets/fonts/"), and the name "Digital7" for
// the seven-segment face. Call once at start-up, before the first text is laid out; later calls
// do nothing. False when a font could not be loaded (that text falls back to a system face).
bool loadFonts();

// The families of the shipped fonts, by the names the screens use.
class Fonts final {
 public:
  static QString roboto();  // regular and bold
  // Poppins comes as one family per weight (400 and 700 share "Poppins"): the family that holds
  // the nearest shipped weight (400, 500, 600, 700, 800 or 900).
  static QString poppins(int weight = 400);
  static QString ubuntuCondensed();   // regular
  static QString libreBaskerville();  // regular and bold
  // The seven-segment face. QFont("Digital7") finds it as well, once the fonts are loaded.
  static QString digital7();

  // A font of `family` at a size in pixels and a weight (100 to 900).
  static QFont make(const QString& family, qreal pixelSize, int weight = 400);
  static QFont poppinsFont(qreal pixelSize, int weight = 400);
};

}  // namespace tamvi
