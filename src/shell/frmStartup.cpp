#include "shell/frmStartup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/Controls.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

constexpr int kLogoSize = 96;

// A centred line of the splash in a type `scale` times the normal size.
QLabel* MakeText(QWidget* parent, const QString& name, const QString& text, qreal scale,
                 bool bold) {
  QLabel* label = NewLabel(parent, name, text);
  label->setAlignment(Qt::AlignCenter);
  ScaleFont(*label, scale, bold);
  return label;
}

}  // namespace

frmStartup::frmStartup(AppState& app, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      app_(app) {
  setObjectName(QStringLiteral("frmStartup"));
  setWindowTitle(kProgramTitle);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  sspBorder_ = NewPanel(this, QStringLiteral("sspBorder"));
  outer->addWidget(sspBorder_);

  auto* layout = new QVBoxLayout(sspBorder_);
  layout->setContentsMargins(36, 24, 36, 20);
  layout->setSpacing(8);
  QLabel* logo = NewLabel(sspBorder_, QStringLiteral("imgLogo"));
  logo->setPixmap(ProgramPicture(QStringLiteral("logo")).pixmap(kLogoSize, kLogoSize));
  logo->setAlignment(Qt::AlignCenter);
  layout->addWidget(logo);
  layout->addWidget(
      MakeText(sspBorder_, QStringLiteral("lblProductName"), QStringLiteral("Zerrow"), 2.4, true));
  layout->addWidget(MakeText(sspBorder_, QStringLiteral("lblVersion"),
                             QStringLiteral("Version 5.50"), 1.2, false));
  layout->addSpacing(10);
  layout->addWidget(
      MakeText(sspBorder_, QStringLiteral("lblCopyright"),
               QStringLiteral("Copyright (c) 2026 The Zerrow developers. All rights reserved."),
               0.9, false));

  wait_ = new QTimer(this);
  wait_->setSingleShot(true);
  wait_->setTimerType(Qt::PreciseTimer);  // a coarse timer may end the wait early
  connect(wait_, &QTimer::timeout, this, &frmStartup::Finish);
}

void frmStartup::Start(std::function<void()> loadMain) {
  loadMain_ = std::move(loadMain);
  adjustSize();
  PlaceOnScreen(*this, 2);
  ReadSystemColours(app_, QApplication::palette());
  waiting_ = true;
  show();
  repaint();
  // The main window does not exist until the wait is over, so there is
  // nothing the user could act on; the splash itself takes no input.
  wait_->start(std::max(app_.SplashDelayMs, 0));
}

void frmStartup::Finish() {
  waiting_ = false;
  hide();
  BusyCursor busy;
  if (loadMain_) loadMain_();
}

void frmStartup::closeEvent(QCloseEvent* event) {
  // The wait is not cut short; afterwards the splash may go.
  if (waiting_)
    event->ignore();
  else
    event->accept();
}
