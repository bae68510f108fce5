#pragma once

#include "core/services/printing/downloads_location.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tamvi::test {

// The Downloads folder where tickets without a printer go: one of the test's own.
struct DownloadsFolder final : DownloadsLocation {
  QString platformDownloads() const override { return path; }
  QString path;
};

// The text of a PDF, as poppler reads it; "" when it does not read.
inline QString pdfText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  if (!p.waitForFinished(10000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace tamvi::test
