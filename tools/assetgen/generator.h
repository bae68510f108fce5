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
  void bytes(const QString& path, const QByteArray& data);
  bool writeQrc();
  bool failed() const { return failed_; }
  const QString& root() const { return root_; }

 private:
  bool prepare(const QString& path, QString* full);
  QString root_;
  QStringList files_;
  bool failed_ = false;
};

using Recipe = std::function<void(Writer&)>;
std::vector<Recipe>& recipes();

// Registers a recipe at static-initialisation time: one per art file of the generator.
struct Register {
  explicit Register(Recipe recipe) { recipes().push_back(std::move(recipe)); }
};

}  // namespace assetgen
