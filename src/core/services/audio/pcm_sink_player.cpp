#include "core/services/audio/pcm_sink_player.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace tamvi {

PcmSinkPlayer::PcmSinkPlayer() = default;

PcmSinkPlayer::~PcmSinkPlayer() { end(false); }

void PcmSinkPlayer::play(const QByteArray& pcm, int sampleRate, std::function<void()> done) {
  end(false);
  done_ = std::move(done);
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  buffer_ = new QBuffer(&home_);
  buffer_->setData(pcm);
  buffer_->open(QIODevice::ReadOnly);
  sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, &home_);
  sink_->setVolume(volume_);
  QObject::connect(sink_, &QAudioSink::stateChanged, &home_, [this, sink = sink_](QAudio::State s) {
    // Idle: the buffer has run out, every sample is with the sound server.
    if (s == QAudio::IdleState || sink->error() != QAudio::NoError) endLater(sink);
  });
  sink_->start(buffer_);
  // The sink turns idle once the sound server holds the last samples, not once they are heard,
  // and its end drops what the server still holds: let that be a buffer's worth of silence.
  buffer_->buffer().append(QByteArray(sink_->bufferSize() + sampleRate / 50 * 2, '\0'));
  if (sink_->error() != QAudio::NoError) endLater(sink_);
}

void PcmSinkPlayer::stop() { end(false); }

void PcmSinkPlayer::setVolume(double volume) {
  volume_ = volume;
  if (sink_) sink_->setVolume(volume_);
}

// Not from inside the sink's own signals, since the end deletes it.
void PcmSinkPlayer::endLater(const QAudioSink* sink) {
  QMetaObject::invokeMethod(
      &home_,
      [this, sink] {
        if (sink == sink_) end(true);
      },
      Qt::QueuedConnection);
}

void PcmSinkPlayer::end(bool tell) {
  if (sink_) {
    sink_->disconnect(&home_);
    sink_->stop();
    delete std::exchange(sink_, nullptr);
  }
  delete std::exchange(buffer_, nullptr);
  std::function<void()> done = std::exchange(done_, nullptr);
  if (tell && done) done();
}

}  // namespace tamvi

// The sound module's second entry (pcm_player.h).
extern "C" Q_DECL_EXPORT tamvi::PcmPlayer* tamvi_sound_pcm_player() {
  return new tamvi::PcmSinkPlayer();
}
