/*
 * Supplies the Roboto fonts and the measuring device for PDF text. roboto() goes through
 * robotoFamily(), so the first font asked for loads both faces and may throw.
 */
#include "core/services/printing/pdf_fonts.h"

#include "core/services/printing/print_error.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QStringList>

namespace tamvi {
namespace {

const QStringList kRegular = {
    QStringLiteral(":/assets/fonts/Roboto-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf")};
const QStringList kBold = {
    QStringLiteral(":/assets/fonts/Roboto-Bold.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf")};

// Moves on to the next path when a file is absent, is refused or holds no family; an empty result
// means none worked.
QString load(const QStringList& candidates) {
  for (const QString& path : candidates) {
    if (!QFile::exists(path)) continue;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) continue;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) return families.first();
  }
  return {};
}

}  // namespace

QString PdfFonts::robotoFamily() {
  // Pages are laid out on the UI thread and on the spooler's: a static's first use is safe from
  // both, and one that throws is tried again next time.
  static const QString family = [] {
    const QString regular = load(kRegular);
    // Loaded to register the face; its name is only checked for being empty. roboto() picks bold
    // by weight within the regular face's family.
    const QString bold = load(kBold);
    if (regular.isEmpty() || bold.isEmpty()) {
      throw PrintError(QStringLiteral("the Roboto fonts for the PDF cannot be loaded"));
    }
    return regular;
  }();
  return family;
}

QFont PdfFonts::roboto(double points, bool bold) {
  QFont font(robotoFamily());
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

const QPaintDevice* PdfFonts::pointDevice() {
  // Static because layouts are given a pointer to it.
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    // Image resolution is in whole dots per metre: 72 / 0.0254 is about 2834.6, rounded to 2835.
    const int dotsPerMeter = qRound(72.0 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return &device;
}

}  // namespace tamvi
