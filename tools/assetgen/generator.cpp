#include "generator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace assetgen {

std::vector<Recipe>& recipes() {
  static std::vector<Recipe> all;
  return all;
}

bool Writer::prepare(const QString& path, QString* full) {
  *full = root_ + "/" + path;
  QDir().mkpath(QFileInfo(*full).absolutePath());
  if (!files_.contains(path)) files_ << path;
  return true;
}

void Writer::image(const QString& path, const QImage& image) {
  QString full;
  prepare(path, &full);
  const QString ext = QFileInfo(path).suffix().toLower();
  const QByteArray format = ext == "jpg" || ext == "jpeg" ? "JPEG" : ext.toUpper().toLatin1();
  if (!image.save(full, format.constData(), 90)) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(full));
    failed_ = true;
  }
}

void Writer::bytes(const QString& path, const QByteArray& data) {
  QString full;
  prepare(path, &full);
  QSaveFile file(full);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(full));
    failed_ = true;
  }
}

bool Writer::writeQrc() {
  files_.sort();
  QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (const QString& f : files_) qrc += "  <file>" + f.toUtf8() + "</file>\n";
  qrc += "</qresource>\n</RCC>\n";
  QSaveFile file(root_ + "/assets.qrc");
  return file.open(QIODevice::WriteOnly) && file.write(qrc) == qrc.size() && file.commit();
}

}  // namespace assetgen
