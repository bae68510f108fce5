#pragma once

// Poppler's and zbar's command-line tools, run on PDF bytes the way a reader sees them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace tamvi::test {

inline QString runTool(const QString& program, const QStringList& arguments,
                       int* exitCode = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(5000)) return QStringLiteral("<%1 cannot start>").arg(program);
  process.waitForFinished(30000);
  if (exitCode) *exitCode = process.exitCode();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class PdfOnDisk {
 public:
  explicit PdfOnDisk(const QByteArray& bytes) : path_(dir_.filePath("page.pdf")) {
    QFile file(path_);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  explicit PdfOnDisk(const QString& existing) : path_(existing) {}

  QString path() const { return path_; }
  // The text lines in reading order, blanks collapsed, empty lines dropped.
  QStringList lines() const {
    const QString text = runTool("pdftotext", {"-raw", path_, "-"});
    QStringList out;
    for (QString line : text.split('\n')) {
      line = line.simplified();
      if (!line.isEmpty()) out << line;
    }
    return out;
  }
  QString fonts() const { return runTool("pdffonts", {path_}); }
  QString info() const { return runTool("pdfinfo", {path_}); }
  // Renders the first page as PNG and answers its path.
  QString renderPng(int dpi, const QString& intoDir) const {
    const QString base = QDir(intoDir).filePath("page");
    runTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", path_, base});
    return base + ".png";
  }
  // The barcodes zbar reads on the rendered page.
  QStringList barcodes(const QString& intoDir) const {
    const QString png = renderPng(300, intoDir);
    QStringList found;
    for (const QString& line : runTool("zbarimg", {"-q", "--raw", png}).split('\n')) {
      if (!line.isEmpty()) found << line;
    }
    return found;
  }

 private:
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace tamvi::test
