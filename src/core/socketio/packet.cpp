/*
 * Translates between text frames and typed values for two nested protocols. decodeEnginePacket
 * takes the outer type digit off a frame; the remaining text is either the opening handshake, read
 * by decodeOpenHandshake, or a Socket.IO packet, read by decodePacket. Sending runs the other way:
 * eventPacket builds a packet, encodePacket writes it as text and encodeEnginePacket puts the
 * outer digit in front. The functions share no state. The decoders return nullopt for input they
 * refuse, while the encoders write what they are given without checking it.
 */
#include "core/socketio/packet.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tamvi::sio {
namespace {

// Parses any JSON value, not only the objects and arrays QJsonDocument takes at the top.
std::optional<QJsonValue> parseJsonValue(QStringView text) {
  QJsonParseError error;
  const QByteArray wrapped = '[' + text.toUtf8() + ']';
  const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
  // The size check matters because of the added brackets: "1,2" would parse as two elements and
  // empty text as none, though neither is a single JSON value.
  if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
    return std::nullopt;
  }
  return doc.array().at(0);
}

// QJsonDocument holds only an array or object at the top, so a scalar is written inside an array
// and the two brackets are cut off again: 5 becomes [5], then 5.
QString compact(const QJsonValue& value) {
  if (value.isArray())
    return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
  if (value.isObject()) {
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  }
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// The type both protocols put first: one decimal digit, from 0 up to `last`.
template <typename Type>
std::optional<Type> leadingType(const QString& text, Type last) {
  if (text.isEmpty()) return std::nullopt;
  // A character below '0' gives a negative number, so both ends of the range need the check before
  // the cast to the enum.
  const int type = text.at(0).unicode() - '0';
  if (type < 0 || type > static_cast<int>(last)) return std::nullopt;
  return static_cast<Type>(type);
}

}  // namespace

std::optional<EnginePacket> decodeEnginePacket(const QString& frame) {
  const auto type = leadingType(frame, EnginePacketType::Noop);
  if (!type) return std::nullopt;
  return EnginePacket{*type, frame.mid(1)};
}

QString encodeEnginePacket(EnginePacketType type, const QString& data) {
  return QString::number(static_cast<int>(type)) + data;
}

std::optional<OpenHandshake> decodeOpenHandshake(const QString& data) {
  const QJsonDocument doc = QJsonDocument::fromJson(data.toUtf8());
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject object = doc.object();
  OpenHandshake open;
  open.sid = object.value("sid").toString();
  if (open.sid.isEmpty()) return std::nullopt;
  // Out-of-range values would make the liveness timer useless; keep the protocol's defaults then.
  const auto interval = object.value("pingInterval").toDouble(-1);
  // A missing or non-numeric field reads as -1, fails the range check and leaves the struct's
  // default in place. The upper bound of one day, 86400000 ms, keeps the cast within int.
  const auto timeout = object.value("pingTimeout").toDouble(-1);
  if (interval > 0 && interval < 24.0 * 3600 * 1000)
    open.pingIntervalMs = static_cast<int>(interval);
  if (timeout > 0 && timeout < 24.0 * 3600 * 1000) open.pingTimeoutMs = static_cast<int>(timeout);
  return open;
}

// Reads the fields strictly in order, with `i` at the first unread character. For
// 2/game,12["tick",5] the type is 2, the namespace /game moves `i` to 7, the id 12 moves it to 9,
// and the rest is the data.
std::optional<Packet> decodePacket(const QString& text) {
  const auto type = leadingType(text, PacketType::BinaryAck);
  if (!type) return std::nullopt;
  Packet packet;
  packet.type = *type;
  qsizetype i = 1;
  const qsizetype n = text.size();

  if (packet.type == PacketType::BinaryEvent || packet.type == PacketType::BinaryAck) {
    const qsizetype dash = text.indexOf('-', i);
    if (dash < 0) return std::nullopt;
    bool ok = false;
    // If the dash found belongs to later text, as in 5["a-b"], the characters before it are not a
    // number and the packet is refused.
    packet.attachments = QStringView(text).mid(i, dash - i).toInt(&ok);
    if (!ok || packet.attachments < 0) return std::nullopt;
    i = dash + 1;
  }
  if (i < n && text.at(i) == '/') {
    const qsizetype comma = text.indexOf(',', i);
    // Without a comma the namespace runs to the end, as in 1/game, and no id or data follows.
    const qsizetype end = comma < 0 ? n : comma;
    packet.nsp = text.mid(i, end - i);
    i = comma < 0 ? n : comma + 1;
  }
  const qsizetype idStart = i;
  while (i < n && text.at(i).isDigit()) ++i;
  if (i > idStart) {
    bool ok = false;
    packet.id = QStringView(text).mid(idStart, i - idStart).toLongLong(&ok);
    // Digits too large for a qint64 refuse the whole packet.
    if (!ok) return std::nullopt;
  }
  if (i < n) {
    packet.data = parseJsonValue(QStringView(text).mid(i));
    if (!packet.data) return std::nullopt;
  }

  // Checks the data's shape for each type, so a caller can rely on an event having a string name
  // first and an ack having both an id and an array.
  switch (packet.type) {
    case PacketType::Connect:
      if (packet.data && !packet.data->isObject()) return std::nullopt;
      break;
    case PacketType::Disconnect:
      if (packet.data) return std::nullopt;
      break;
    case PacketType::ConnectError:
      if (packet.data && !packet.data->isObject() && !packet.data->isString()) return std::nullopt;
      break;
    case PacketType::Event:
    case PacketType::BinaryEvent:
      if (!packet.data || !packet.data->isArray() || packet.data->toArray().isEmpty() ||
          !packet.data->toArray().at(0).isString()) {
        return std::nullopt;
      }
      break;
    case PacketType::Ack:
    case PacketType::BinaryAck:
      if (!packet.id || !packet.data || !packet.data->isArray()) return std::nullopt;
      break;
  }
  return packet;
}

QString encodePacket(const Packet& packet) {
  QString out = QString::number(static_cast<int>(packet.type));
  if (packet.type == PacketType::BinaryEvent || packet.type == PacketType::BinaryAck) {
    out += QString::number(packet.attachments) + '-';
  }
  // The root namespace is left out; decodePacket fills it back in from the default.
  if (packet.nsp != QStringLiteral("/") && !packet.nsp.isEmpty()) {
    out += packet.nsp + ',';
  }
  if (packet.id) out += QString::number(*packet.id);
  if (packet.data) out += compact(*packet.data);
  return out;
}

Packet eventPacket(const QString& nsp, const QString& event, const QJsonArray& args) {
  // The name comes first and the arguments follow as siblings, not as a nested array: "bet" with
  // [5,"x"] gives ["bet",5,"x"].
  QJsonArray data{event};
  for (const auto& arg : args) data.append(arg);
  Packet packet;
  packet.type = PacketType::Event;
  packet.nsp = nsp;
  packet.data = data;
  return packet;
}

}  // namespace tamvi::sio
