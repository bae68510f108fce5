#include "core/services/audio/qt_audio_backend.h"

#include "core/assets/assets_init.h"
#include "core/services/audio/decoded_clips.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace tamvi {
namespace {

QUrl resourceUrl(const QString& assetPath) { return QUrl(QStringLiteral("qrc:/") + assetPath); }

class TapPlayer final : public AudioPlayer {
 public:
  explicit TapPlayer(std::shared_ptr<DecodedClips> clips) : clips_(std::move(clips)) {}

  void play(const QString& assetPath) override {
    wanted_ = assetPath;
    // Answered at once once the clip is known; the first tap of a compressed clip waits for its
    // decoding, and plays then unless it was stopped or replaced meanwhile.
    clips_->request(assetPath, &effect_, [this, assetPath](const QUrl& url) {
      if (wanted_ != assetPath) return;
      wanted_.clear();
      if (url.isEmpty()) return;
      if (effect_.source() != url) effect_.setSource(url);
      effect_.play();  // a clip still loading plays once it is loaded
    });
  }
  void stop() override {
    wanted_.clear();
    effect_.stop();
  }
  // A sound effect cannot be paused, so there is nothing to resume.
  void resume() override {}
  void setVolume(double volume) override { effect_.setVolume(static_cast<float>(volume)); }
  void setReleaseMode(ReleaseMode mode) override {
    mode_ = mode;
    effect_.setLoopCount(mode == ReleaseMode::loop ? QSoundEffect::Infinite : 1);
  }
  ReleaseMode releaseMode() const override { return mode_; }
  PlaybackState state() const override {
    return effect_.isPlaying() ? PlaybackState::playing : PlaybackState::stopped;
  }

 private:
  std::shared_ptr<DecodedClips> clips_;
  QSoundEffect effect_;
  QString wanted_;  // a tap waiting for its clip
  ReleaseMode mode_ = ReleaseMode::once;
};

class MediaPlayer final : public AudioPlayer {
 public:
  MediaPlayer() { player_.setAudioOutput(&output_); }
  ~MediaPlayer() override {
    player_.stop();
    player_.setSourceDevice(nullptr);
  }

  void play(const QString& assetPath) override {
    if (assetPath != path_) {
      // The resource is handed over as a device: not every media back end reads "qrc:".
      auto file = std::make_unique<QFile>(QStringLiteral(":/") + assetPath);
      if (!file->open(QIODevice::ReadOnly)) throw std::runtime_error("missing sound asset");
      player_.setSourceDevice(file.get(), resourceUrl(assetPath));
      file_ = std::move(file);
      path_ = assetPath;
    } else {
      player_.setPosition(0);
    }
    player_.play();
  }
  void stop() override { player_.stop(); }
  void resume() override { player_.play(); }
  void setVolume(double volume) override { output_.setVolume(static_cast<float>(volume)); }
  void setReleaseMode(ReleaseMode mode) override {
    mode_ = mode;
    player_.setLoops(mode == ReleaseMode::loop ? QMediaPlayer::Infinite : 1);
  }
  ReleaseMode releaseMode() const override { return mode_; }
  PlaybackState state() const override {
    switch (player_.playbackState()) {
      case QMediaPlayer::PlayingState:
        return PlaybackState::playing;
      case QMediaPlayer::PausedState:
        return PlaybackState::paused;
      case QMediaPlayer::StoppedState:
        break;
    }
    return PlaybackState::stopped;
  }

 private:
  QAudioOutput output_;
  QMediaPlayer player_;
  std::unique_ptr<QFile> file_;
  QString path_;
  ReleaseMode mode_ = ReleaseMode::once;
};

}  // namespace

// A desktop has no audio session to configure: the speaker-phone, focus and category settings of
// a handheld have no counterpart, and Qt mixes our players with other programs' sound anyway.
void QtAudioBackend::applyAudioContext() { initAssets(); }

std::unique_ptr<AudioPlayer> QtAudioBackend::createPlayer(PlayerKind kind) {
  if (kind == PlayerKind::tap) {
    if (!clips_) clips_ = std::make_shared<DecodedClips>();
    return std::make_unique<TapPlayer>(clips_);
  }
  return std::make_unique<MediaPlayer>();
}

const Provider<AudioBackend> audioBackendProvider{
    "audioBackend", [](ProviderRef&) { return std::make_unique<QtAudioBackend>(); }};

}  // namespace tamvi
