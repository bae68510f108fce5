/*
 * Turns compressed clips into WAV files and answers with the URL to play. request() answers at
 * once for WAV assets and finished clips; otherwise it queues the caller, and the first caller
 * starts decode(). A pool thread runs decodeToWav(), which touches only the bytes and the path it
 * was given, and a future watcher brings the outcome back to finish(), which answers the queue.
 * The clip table is therefore used only on this object's side and needs no lock.
 */
#include "core/services/audio/decoded_clips.h"

#include <QFile>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>
#include <QtEndian>

#include <sndfile.h>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcDecodedClips, "tamvi.audio.clips")

namespace tamvi {
namespace {

QUrl resourceUrl(const QString& assetPath) { return QUrl(QStringLiteral("qrc:/") + assetPath); }

bool isWav(const QString& assetPath) {
  return assetPath.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

// Low byte first, whatever the machine's own order: 0x1234 is appended as 34 12.
void appendLe16(QByteArray& out, quint16 v) {
  const uchar b[2] = {uchar(v & 0xff), uchar(v >> 8)};
  out.append(reinterpret_cast<const char*>(b), 2);
}

void appendLe32(QByteArray& out, quint32 v) {
  appendLe16(out, quint16(v & 0xffff));
  appendLe16(out, quint16(v >> 16));
}

// Builds the 44 bytes that precede the samples. The RIFF size leaves out its own first 8 bytes,
// hence 36 plus the data. For 44100 Hz stereo a frame takes 2 * 2 = 4 bytes, and a second 176400.
QByteArray wavHeader(qsizetype pcmBytes, int channels, int sampleRate) {
  QByteArray out;
  const quint32 blockAlign = quint32(channels) * 2;
  out.append("RIFF");
  appendLe32(out, quint32(36 + pcmBytes));
  out.append("WAVEfmt ");
  appendLe32(out, 16);
  appendLe16(out, 1);  // PCM
  appendLe16(out, quint16(channels));
  appendLe32(out, quint32(sampleRate));
  appendLe32(out, quint32(sampleRate) * blockAlign);
  appendLe16(out, quint16(blockAlign));
  appendLe16(out, 16);
  out.append("data");
  appendLe32(out, quint32(pcmBytes));
  return out;
}

// libsndfile reads the clip's bytes in memory through these.
struct Source {
  const QByteArray& bytes;
  sf_count_t at = 0;
};

sf_count_t sourceLength(void* user) { return static_cast<Source*>(user)->bytes.size(); }

sf_count_t sourceSeek(sf_count_t offset, int whence, void* user) {
  auto* s = static_cast<Source*>(user);
  const sf_count_t base = whence == SEEK_CUR ? s->at : whence == SEEK_END ? s->bytes.size() : 0;
  // Clamping keeps the position within the bytes, which sourceRead() relies on when it subtracts
  // and copies.
  s->at = std::clamp<sf_count_t>(base + offset, 0, s->bytes.size());
  return s->at;
}

sf_count_t sourceRead(void* into, sf_count_t count, void* user) {
  auto* s = static_cast<Source*>(user);
  // At the end of the bytes this is 0, which tells libsndfile that nothing is left.
  const sf_count_t n = std::clamp<sf_count_t>(s->bytes.size() - s->at, 0, count);
  std::memcpy(into, s->bytes.constData() + s->at, size_t(n));
  s->at += n;
  return n;
}

// The table of callbacks has a slot for writing, but the clip is opened for reading only.
sf_count_t sourceWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t sourceTell(void* user) { return static_cast<Source*>(user)->at; }

// A clip of ours is a few seconds long; anything past this is not one of them.
constexpr sf_count_t kMostFrames = sf_count_t(48000) * 120;

// Decodes `bytes` (any format libsndfile reads, MP3 among them) into a 16-bit WAV file at `path`;
// answers an error, or an empty text once the file is there.
QString decodeToWav(const QByteArray& bytes, const QString& path) {
  SF_VIRTUAL_IO io{sourceLength, sourceSeek, sourceRead, sourceWrite, sourceTell};
  Source source{bytes};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
  if (!file) return QString::fromUtf8(sf_strerror(nullptr));
  QByteArray pcm;
  QString error;
  if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) {
    error = QStringLiteral("no samples");
  } else {
    constexpr sf_count_t kFrames = 4096;
    // A frame holds one sample per channel, so a stereo chunk is 8192 samples, or 16384 bytes of
    // PCM.
    std::vector<short> chunk(size_t(kFrames * info.channels));
    sf_count_t total = 0;
    // The limit is 5760000 frames, two minutes at 48 kHz. It is tested before each read, so the
    // result may run over by less than one chunk; a longer clip is cut there, not refused.
    while (total < kMostFrames) {
      const sf_count_t got = sf_readf_short(file, chunk.data(), kFrames);
      if (got <= 0) break;
      total += got;
      const qsizetype samples = qsizetype(got * info.channels);
      const qsizetype at = pcm.size();
      pcm.resize(at + samples * 2);
      qToLittleEndian<qint16>(chunk.data(), samples, pcm.data() + at);
    }
    if (pcm.isEmpty()) error = QStringLiteral("no samples");
  }
  // Closed before either return below, so a clip without samples does not leak the handle.
  sf_close(file);
  if (!error.isEmpty()) return error;
  // QSaveFile puts the file in place only on commit(), so a failed write leaves no partial WAV at
  // the path.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(wavHeader(pcm.size(), info.channels, info.samplerate)) != 44 ||
      out.write(pcm) != pcm.size() || !out.commit()) {
    return QStringLiteral("cannot write ") + path;
  }
  return {};
}

}  // namespace

DecodedClips::DecodedClips() = default;
DecodedClips::~DecodedClips() = default;

void DecodedClips::request(const QString& assetPath, QObject* receiver, Ready ready) {
  if (isWav(assetPath)) return ready(resourceUrl(assetPath));
  // References into a std::map survive later insertions, so this one stays valid while callbacks
  // ask for other clips.
  Clip& clip = clips_[assetPath];
  // A clip that failed is done too, with an empty URL, so it is not decoded again.
  if (clip.done) return ready(clip.url);
  // Queued before decode() is called, because decode() may finish on the spot when the asset
  // cannot be opened, and this caller must get that answer.
  clip.waiting.push_back({receiver, std::move(ready)});
  if (!clip.decoding) decode(assetPath, clip);
}

void DecodedClips::decode(const QString& assetPath, Clip& clip) {
  clip.decoding = true;
  QFile source(QStringLiteral(":/") + assetPath);
  if (!dir_.isValid() || !source.open(QIODevice::ReadOnly)) return finish(assetPath, {});
  // Slashes become underscores so that no subfolders are needed: "assets/sound/a.mp3" gives
  // "assets_sound_a.mp3.wav".
  const QString path =
      dir_.filePath(QString(assetPath).replace(QLatin1Char('/'), QLatin1Char('_')) + ".wav");
  // The watcher is this object's: once it is gone, a decoding still running answers no one.
  auto promise = std::make_shared<QPromise<QString>>();
  auto* watcher = new QFutureWatcher<QString>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, assetPath, path, watcher] {
    // A future can finish without a result, for instance when its promise is destroyed early; that
    // counts as a failure.
    const QString error = watcher->future().resultCount() ? watcher->result() : "not decoded";
    // Deleted later because this runs inside the watcher's own signal.
    watcher->deleteLater();
    if (!error.isEmpty()) {
      qCWarning(lcDecodedClips).noquote() << "cannot decode" << assetPath << ":" << error;
      return finish(assetPath, {});
    }
    finish(assetPath, path);
  });
  watcher->setFuture(promise->future());
  // The asset is read here, before the job starts; the worker gets only the bytes. QPromise cannot
  // be copied, so the job shares it through a pointer.
  QThreadPool::globalInstance()->start([promise, bytes = source.readAll(), path] {
    promise->start();
    promise->addResult(decodeToWav(bytes, path));
    promise->finish();
  });
}

void DecodedClips::finish(const QString& assetPath, const QString& wavFile) {
  Clip& clip = clips_[assetPath];
  if (clip.done) return;
  clip.done = true;
  clip.decoding = false;
  if (!wavFile.isEmpty()) clip.url = QUrl::fromLocalFile(wavFile);
  // The queue is moved out and the clip marked done first, so a callback that requests the same
  // clip again is answered at once and does not disturb this loop.
  std::vector<Waiter> waiting = std::move(clip.waiting);
  clip.waiting.clear();
  const QUrl url = clip.url;
  for (Waiter& w : waiting) {
    if (!w.receiver.isNull()) w.ready(url);
  }
}

}  // namespace tamvi
