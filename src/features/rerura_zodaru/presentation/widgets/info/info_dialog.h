#pragma once

#include "core/widgets/modal_overlay.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

namespace tamvi {
class ImageButton;
class ImageTextButton;
class ProviderContainer;
}  // namespace tamvi

namespace tamvi::rerura {

// The INFO dialog: the RESULT, GAME HISTORY, REPORT, RULE and UNCLAIMED tabs on the result
// board. Only the shown tab exists, so each visit to a tab starts afresh. A click beside it
// does not close it; it closes itself as soon as betting locks.
class InfoDialog final : public ModalOverlay {
  Q_OBJECT

 public:
  enum Tab { result = 0, gameHistory = 1, report = 2, rule = 3, unclaimed = 4 };

  explicit InfoDialog(ProviderContainer& container, QWidget* parent = nullptr);

  int selectedTab() const { return selectedTab_; }
  QWidget* content() const { return content_; }
  QList<ImageTextButton*> tabButtons() const { return tabs_; }
  ImageButton* closeButton() const { return close_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void selectTab(int index);
  void buildSelectedContent();
  void closeTop();
  QSizeF canvas() const;

  ProviderContainer& container_;
  int selectedTab_ = result;
  QWidget* board_;
  QWidget* body_;
  QPointer<QWidget> content_;
  QList<ImageTextButton*> tabs_;
  ImageButton* close_;
};

}  // namespace tamvi::rerura
