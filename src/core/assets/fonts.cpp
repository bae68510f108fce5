/*
 * Registers the resource fonts with Qt once and maps weights to family names. loadFonts runs
 * initAssets first, since the font directory lists as empty until the resources are registered,
 * then hands each file's bytes to the font database. The Fonts helpers only build names and QFont
 * values, so they reach the shipped faces only after that.
 */
#include "core/assets/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>

#include <cmath>

#include "core/assets/assets_init.h"

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace tamvi {
namespace {

constexpr auto kDigital7 = "Digital7";

}  // namespace

bool loadFonts() {
  static const bool loaded = [] {
    initAssets();
    bool ok = true;
    const QDir dir(":/assets/fonts");
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) {
      qCWarning(lcAssets) << "No fonts in the resources";
      ok = false;
    }
    for (const QString& file : files) {
      // From the resource's own bytes: a font added by its file name is read into memory once
      // when added and once more for each face drawn with it.
      const QResource resource(dir.filePath(file));
      // fromRawData copies nothing: the array points into the resource's own data, which must
      // therefore stay registered. Compressed data has no plain bytes to point at and is unpacked
      // into an array of its own.
      const QByteArray data =
          resource.compressionAlgorithm() == QResource::NoCompression
              ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                        qsizetype(resource.size()))
              : resource.uncompressedData();
      // A font that fails only turns the result false; the remaining files are still tried.
      if (QFontDatabase::addApplicationFontFromData(data) < 0) {
        qCWarning(lcAssets).noquote() << "Cannot load font" << file;
        ok = false;
      }
    }
    QFont::insertSubstitution(kDigital7, Fonts::digital7());
    return ok;
  }();
  return loaded;
}

QString Fonts::roboto() { return QStringLiteral("Roboto"); }

QString Fonts::poppins(int weight) {
  // The bounds lie midway between weights and a tie goes up: 449 gives Poppins, 450 Poppins
  // Medium. The range around 700 is tested here because it would otherwise fall through to
  // ExtraBold.
  if (weight < 450 || (weight >= 650 && weight < 750)) return QStringLiteral("Poppins");
  if (weight < 550) return QStringLiteral("Poppins Medium");
  if (weight < 650) return QStringLiteral("Poppins SemiBold");
  if (weight < 850) return QStringLiteral("Poppins ExtraBold");
  return QStringLiteral("Poppins Black");
}

QString Fonts::ubuntuCondensed() { return QStringLiteral("Ubuntu Condensed"); }
QString Fonts::libreBaskerville() { return QStringLiteral("Libre Baskerville"); }
QString Fonts::digital7() { return QStringLiteral("DSEG7 Classic"); }

QFont Fonts::make(const QString& family, qreal pixelSize, int weight) {
  QFont font(family);
  // Qt refuses a pixel size of zero or less, so 0.4, which rounds to 0, becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  return font;
}

QFont Fonts::poppinsFont(qreal pixelSize, int weight) {
  return make(poppins(weight), pixelSize, weight);
}

}  // namespace tamvi
