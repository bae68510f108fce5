#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tamvi::test {

// Installers for the update tests: a minimal PE image (a few hundred bytes that run nothing),
// signed with a self-signed certificate made for the run by openssl and osslsigncode.
class SignedInstaller final {
 public:
  // Makes the certificate and the signed file; ok() tells whether the tools were there.
  explicit SignedInstaller(const QString& commonName = QStringLiteral("Tamvi Test Signer"));

  bool ok() const { return ok_; }
  QString error() const { return error_; }
  QByteArray unsignedBytes() const { return unsigned_; }
  QByteArray signedBytes() const { return signed_; }
  // The signed file with one byte of its code changed.
  QByteArray tamperedBytes() const;
  // The SHA-256 fingerprint of the signing certificate, in hex.
  QString fingerprint() const { return fingerprint_; }

  static QByteArray minimalPe();

 private:
  bool run(const QString& program, const QStringList& args);

  QTemporaryDir dir_;
  bool ok_ = false;
  QString error_;
  QByteArray unsigned_;
  QByteArray signed_;
  QString fingerprint_;
};

}  // namespace tamvi::test
