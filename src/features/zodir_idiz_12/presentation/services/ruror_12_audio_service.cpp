/*
 * Sets up the game's sound players by giving the shared audio service the wheel sound and this
 * game's log texts. The backend goes to the base class, while the shared controller is kept by
 * reference for button clicks and must outlive the service.
 */
#include "features/zodir_idiz_12/presentation/services/ruror_12_audio_service.h"

#include "core/services/audio/audio_controller.h"

namespace tamvi::ruror12 {

Ruror12AudioService::Ruror12AudioService(AudioBackend& backend, AudioController& shared)
    : CardGameAudioService(backend, QString::fromLatin1(kWheelSound),
                           {QStringLiteral("Ruror12 Audio Service Init Error: "),
                            QStringLiteral("Ruror12 Audio Error playing "),
                            {},
                            {}}),
      shared_(shared) {}

std::unique_ptr<Ruror12AudioService> makeRuror12AudioService(ProviderRef& ref) {
  return std::make_unique<Ruror12AudioService>(ref.read(audioBackendProvider),
                                               ref.read(audioControllerProvider));
}

}  // namespace tamvi::ruror12
