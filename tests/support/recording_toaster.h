#pragma once

#include "core/utils/toast.h"

#include <QStringList>

namespace tamvi::test {

// Keeps every toast message, in order.
class RecordingToaster final : public Toaster {
 public:
  void show(const QString& message) override { messages << message; }
  QStringList messages;
};

}  // namespace tamvi::test
