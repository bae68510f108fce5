#pragma once

#include "core/services/audio/pcm_player.h"

#include <QObject>

class QAudioSink;
class QBuffer;

namespace tamvi {

// Samples through a QAudioSink of their own, made for each set and gone once it has played: an
// idle terminal keeps no stream open on the sound server.
class PcmSinkPlayer final : public PcmPlayer {
 public:
  PcmSinkPlayer();
  ~PcmSinkPlayer() override;

  void play(const QByteArray& pcm, int sampleRate, std::function<void()> done) override;
  void stop() override;
  void setVolume(double volume) override;

 private:
  void endLater(const QAudioSink* sink);
  void end(bool tell);

  QObject home_;  // the sink's signals reach this player only while it lives
  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
  std::function<void()> done_;
  double volume_ = 1.0;
};

}  // namespace tamvi
