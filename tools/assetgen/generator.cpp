/*
 * Puts recipe output on disk under one root folder and lists it in a Qt resource file. Output
 * paths pass through prepare(), which records them in files_, the list that has() searches and
 * writeQrc() prints. An error does not stop the run: fail() sets failed_, and finish() returns
 * false at the end. Compressed sounds are only queued by sound(), so finish() has to come after
 * the last recipe: it runs lame on the queue and then writes the list.
 */
#include "generator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>

#include <algorithm>
#include <memory>

#include <cstdio>

#include "gif_writer.h"
#include "sound_kit.h"

namespace assetgen {

// The list is a local static, built on the first call, so Register objects in other source files
// can add to it during static initialisation, whatever order those files are initialised in.
std::vector<Recipe>& recipes() {
  static std::vector<Recipe> all;
  return all;
}

QString Writer::prepare(const QString& path) {
  const QString full = root_ + "/" + path;
  QDir().mkpath(QFileInfo(full).absolutePath());
  // A repeated path is reported but still returned, so the second write goes ahead and the run
  // ends in failure.
  if (files_.contains(path)) fail("written twice: " + path);
  files_ << path;
  return full;
}

void Writer::fail(const QString& what) {
  std::fprintf(stderr, "assetgen: %s\n", qPrintable(what));
  failed_ = true;
}

void Writer::image(const QString& path, const QImage& image) {
  const QString full = prepare(path);
  const QString ext = QFileInfo(path).suffix().toLower();
  const QByteArray format = ext == "jpg" || ext == "jpeg" ? "JPEG" : ext.toUpper().toLatin1();
  // JPEG has no alpha: flatten on black so transparent corners do not turn grey.
  QImage out = image;
  if (format == "JPEG" && image.hasAlphaChannel()) {
    out = QImage(image.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so nothing is still painting on
    // out when it is saved.
    QPainter(&out).drawImage(0, 0, image);
  }
  if (out.isNull() || !out.save(full, format.constData(), format == "PNG" ? -1 : 90)) {
    fail("cannot write " + full);
  }
}

void Writer::gif(const QString& path, const std::vector<QImage>& frames, int delayCentiseconds) {
  const QString full = prepare(path);
  const QByteArray data = encodeGif(frames, delayCentiseconds);
  // QSaveFile writes to a temporary file that commit() renames, so a failed write leaves no
  // half-written GIF.
  QSaveFile file(full);
  if (data.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size() ||
      !file.commit()) {
    fail("cannot write " + full);
  }
}

void Writer::sound(const QString& path, const std::vector<float>& samples, int sampleRate) {
  const QString ext = QFileInfo(path).suffix().toLower();
  const QByteArray wav = encodeWav(samples, sampleRate);
  if (ext == "wav") {
    // bytes() calls prepare() itself; calling it here too would report the path as written twice.
    bytes(path, wav);
    return;
  }
  // Compressed clips: a temporary WAV beside the output, encoded when all recipes have run.
  const QString full = prepare(path);
  // Slashes become underscores to keep the folder flat, and the old extension stays in the name:
  // assets/x/a.mp3 gives assets_x_a.mp3.wav.
  const QString tmp = root_ + "/.encode/" + QString(path).replace('/', '_') + ".wav";
  QDir().mkpath(QFileInfo(tmp).absolutePath());
  QSaveFile file(tmp);
  if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.commit()) {
    fail("cannot write " + tmp);
    return;
  }
  encodes_.push_back({tmp, full});
}

void Writer::bytes(const QString& path, const QByteArray& data) {
  const QString full = prepare(path);
  QSaveFile file(full);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    fail("cannot write " + full);
  }
}

void Writer::copy(const QString& path, const QString& source) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    fail("cannot read " + source);
    return;
  }
  bytes(path, in.readAll());
}

bool Writer::runEncoders() {
  // lame is given its arguments as a list: no shell is involved. A few run at a time.
  constexpr int kParallel = 4;
  bool ok = true;
  for (size_t start = 0; start < encodes_.size(); start += kParallel) {
    std::vector<std::unique_ptr<QProcess>> running;
    for (size_t i = start; i < std::min(encodes_.size(), start + kParallel); ++i) {
      auto process = std::make_unique<QProcess>();
      process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process->start("lame", {"--quiet", "-m", "m", "-b", "96", "--noreplaygain", encodes_[i].wav,
                              encodes_[i].out});
      running.push_back(std::move(process));
    }
    for (size_t i = 0; i < running.size(); ++i) {
      QProcess& p = *running[i];
      const Encode& job = encodes_[start + i];
      // A lame that cannot be started also lands here, since start() returns nothing and
      // waitForFinished() then gives false.
      if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
          p.exitCode() != 0) {
        fail("lame failed for " + job.out + ": " + p.errorString());
        ok = false;
      }
      QFile::remove(job.wav);
    }
  }
  QDir(root_ + "/.encode").removeRecursively();
  return ok;
}

bool Writer::finish() {
  if (!runEncoders()) return false;
  if (!writeQrc()) {
    fail("cannot write the resource file");
    return false;
  }
  return !failed_;
}

bool Writer::writeQrc() {
  // Sorting makes the list independent of the order in which recipes ran.
  files_.sort();
  QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (const QString& f : files_) {
    // Images, clips and web fonts are compressed already; zlib would only cost build time.
    const QString ext = QFileInfo(f).suffix().toLower();
    const bool packed = ext != "wav" && ext != "ttf";
    qrc += QByteArray("  <file") + (packed ? " compression-algorithm=\"none\"" : "") + ">" +
           f.toUtf8() + "</file>\n";
  }
  qrc += "</qresource>\n</RCC>\n";
  QSaveFile file(root_ + "/assets.qrc");
  return file.open(QIODevice::WriteOnly) && file.write(qrc) == qrc.size() && file.commit();
}

}  // namespace assetgen
