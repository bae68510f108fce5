#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi::sio {

// Engine.IO 4 packets over the websocket transport: one packet a text frame, the type digit first.
enum class EnginePacketType {
  Open = 0,
  Close = 1,
  Ping = 2,
  Pong = 3,
  Message = 4,
  Upgrade = 5,
  Noop = 6
};

struct EnginePacket {
  EnginePacketType type = EnginePacketType::Noop;
  QString data;
};

std::optional<EnginePacket> decodeEnginePacket(const QString& frame);
QString encodeEnginePacket(EnginePacketType type, const QString& data = {});

// The handshake the server opens with.
struct OpenHandshake {
  QString sid;
  int pingIntervalMs = 25000;
  int pingTimeoutMs = 20000;
};

std::optional<OpenHandshake> decodeOpenHandshake(const QString& data);

// Socket.IO 4 packets, carried in Engine.IO message packets.
enum class PacketType {
  Connect = 0,
  Disconnect = 1,
  Event = 2,
  Ack = 3,
  ConnectError = 4,
  BinaryEvent = 5,
  BinaryAck = 6
};

struct Packet {
  PacketType type = PacketType::Event;
  QString nsp = QStringLiteral("/");
  std::optional<qint64> id;
  int attachments = 0;
  std::optional<QJsonValue> data;
};

// Rejects what the protocol does not allow (unknown type, event without a name, malformed JSON),
// so the caller can drop it whole.
std::optional<Packet> decodePacket(const QString& text);
QString encodePacket(const Packet& packet);

Packet eventPacket(const QString& nsp, const QString& event, const QJsonArray& args);

}  // namespace tamvi::sio
