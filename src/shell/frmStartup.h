#pragma once
// The splash: the logo, the product name, the version and the rights notice,
// shown for AppState::SplashDelayMs before the main window loads.

#include <QWidget>
#include <functional>

#include "core/AppState.h"

class QLabel;
class QTimer;
class SSPanel;

class frmStartup : public QWidget {
  Q_OBJECT
 public:
  explicit frmStartup(AppState& app, QWidget* parent = nullptr);

  // Reads the system colours, shows the splash and, once the wait is over,
  // hides it and calls `loadMain` under the busy pointer; that builds and
  // shows the main window. Nothing else can be acted on meanwhile.
  void Start(std::function<void()> loadMain);
  bool Waiting() const { return waiting_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Finish();

  AppState& app_;
  SSPanel* sspBorder_ = nullptr;
  QTimer* wait_ = nullptr;
  std::function<void()> loadMain_;
  bool waiting_ = false;
};
