#include "core/services/audio/decoded_clips.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcDecodedClips, "tamvi.audio.clips")

namespace tamvi {
namespace {

QUrl resourceUrl(const QString& assetPath) { return QUrl(QStringLiteral("qrc:/") + assetPath); }

bool isWav(const QString& assetPath) {
  return assetPath.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

void appendLe16(QByteArray& out, quint16 v) {
  const uchar b[2] = {uchar(v & 0xff), uchar(v >> 8)};
  out.append(reinterpret_cast<const char*>(b), 2);
}

void appendLe32(QByteArray& out, quint32 v) {
  appendLe16(out, quint16(v & 0xffff));
  appendLe16(out, quint16(v >> 16));
}

QByteArray wavFile(const QByteArray& pcm, int channels, int sampleRate) {
  QByteArray out;
  out.reserve(44 + pcm.size());
  const quint32 blockAlign = quint32(channels) * 2;
  out.append("RIFF");
  appendLe32(out, quint32(36 + pcm.size()));
  out.append("WAVEfmt ");
  appendLe32(out, 16);
  appendLe16(out, 1);  // PCM
  appendLe16(out, quint16(channels));
  appendLe32(out, quint32(sampleRate));
  appendLe32(out, quint32(sampleRate) * blockAlign);
  appendLe16(out, quint16(blockAlign));
  appendLe16(out, 16);
  out.append("data");
  appendLe32(out, quint32(pcm.size()));
  out.append(pcm);
  return out;
}

// The buffer's samples as 16-bit little-endian, whatever the decoder chose to give.
QByteArray toInt16(const QAudioBuffer& buffer) {
  const QAudioFormat format = buffer.format();
  const int bytesPerSample = format.bytesPerSample();
  if (bytesPerSample <= 0) return {};
  const qsizetype count = buffer.byteCount() / bytesPerSample;
  const char* data = buffer.constData<char>();
  QByteArray out(count * 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < count; ++i) {
    const float v = std::clamp(format.normalizedSampleValue(data + i * bytesPerSample), -1.f, 1.f);
    qToLittleEndian(qint16(std::lround(v * 32767.f)), out.data() + i * 2);
  }
  return out;
}

}  // namespace

DecodedClips::DecodedClips() = default;

DecodedClips::~DecodedClips() {
  for (auto& [path, clip] : clips_) {
    if (clip.decoder) clip.decoder->disconnect(this);
  }
}

void DecodedClips::request(const QString& assetPath, QObject* receiver, Ready ready) {
  if (isWav(assetPath)) return ready(resourceUrl(assetPath));
  Clip& clip = clips_[assetPath];
  if (clip.done) return ready(clip.url);
  clip.waiting.push_back({receiver, std::move(ready)});
  if (!clip.decoder) decode(assetPath, clip);
}

void DecodedClips::decode(const QString& assetPath, Clip& clip) {
  clip.decoder = std::make_unique<QAudioDecoder>();
  QAudioDecoder* decoder = clip.decoder.get();
  auto* source = new QFile(QStringLiteral(":/") + assetPath, decoder);  // lives as long as it
  if (!dir_.isValid() || !source->open(QIODevice::ReadOnly)) return finish(assetPath, false);
  connect(decoder, &QAudioDecoder::bufferReady, this, [this, assetPath, decoder] {
    Clip& c = clips_[assetPath];
    while (decoder->bufferAvailable()) {
      const QAudioBuffer buffer = decoder->read();
      if (!buffer.isValid()) continue;
      if (c.channels == 0) {
        c.channels = buffer.format().channelCount();
        c.sampleRate = buffer.format().sampleRate();
      }
      c.pcm += toInt16(buffer);
    }
  });
  connect(decoder, &QAudioDecoder::finished, this, [this, assetPath] { finish(assetPath, true); });
  connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
          [this, assetPath, decoder](QAudioDecoder::Error) {
            qCWarning(lcDecodedClips).noquote()
                << "cannot decode" << assetPath << ":" << decoder->errorString();
            finish(assetPath, false);
          });
  decoder->setSourceDevice(source);
  decoder->start();
}

void DecodedClips::finish(const QString& assetPath, bool decoded) {
  Clip& clip = clips_[assetPath];
  if (clip.done) return;
  clip.done = true;
  if (decoded && clip.channels > 0 && clip.sampleRate > 0 && !clip.pcm.isEmpty()) {
    const QString file =
        dir_.filePath(QString(assetPath).replace(QLatin1Char('/'), QLatin1Char('_')) + ".wav");
    QSaveFile out(file);
    const QByteArray wav = wavFile(clip.pcm, clip.channels, clip.sampleRate);
    if (out.open(QIODevice::WriteOnly) && out.write(wav) == wav.size() && out.commit()) {
      clip.url = QUrl::fromLocalFile(file);
    }
  }
  clip.pcm.clear();
  // The decoder is still inside its own signal: release it later.
  if (clip.decoder) clip.decoder.release()->deleteLater();
  std::vector<Waiter> waiting = std::move(clip.waiting);
  clip.waiting.clear();
  const QUrl url = clip.url;
  for (Waiter& w : waiting) {
    if (!w.receiver.isNull()) w.ready(url);
  }
}

}  // namespace tamvi
