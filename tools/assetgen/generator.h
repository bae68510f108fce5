#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace assetgen {

// Collects the generated files; each is written under the output folder at its asset path
// ("assets/...") and listed in the resource file.
class Writer {
 public:
  explicit Writer(QString root) : root_(std::move(root)) {}
  // Format follows the extension (png, jpg, webp).
  void image(const QString& path, const QImage& image);
  // An animated GIF that loops for ever; every frame has the size of the first.
  void gif(const QString& path, const std::vector<QImage>& frames, int delayCentiseconds);
  // Mono samples in [-1, 1]: a WAV file, or MP3 data (encoded by lame) for .mp3 and .mpeg.
  void sound(const QString& path, const std::vector<float>& samples, int sampleRate);
  void bytes(const QString& path, const QByteArray& data);
  // Copies a file as it is.
  void copy(const QString& path, const QString& source);

  // Runs the queued encoders, then writes the resource file; false when anything failed.
  bool finish();
  bool failed() const { return failed_; }
  bool has(const QString& path) const { return files_.contains(path); }
  const QString& root() const { return root_; }

 private:
  QString prepare(const QString& path);
  void fail(const QString& what);
  bool runEncoders();
  bool writeQrc();

  struct Encode {
    QString wav;
    QString out;
  };
  QString root_;
  QStringList files_;
  std::vector<Encode> encodes_;
  bool failed_ = false;
};

using Recipe = std::function<void(Writer&)>;
std::vector<Recipe>& recipes();

// Registers a recipe at static-initialisation time: one per art file of the generator.
struct Register {
  explicit Register(Recipe recipe) { recipes().push_back(std::move(recipe)); }
};

}  // namespace assetgen
