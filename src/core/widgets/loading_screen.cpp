#include "core/widgets/loading_screen.h"

namespace tamvi {

LoadingScreen::LoadingScreen(ContentBuilder content, QWidget* parent)
    : QWidget(parent), builder_(std::move(content)) {}

void LoadingScreen::showContent() {
  content_ = builder_ ? builder_(this) : nullptr;
  if (content_) {
    content_->setGeometry(rect());
    content_->show();
  }
  update();
  emit ready();
}

void LoadingScreen::resizeEvent(QResizeEvent*) {
  if (content_) content_->setGeometry(rect());
}

}  // namespace tamvi
