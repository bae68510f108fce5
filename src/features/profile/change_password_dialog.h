#pragma once

#include "core/state/provider.h"
#include "core/widgets/modal_overlay.h"

#include <QColor>
#include <QList>
#include <QMargins>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QPushButton;

namespace tamvi {

class AuthNotifier;
class DottedCircularProgressIndicator;
class UserSessionNotifier;
class Utils;

struct ChangePasswordStyle {
  double boxW = 0.30, boxH = 0.72;  // of the canvas
  QColor title = Qt::white;
  QColor label{255, 214, 90};
  QColor error{255, 82, 82};
  QColor loader{229, 57, 53};
  int maxLength = 16;
  // The card's contents in pixels of the 1600 x 900 canvas, scaled with the card.
  QMargins padding{36, 30, 36, 30};
  int titlePx = 26, lockSide = 40, labelPx = 16, entryH = 56, entryPx = 20, buttonH = 48,
      buttonPx = 17, errorPx = 16, labelGap = 8, buttonGap = 16;
  // What is left of the card's height is shared between the gaps: one between the title and
  // each entry, and a wider one between the last entry and the buttons, which holds the error
  // line (or, while a request runs, the loader in its place), so that neither showing moves the
  // form.
  int entryGapShare = 5, statusShare = 9;
};
inline const ChangePasswordStyle kChangePasswordStyle{};

// The lobby's password change: three masked entries (letters and digits only, 16 at most), the
// checks in order, and the request through the authentication holder. A click beside it does
// not close it; "CANCEL" does, unless a request runs.
class ChangePasswordDialog final : public ModalOverlay {
  Q_OBJECT

 public:
  explicit ChangePasswordDialog(ProviderContainer& container, QWidget* parent = nullptr);

  QLineEdit* oldEntry() const { return old_; }
  QLineEdit* newEntry() const { return new_; }
  QLineEdit* confirmEntry() const { return confirm_; }
  QString errorText() const;
  void handleChangePassword();
  void cancel();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setError(const QString& text);
  // The error line, or the loader in its place while a request runs.
  void showStatus();
  void scaleContent(double scale);
  bool loading() const;

  AuthNotifier& auth_;
  UserSessionNotifier& session_;
  Utils& utils_;
  QLineEdit* old_;
  QLineEdit* new_;
  QLineEdit* confirm_;
  QLabel* error_;
  DottedCircularProgressIndicator* loader_;
  QPushButton* change_;
  QPushButton* cancel_;
  struct Caption {
    QLabel* label;
    int px;
  };
  QList<Caption> captions_;
  QList<QWidget*> entryBoxes_;
  QList<QVBoxLayout*> entryColumns_;
  QHBoxLayout* buttons_ = nullptr;
  QWidget* lock_ = nullptr;
  double scale_ = 0;
};

}  // namespace tamvi
