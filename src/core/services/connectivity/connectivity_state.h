#pragma once

#include <optional>

namespace tamvi {

struct ConnectivityState {
  bool isConnected = true;
  // True for 500 ms after a probe found the network back after a loss.
  bool wasDisconnected = false;
  // Three or more consecutive probes took over 3000 ms.
  bool isSlow = false;
  // Milliseconds of the last successful probe; 100 after a fallback lookup, 0 when disconnected.
  int ping = 0;
  // The REST server failed; raised by the REST client.
  bool isServerError = false;

  ConnectivityState copyWith(std::optional<bool> isConnected = {},
                             std::optional<bool> wasDisconnected = {},
                             std::optional<bool> isSlow = {}, std::optional<int> ping = {},
                             std::optional<bool> isServerError = {}) const {
    ConnectivityState next = *this;
    if (isConnected) next.isConnected = *isConnected;
    if (wasDisconnected) next.wasDisconnected = *wasDisconnected;
    if (isSlow) next.isSlow = *isSlow;
    if (ping) next.ping = *ping;
    if (isServerError) next.isServerError = *isServerError;
    return next;
  }

  bool operator==(const ConnectivityState&) const = default;
};

}  // namespace tamvi
