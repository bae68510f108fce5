#pragma once

#include "core/state/provider.h"
#include "core/utils/tween.h"
#include "features/splash/splash_logo.h"
#include "features/splash/splash_services.h"

#include <QColor>
#include <QWidget>

#include <memory>

namespace tamvi {

struct SplashStyle {
  QColor background{0xf6, 0xf1, 0xea};
  QColor track{0xe2, 0xd6, 0xd0};
  QColor fill{0x80, 0x00, 0x20};  // maroon
  double logoW = 0.40, logoH = 0.40;
  double barW = 0.40, barH = 0.018;
  int progressMs = 3'000;
};
inline const SplashStyle kSplashStyle{};

// The first screen: the logo and a bar that measures time only, while the start-up sequence
// decides where to go.
class SplashScreen final : public QWidget {
  Q_OBJECT

 public:
  SplashScreen(ProviderContainer& container, QWidget* parent = nullptr);

  double progress() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The longest a splash on screen waits for its first frame before it checks anyway (a window
  // the system never exposes).
  static constexpr int kFirstFrameWaitMs = 500;

  void checkOnceShown();
  void check();

  Clock& clock_;
  SplashServices& services_;
  Tween bar_;
  FrameTicker ticker_;
  PreparedSplashLogo logo_;  // taken by the first paint
  bool logoTaken_ = false;
  bool painted_ = false;
  bool checked_ = false;
  std::unique_ptr<Timer> frameWait_;  // while the check waits for the first paint
};

}  // namespace tamvi
