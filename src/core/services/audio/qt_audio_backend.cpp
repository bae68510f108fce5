#include "core/services/audio/qt_audio_backend.h"

#include "core/services/audio/decoded_clips.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace tamvi {
namespace {

QUrl resourceUrl(const QString& assetPath) { return QUrl(QStringLiteral("qrc:/") + assetPath); }

// The Qt players are made by the first play: making one loads the media back end (GStreamer
// and its plugins, the sound server's client), which a player that is only stopped, muted or set
// to loop never needs. Until then a player is silent and keeps its settings for that play.
class TapPlayer final : public AudioPlayer {
 public:
  explicit TapPlayer(std::shared_ptr<DecodedClips> clips) : clips_(std::move(clips)) {}

  void play(const QString& assetPath) override {
    QSoundEffect& effect = loaded();
    wanted_ = assetPath;
    // Answered at once once the clip is known; the first tap of a compressed clip waits for its
    // decoding, and plays then unless it was stopped or replaced meanwhile.
    clips_->request(assetPath, &effect, [this, assetPath](const QUrl& url) {
      if (wanted_ != assetPath) return;
      wanted_.clear();
      if (url.isEmpty()) return;
      if (effect_->source() != url) effect_->setSource(url);
      effect_->play();  // a clip still loading plays once it is loaded
    });
  }
  void stop() override {
    wanted_.clear();
    if (effect_) effect_->stop();
  }
  // A sound effect cannot be paused, so there is nothing to resume.
  void resume() override {}
  void setVolume(double volume) override {
    volume_ = static_cast<float>(volume);
    if (effect_) effect_->setVolume(volume_);
  }
  void setReleaseMode(ReleaseMode mode) override {
    mode_ = mode;
    if (effect_) effect_->setLoopCount(loops());
  }
  ReleaseMode releaseMode() const override { return mode_; }
  PlaybackState state() const override {
    return effect_ && effect_->isPlaying() ? PlaybackState::playing : PlaybackState::stopped;
  }

 private:
  int loops() const { return mode_ == ReleaseMode::loop ? QSoundEffect::Infinite : 1; }
  QSoundEffect& loaded() {
    if (!effect_) {
      effect_ = std::make_unique<QSoundEffect>();
      effect_->setVolume(volume_);
      effect_->setLoopCount(loops());
    }
    return *effect_;
  }

  std::shared_ptr<DecodedClips> clips_;
  std::unique_ptr<QSoundEffect> effect_;
  QString wanted_;  // a tap waiting for its clip
  ReleaseMode mode_ = ReleaseMode::once;
  float volume_ = 1.0f;
};

class MediaPlayer final : public AudioPlayer {
 public:
  ~MediaPlayer() override {
    if (!player_) return;
    player_->stop();
    player_->setSourceDevice(nullptr);
  }

  void play(const QString& assetPath) override {
    QMediaPlayer& player = loaded();
    if (assetPath != path_) {
      // The resource is handed over as a device: not every media back end reads "qrc:".
      auto file = std::make_unique<QFile>(QStringLiteral(":/") + assetPath);
      if (!file->open(QIODevice::ReadOnly)) throw std::runtime_error("missing sound asset");
      player.setSourceDevice(file.get(), resourceUrl(assetPath));
      file_ = std::move(file);
      path_ = assetPath;
    } else {
      player.setPosition(0);
    }
    player.play();
  }
  void stop() override {
    if (player_) player_->stop();
  }
  void resume() override {
    if (player_) player_->play();
  }
  void setVolume(double volume) override {
    volume_ = static_cast<float>(volume);
    if (output_) output_->setVolume(volume_);
  }
  void setReleaseMode(ReleaseMode mode) override {
    mode_ = mode;
    if (player_) player_->setLoops(loops());
  }
  ReleaseMode releaseMode() const override { return mode_; }
  PlaybackState state() const override {
    if (!player_) return PlaybackState::stopped;
    switch (player_->playbackState()) {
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
  int loops() const { return mode_ == ReleaseMode::loop ? QMediaPlayer::Infinite : 1; }
  QMediaPlayer& loaded() {
    if (!player_) {
      output_ = std::make_unique<QAudioOutput>();
      output_->setVolume(volume_);
      player_ = std::make_unique<QMediaPlayer>();
      player_->setAudioOutput(output_.get());
      player_->setLoops(loops());
    }
    return *player_;
  }

  // The output outlives the player that plays into it.
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QFile> file_;
  QString path_;
  ReleaseMode mode_ = ReleaseMode::once;
  float volume_ = 1.0f;
};

}  // namespace

// A desktop has no audio session to configure: the speaker-phone, focus and category settings of
// a handheld have no counterpart, and Qt mixes our players with other programs' sound anyway.
void QtAudioBackend::applyAudioContext() {
  if (registerAssets_) registerAssets_();
}

std::unique_ptr<AudioPlayer> QtAudioBackend::createPlayer(PlayerKind kind) {
  if (kind == PlayerKind::tap) {
    if (!clips_) clips_ = std::make_shared<DecodedClips>();
    return std::make_unique<TapPlayer>(clips_);
  }
  return std::make_unique<MediaPlayer>();
}

}  // namespace tamvi

// The sound module's entry (sound_module.h): the module is this file and the clips' decoder.
extern "C" Q_DECL_EXPORT tamvi::AudioBackend* tamvi_sound_backend(void (*registerAssets)()) {
  return new tamvi::QtAudioBackend(registerAssets);
}
