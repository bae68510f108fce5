#pragma once

#include <QWidget>

#include <functional>

namespace tamvi {

// What every game's loading screen shares: while its start-up sequence runs it draws its own
// look; then it builds the content it wraps, once, and gives it its whole rectangle.
class LoadingScreen : public QWidget {
  Q_OBJECT

 public:
  using ContentBuilder = std::function<QWidget*(QWidget* parent)>;

  QWidget* content() const { return content_; }

 signals:
  void ready();

 protected:
  LoadingScreen(ContentBuilder content, QWidget* parent);
  // Builds the content, shows it over the loading look and emits ready().
  void showContent();
  void resizeEvent(QResizeEvent* event) override;

 private:
  ContentBuilder builder_;
  QWidget* content_ = nullptr;
};

}  // namespace tamvi
