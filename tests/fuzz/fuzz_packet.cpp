// The Engine.IO frames and Socket.IO packets the sockets receive.

#include "fuzz_input.h"

#include "core/socketio/packet.h"

using namespace tamvi::sio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString frame = QString::fromUtf8(tamvi::fuzz::bytes(data, size));
  const std::optional<EnginePacket> engine = decodeEnginePacket(frame);
  if (!engine) return 0;
  if (engine->type == EnginePacketType::Open) decodeOpenHandshake(engine->data);
  if (engine->type != EnginePacketType::Message) return 0;
  const std::optional<Packet> packet = decodePacket(engine->data);
  if (!packet) return 0;
  // A packet we could send again must read as itself.
  const std::optional<Packet> again = decodePacket(encodePacket(*packet));
  if (!again || again->type != packet->type || again->nsp != packet->nsp ||
      again->id != packet->id || again->attachments != packet->attachments ||
      again->data != packet->data) {
    __builtin_trap();
  }
  return 0;
}
