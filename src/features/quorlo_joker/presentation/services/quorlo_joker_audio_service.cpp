/*
 * Sets up the shared card audio service with this game's looping wheel sound and log texts, on the
 * application's audio backend.
 */
#include "features/quorlo_joker/presentation/services/quorlo_joker_audio_service.h"

namespace tamvi::quorlo {

// The log texts go by position: init, play, stop, then wheel stop.
QuorloJokerAudioService::QuorloJokerAudioService(AudioBackend& backend)
    : CardGameAudioService(backend, QString::fromLatin1(kWheelSound),
                           {QStringLiteral("Quorlo Joker Audio Service Init Error: "),
                            QStringLiteral("Quorlo Audio -> ERROR playing "),
                            QStringLiteral("Quorlo Joker Audio -> Stop error: "),
                            QStringLiteral("Quorlo Joker Audio -> Wheel stop error: ")}) {}

std::unique_ptr<QuorloJokerAudioService> makeQuorloJokerAudioService(ProviderRef& ref) {
  return std::make_unique<QuorloJokerAudioService>(ref.read(audioBackendProvider));
}

}  // namespace tamvi::quorlo
