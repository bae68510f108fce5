/*
 * Turns a route name into a builder that creates the page later, under the parent it is then
 * given. Nothing is constructed while the name is matched, and a name that matches no route still
 * yields a usable builder.
 */
#include "app/routers.h"

#include "features/auth/login_screen.h"
#include "features/dashboard/game_lobby_screen.h"
#include "features/quorlo_joker/presentation/screens/quorlo_joker_screen.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"
#include "features/splash/splash_screen.h"
#include "features/zodir_idiz_12/presentation/screens/ruror12_screen.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace tamvi {
namespace {

// The text height is set in pixels, so 18 means 18 pixels whatever the screen's DPI. A child
// widget paints its Window colour only with auto fill on, and the label takes its text colour from
// the page's palette.
QWidget* plainPage(QWidget* parent, const QString& text, int pointSize, bool dark) {
  auto* page = new QWidget(parent);
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, dark ? Qt::black : Qt::white);
  palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
  page->setPalette(palette);
  auto* label = new QLabel(text, page);
  label->setObjectName("routeText");
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(pointSize);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(label);
  return page;
}

}  // namespace

RouteBuilder Routers::generateRoute(const QString& name, ProviderContainer& container) {
  // The builders copy this pointer and may run after this call returns, so the container must
  // outlive them.
  ProviderContainer* c = &container;
  if (name == "/splash") return [c](QWidget* parent) { return new SplashScreen(*c, parent); };
  if (name == "/login") return [c](QWidget* parent) { return new LoginScreen(*c, parent); };
  if (name == "/dashboard") {
    return [c](QWidget* parent) { return new GameLobbyScreen(*c, parent); };
  }
  if (name == "/reruraZodaru") {
    return [c](QWidget* parent) { return new rerura::ReruraZodaruScreen(*c, parent); };
  }
  if (name == "/quorloJoker") {
    return [c](QWidget* parent) { return new quorlo::QuorloJokerScreen(*c, parent); };
  }
  if (name == "/ruror12") {
    return [c](QWidget* parent) { return new ruror12::Ruror12Screen(*c, parent); };
  }
  return [](QWidget* parent) { return plainPage(parent, "No Route Found!", 18, false); };
}

}  // namespace tamvi
