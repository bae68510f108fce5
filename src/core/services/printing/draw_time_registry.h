#pragma once

#include "core/state/provider.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace tamvi {

// The games whose latest results can stand in for a ticket's missing draw time, in the order
// they are asked, whatever game the ticket is for.
enum class ResultGame { Ruror12 = 0, QuorloJoker = 1, ReruraZodaru = 2 };

// Each game registers a reader of its result holder when it is wired into the app. The reader
// answers the draw times of the latest result and of the first listed result, in that order;
// either may be empty.
class DrawTimeRegistry final {
 public:
  using Reader = std::function<QStringList()>;

  void registerGame(ResultGame game, Reader reader) {
    readers_[static_cast<int>(game)] = std::move(reader);
  }

  // The first non-empty draw time over the games in order, or empty.
  QString firstDrawTime() const {
    for (const auto& reader : readers_) {
      if (!reader) continue;
      for (const QString& drawTime : reader()) {
        if (!drawTime.isEmpty()) return drawTime;
      }
    }
    return {};
  }

 private:
  std::array<Reader, 3> readers_;
};

inline const Provider<DrawTimeRegistry> drawTimeRegistryProvider{
    "drawTimeRegistry", [](ProviderRef&) { return std::make_unique<DrawTimeRegistry>(); }};

}  // namespace tamvi
