/*
 * Builds a tiny PE image in memory, writes it to a temporary folder and has openssl and
 * osslsigncode make a certificate and a signed copy. The constructor does it all in order and
 * leaves at the first failure with error_ set, so ok_ becomes true only when the image, the signed
 * bytes and the fingerprint are all in place.
 */
#include "signed_installer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QtEndian>

namespace tamvi::test {
namespace {

void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
void put64(QByteArray& b, int at, quint64 v) { qToLittleEndian(v, b.data() + at); }

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// DOS stub header, PE32+ headers with one .text section, the section: 1024 bytes in all.
QByteArray SignedInstaller::minimalPe() {
  QByteArray b(0x400, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  // The DOS header holds the offset of the PE signature at 0x3c; the headers then follow one
  // another from 0x40.
  put32(b, 0x3c, 0x40);
  b.replace(0x40, 4, QByteArray("PE\0\0", 4));
  const int coff = 0x44;
  put16(b, coff, 0x8664);    // machine: x64
  put16(b, coff + 2, 1);     // sections
  put16(b, coff + 16, 240);  // optional header size
  put16(b, coff + 18, 0x22);
  const int opt = coff + 20;
  put16(b, opt, 0x20b);  // PE32+
  put32(b, opt + 4, 0x200);
  put32(b, opt + 16, 0x1000);  // entry point
  put32(b, opt + 20, 0x1000);  // base of code
  put64(b, opt + 24, 0x140000000ULL);
  put32(b, opt + 32, 0x1000);  // section alignment
  put32(b, opt + 36, 0x200);   // file alignment
  put16(b, opt + 40, 6);
  put16(b, opt + 48, 6);
  put32(b, opt + 56, 0x2000);  // image size
  put32(b, opt + 60, 0x200);   // header size
  put16(b, opt + 68, 3);       // console subsystem
  put16(b, opt + 70, 0x8160);
  put64(b, opt + 72, 0x100000);
  put64(b, opt + 80, 0x1000);
  put64(b, opt + 88, 0x100000);
  put64(b, opt + 96, 0x1000);
  put32(b, opt + 108, 16);  // data directories
  // The section table starts right after the 240-byte optional header: 0x58 + 240 = 0x148. Its one
  // 40-byte entry ends at 0x170, inside the 0x200 bytes of headers.
  const int section = opt + 240;
  b.replace(section, 5, QByteArray(".text"));
  put32(b, section + 8, 0x200);
  put32(b, section + 12, 0x1000);
  put32(b, section + 16, 0x200);
  put32(b, section + 20, 0x200);
  put32(b, section + 36, 0x60000020);
  b[0x200] = char(0xc3);  // ret
  b.replace(0x201, 16, QByteArray("test installer.."));
  return b;
}

SignedInstaller::SignedInstaller(const QString& commonName) {
  unsigned_ = minimalPe();
  const QString key = dir_.filePath("key.pem");
  const QString cert = dir_.filePath("cert.pem");
  const QString in = dir_.filePath("app.exe");
  const QString out = dir_.filePath("signed.exe");
  QFile file(in);
  if (!file.open(QIODevice::WriteOnly) || file.write(unsigned_) != unsigned_.size()) {
    error_ = "cannot write the image";
    return;
  }
  // Closing flushes the buffered bytes, which the signing tool must find on disk.
  file.close();
  if (!run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                       cert, "-days", "2", "-subj", "/CN=" + commonName})) {
    return;
  }
  if (!run("osslsigncode", {"sign", "-certs", cert, "-key", key, "-in", in, "-out", out})) return;
  signed_ = readAll(out);
  const auto certs = QSslCertificate::fromPath(cert);
  if (signed_.isEmpty() || certs.isEmpty()) {
    error_ = "no signed file";
    return;
  }
  fingerprint_ = QString::fromLatin1(certs.first().digest(QCryptographicHash::Sha256).toHex());
  ok_ = true;
}

QByteArray SignedInstaller::tamperedBytes() const {
  QByteArray b = signed_;
  // Offset 0x205 is the space in the text after the ret, and the flip makes it a zero byte. It
  // lies in the signed section, so the digest in the signature no longer matches. Needs ok(), as
  // signed_ may be empty otherwise.
  b[0x205] = char(b[0x205] ^ 0x20);
  return b;
}

bool SignedInstaller::run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  // waitForFinished also returns false when the program could not be started, so a missing tool
  // ends here too. The merged channels put the tool's own error output into error_.
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    error_ = program + " failed: " + QString::fromUtf8(p.readAll());
    return false;
  }
  return true;
}

}  // namespace tamvi::test
