/*
 * Keeps a stack of routes, each with a full-size layer widget that holds its page. A navigation
 * call builds the new page first, then removes the routes it replaces, then has showTop reveal the
 * last layer, hide the others and emit routesChanged. When the generator has no builder for a
 * name, the stack stays as it was. An overlay placed in a route's layer is destroyed along with
 * that layer.
 */
#include "core/routing/navigator.h"

#include <QResizeEvent>

namespace tamvi {
namespace {
QPointer<Navigator> g_root;
}

Navigator* rootNavigator() { return g_root.data(); }

Navigator::Navigator(RouteGenerator generator, QWidget* parent)
    : QWidget(parent), generator_(std::move(generator)) {
  // The first navigator built is the root; the pointer clears itself when that one is destroyed,
  // and the next one built then takes its place.
  if (g_root.isNull()) g_root = this;
}

Navigator::~Navigator() = default;

bool Navigator::push(const std::optional<QString>& name) {
  std::optional<RouteBuilder> builder = generator_(name);
  if (!builder) return false;
  auto* layer = new QWidget(this);
  layer->setGeometry(rect());
  layer->setAttribute(Qt::WA_NoSystemBackground);
  // Saved and put back because a builder may itself push a route, which would otherwise leave
  // `building_` on the wrong layer.
  const QPointer<QWidget> outer = building_;
  building_ = layer;
  QWidget* page = (*builder)(layer);
  building_ = outer;
  if (page != nullptr) {
    page->setParent(layer);
    page->setGeometry(layer->rect());
  }
  // The page may join the layer after an overlay its builder opened, which would put the overlay
  // underneath.
  if (builtOverlay_ && builtOverlay_->parentWidget() == layer) builtOverlay_->raise();
  routes_.push_back(Route{name.value_or(QString()), layer, page});
  return true;
}

void Navigator::pushNamed(const QString& name) {
  if (push(name)) showTop();
}

void Navigator::pushReplacementNamed(const QString& name) {
  if (!push(name)) return;
  // The new route is already last, so the replaced one sits just below it: [A, B] becomes [A, B,
  // C], and index 1 drops B.
  if (routes_.size() > 1) removeAt(static_cast<int>(routes_.size()) - 2);
  showTop();
}

void Navigator::pushNamedAndRemoveUntil(const QString& name,
                                        std::function<bool(const QString&)> keep) {
  if (!push(name)) return;
  // With [A, B, C], a pushed D and a `keep` that accepts A, C and B go and [A, D] remains. An
  // empty `keep` removes every older route.
  for (int i = static_cast<int>(routes_.size()) - 2; i >= 0; --i) {
    if (keep && keep(routes_[i].name)) break;
    removeAt(i);
  }
  showTop();
}

void Navigator::pop() {
  if (!canPop()) return;
  removeAt(static_cast<int>(routes_.size()) - 1);
  showTop();
}

void Navigator::removeAt(int index) {
  Route route = routes_[index];
  routes_.erase(routes_.begin() + index);
  if (route.layer) {
    route.layer->hide();
    // Deferred: the page being removed may be the one whose click handler asked for it.
    route.layer->deleteLater();
  }
}

void Navigator::showTop() {
  for (size_t i = 0; i < routes_.size(); ++i) {
    if (!routes_[i].layer) continue;
    const bool top = i + 1 == routes_.size();
    routes_[i].layer->setVisible(top);
    if (top) {
      routes_[i].layer->raise();
      // A dialog its page opened while being built keeps the keys.
      if (builtOverlay_ && builtOverlay_->parentWidget() == routes_[i].layer) {
        builtOverlay_->setFocus();
      } else if (routes_[i].page) {
        routes_[i].page->setFocus();
      }
    }
  }
  emit routesChanged();
}

QString Navigator::topRouteName() const {
  return routes_.empty() ? QString() : routes_.back().name;
}

QWidget* Navigator::topPage() const {
  return routes_.empty() ? nullptr : routes_.back().page.data();
}

QStringList Navigator::routeNames() const {
  QStringList names;
  for (const auto& route : routes_) names << route.name;
  return names;
}

void Navigator::showOverlay(QWidget* overlay, QWidget* context) {
  if (overlay == nullptr) return;
  QWidget* host = routes_.empty() || !routes_.back().layer ? this : routes_.back().layer.data();
  // A layer under construction is not in `routes_` yet, so without this an overlay opened by its
  // builder would land on the previous route.
  if (building_ && context != nullptr && building_->isAncestorOf(context)) {
    host = building_;
    builtOverlay_ = overlay;
  }
  overlay->setParent(host);
  overlay->setGeometry(host->rect());
  overlay->show();
  overlay->raise();
  overlay->setFocus();
}

void Navigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const auto& route : routes_) {
    if (!route.layer) continue;
    route.layer->setGeometry(rect());
    // Pages and overlays fill their layer.
    for (QObject* child : route.layer->children()) {
      if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
        widget->setGeometry(route.layer->rect());
      }
    }
  }
}

}  // namespace tamvi
