#pragma once

#include "core/utils/toast.h"

#include <QList>
#include <QStringList>

namespace tamvi::test {

// Keeps every toast message, in order, with the colour asked for (invalid for the default).
class RecordingToaster final : public Toaster {
 public:
  void show(const QString& message) override { showColoured(message, std::nullopt); }
  void showColoured(const QString& message, std::optional<QColor> color) override {
    messages << message;
    colors << color.value_or(QColor());
  }
  QStringList messages;
  QList<QColor> colors;
};

}  // namespace tamvi::test
