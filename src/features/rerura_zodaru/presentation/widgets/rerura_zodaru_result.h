#pragma once

#include "core/state/provider.h"

#include <QStringList>
#include <QWidget>

namespace tamvi::rerura {

// The latest drawn rounds (six at most), each a column of its triple, double and single, the
// latest leftmost and highlighted.
class ReruraZodaruResult final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShown = 6;
  explicit ReruraZodaruResult(ProviderContainer& container, QWidget* parent = nullptr);

  // The columns shown: triple, double and single of each round, in order.
  QList<QStringList> items() const;
  void setScreenWidth(double W);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProviderContainer& container_;
  double W_ = 1600;
};

}  // namespace tamvi::rerura
