#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tamvi {

// Builds the page of a route inside the given parent.
using RouteBuilder = std::function<QWidget*(QWidget* parent)>;
// Answers the route for a name, or none (no route is made).
using RouteGenerator = std::function<std::optional<RouteBuilder>(const std::optional<QString>&)>;

// The root navigator: a stack of full-canvas routes; only the top one is shown, those beneath
// stay alive (the lobby under a game). Each route is a layer holding its page and the overlays
// (dialogs, popups, toasts) opened over it, so removing a route closes its overlays too.
class Navigator final : public QWidget {
  Q_OBJECT

 public:
  Navigator(RouteGenerator generator, QWidget* parent = nullptr);
  ~Navigator() override;

  void pushNamed(const QString& name);
  void pushReplacementNamed(const QString& name);
  // Pushes `name`, then removes the routes beneath it from the top down until `keep` accepts one.
  void pushNamedAndRemoveUntil(const QString& name, std::function<bool(const QString&)> keep);
  // Removes the top route; the last route is never popped.
  void pop();
  bool canPop() const { return routes_.size() > 1; }

  QString topRouteName() const;
  QWidget* topPage() const;
  QStringList routeNames() const;

  // Shows `overlay` over the whole canvas on top of the top route, and ties its life to it. An
  // overlay opened from a page that is still being built (`context` inside it) belongs to that
  // page's route instead: the route it replaces would take it along when it goes.
  void showOverlay(QWidget* overlay, QWidget* context = nullptr);

 signals:
  void routesChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Route {
    QString name;
    QPointer<QWidget> layer;
    QPointer<QWidget> page;
  };
  bool push(const std::optional<QString>& name);
  void removeAt(int index);
  void showTop();

  RouteGenerator generator_;
  std::vector<Route> routes_;
  QPointer<QWidget> building_;      // the layer of the route whose page is being built
  QPointer<QWidget> builtOverlay_;  // the last overlay its page opened meanwhile
};

// MyApp.navigatorKey: the root navigator, or null before the root window exists.
Navigator* rootNavigator();

}  // namespace tamvi
