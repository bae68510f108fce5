#pragma once

#include "core/state/provider.h"
#include "core/utils/tween.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QValidator>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tamvi {

class AuthNotifier;
class Clock;
class DottedCircularProgressIndicator;
class GameTeardown;
class HoverIconButton;
class LocalStorage;
class Utils;

struct LoginStyle {
  double cardX = 0.08, cardY = 0.2, cardW = 0.30, cardH = 0.54;
  // The card's contents in pixels of the 1600 x 900 canvas, scaled with the card.
  QMargins cardPadding{34, 14, 34, 18};
  int spacing = 6;
  // No text under 9 pixels high on the smallest screen (1366 wide).
  int noticePx = 16, labelPx = 16, inputPx = 17, rememberPx = 16, errorPx = 16, signUpPx = 16;
  int titleH = 34, lockSide = 36, fieldH = 44, checkSide = 16;
  QMargins fieldPadding{14, 2, 14, 2};
  double buttonW = 0.15, buttonH = 0.06;
  double windowIconH = 0.04;
  double veil = 0.40;
  QColor label{255, 214, 90};
  QColor error{255, 64, 64};
  QColor signUp{229, 57, 53};
  QColor loader{229, 57, 53};
  double disabledOpacity = 0.70;
  double pressedScale = 0.92;
  int pressMs = 100;
  int minimiseDelayMs = 100;
};
inline const LoginStyle kLoginStyle{};

// Every edit of the user name shows in capitals, the cursor where it was.
class UpperCaseTextFormatter final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// The login button: an image that shrinks to 92 % while pressed and dims while disabled.
class LoginButton final : public QWidget {
  Q_OBJECT

 public:
  LoginButton(Clock& clock, std::function<void()> onTap, QWidget* parent = nullptr);
  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  double scale() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void pressTo(double scale);
  Clock& clock_;
  std::function<void()> onTap_;
  bool busy_ = false;
  bool pressed_ = false;
  Tween press_;
  FrameTicker ticker_;
};

// The screen of "/login": user name, password, Remember Me, the holder's busy state and error,
// submission by button or Enter. On entry it silences every game and closes every socket.
class LoginScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit LoginScreen(ProviderContainer& container, QWidget* parent = nullptr);

  QLineEdit* userName() const { return user_; }
  QLineEdit* password() const { return password_; }
  QCheckBox* rememberMe() const { return remember_; }
  LoginButton* loginButton() const { return button_; }
  QString errorText() const;
  void handleLogin();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restoreCredentials();
  void enter();
  void minimise();
  void closeApplication();
  void showAuth();
  // The builders of the card's rows, in the order the constructor lays them out.
  QLabel* addCaption(const QString& value, const QColor& color, int px, bool bold);
  void addHeading(QVBoxLayout& layout);
  QLineEdit* addField(QVBoxLayout& layout, const QString& label, const char* name, bool masked);
  void addRememberRow(QVBoxLayout& layout);
  void addStatus(QVBoxLayout& layout);
  void addSubmit(QVBoxLayout& layout);
  void addWindowControls();
  // Sizes the card's texts and fields for a canvas `scale` times the design's width.
  void scaleCard(double scale);

  ProviderContainer& container_;
  Clock& clock_;
  AuthNotifier& auth_;
  LocalStorage& storage_;
  Utils& utils_;
  // Null until built: the event filter sees events while the form is still being assembled.
  QWidget* card_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QCheckBox* remember_ = nullptr;
  QLabel* rememberLabel_ = nullptr;
  DottedCircularProgressIndicator* loader_ = nullptr;
  QLabel* error_ = nullptr;
  LoginButton* button_ = nullptr;
  QLabel* signUp_ = nullptr;
  HoverIconButton* minimise_ = nullptr;
  HoverIconButton* close_ = nullptr;
  bool wasLoading_ = false;
  struct Caption {
    QLabel* label;
    int px;
    bool bold;
  };
  QList<Caption> captions_;
  QList<QWidget*> fieldBoxes_;
  QWidget* title_ = nullptr;
  QWidget* lock_ = nullptr;
  double cardScale_ = 0;
};

}  // namespace tamvi
