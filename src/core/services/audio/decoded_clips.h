#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tamvi {

// The low-latency player (QSoundEffect) reads WAV only, while most of our clips are MP3. Each
// compressed clip is decoded once, on its first use and on a worker thread, into a WAV file of
// this process that every tap player then shares; WAV assets are played as they are. The decoding
// is libsndfile's: Qt's decoder is GStreamer, whose libraries and threads cost a game more memory
// than all its clips.
class DecodedClips final : public QObject {
 public:
  using Ready = std::function<void(const QUrl& url)>;

  DecodedClips();
  ~DecodedClips() override;

  // Answers the URL to play for `assetPath` ("assets/..."): at once when it is known, else when
  // its decoding ends, and only while `receiver` lives. An empty URL: the clip cannot be played.
  void request(const QString& assetPath, QObject* receiver, Ready ready);

 private:
  struct Waiter {
    QPointer<QObject> receiver;
    Ready ready;
  };
  struct Clip {
    bool done = false;
    bool decoding = false;
    QUrl url;
    std::vector<Waiter> waiting;
  };

  void decode(const QString& assetPath, Clip& clip);
  void finish(const QString& assetPath, const QString& wavFile);

  QTemporaryDir dir_;
  std::map<QString, Clip> clips_;
};

}  // namespace tamvi
