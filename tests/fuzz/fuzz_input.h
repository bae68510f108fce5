#pragma once

#include "core/network/reply_body.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

// Defined by a target whose inputs run on a Qt application: ends that world (see endQtWorld).
// corpus_main calls it before it returns; the target also registers it to run at exit, for
// libFuzzer's own main.
extern "C" void tamviFuzzEnd();

namespace tamvi::fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A reply body read as the REST client reads it: the object it holds, none for anything else.
inline std::optional<QJsonObject> replyObject(const QByteArray& raw) {
  const QJsonValue body = decodeReplyBody(raw);
  if (!body.isObject()) return std::nullopt;
  return body.toObject();
}

// Ends a Qt target's world before the process ends: its harnesses first (disposing their
// holders aborts what the REST client still has in flight, and each network manager stops its
// thread), then what was released with deleteLater, then the application. A network thread
// left at work while the process ends reads memory that the exit frees, and its report then
// waits on the loader lock that LeakSanitizer's exit check holds: the run hangs.
// With libFuzzer's main this runs as an exit handler, after those of the statics Qt Network
// made on first use: a target ends each input with no request in flight, or a network thread
// may still start one on them.
template <typename World>
void endQtWorld(World*& world) {
  if (!world) return;
  delete std::exchange(world, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete QCoreApplication::instance();
}

}  // namespace tamvi::fuzz
