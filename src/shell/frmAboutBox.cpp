/*
 * Shows the program's name, version and logo in a fixed-size modal dialog, with a button that
 * opens the overview help page. The constructor builds the widgets and layouts; afterwards the
 * pointer follows the dialog's life, normal from showEvent on and busy again from done, since the
 * command that opened the box is still running.
 */
#include "shell/frmAboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HelpContexts.h"
#include "ui/HelpKey.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

constexpr int kLogoSize = 96;

}  // namespace

frmAboutBox::frmAboutBox(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName(QStringLiteral("frmAboutBox"));
  setProperty(kHelpContextProperty, HelpContext::Overview);  // F1 is Overview...'s page
  setWindowTitle(QStringLiteral("Zerrow 5.50"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* logoPanel = new SSPanel(this, SSPanel::Bevel::Inset);
  logoPanel->setObjectName(QStringLiteral("sspLogo"));
  auto* logoLayout = new QVBoxLayout(logoPanel);
  logoLayout->setContentsMargins(6, 6, 6, 6);
  auto* imgLogo = new QLabel(logoPanel);
  imgLogo->setObjectName(QStringLiteral("imgLogo"));
  // The pixmap is asked for in logical size plus the screen's ratio: at a ratio of 2 the 96-pixel
  // logo may use 192 device pixels and stays sharp.
  imgLogo->setPixmap(ProgramPicture(QStringLiteral("logo"))
                         .pixmap(QSize(kLogoSize, kLogoSize), devicePixelRatioF()));
  imgLogo->setFixedSize(kLogoSize, kLogoSize);
  logoLayout->addWidget(imgLogo);

  auto* sspTitle = new SSPanel(this, SSPanel::Bevel::None);
  sspTitle->setObjectName(QStringLiteral("sspTitle"));
  QFont titleFont = font();
  // Scales the dialog's own font, so a 10-point font gives a 24-point title.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 2.4);
  titleFont.setBold(true);
  sspTitle->setFont(titleFont);
  sspTitle->setCaption(QStringLiteral("Zerrow"));

  auto* lblVersion = new SSPanel(this, SSPanel::Bevel::Inset);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setCaption(QStringLiteral("Version ") + QStringLiteral("5.50"));

  auto* cmdOverview = new QPushButton(QStringLiteral("&Overview..."), this);
  cmdOverview->setObjectName(QStringLiteral("cmdOverview"));
  // A focused auto-default button would take over Enter; with this off, Enter still means OK while
  // Overview has the focus.
  cmdOverview->setAutoDefault(false);
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  connect(cmdOverview, &QPushButton::clicked, this, &frmAboutBox::cmdOverview_Click);
  connect(cmdOK_, &QPushButton::clicked, this, &frmAboutBox::cmdOK_Click);

  auto* text = new QVBoxLayout;
  text->addWidget(sspTitle);
  text->addWidget(lblVersion);
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(logoPanel, 0, Qt::AlignTop);
  top->addSpacing(8);
  top->addLayout(text, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOverview);
  buttons->addWidget(cmdOK_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // Keeps the dialog at its layout's size hint, so the user cannot resize it and a larger font
  // enlarges it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  cmdOK_->setFocus();
  PlaceOnScreen(*this, 2);
}

void frmAboutBox::cmdOverview_Click() {
  ShowHelp(app_, HelpContext::Overview);
  // The help window takes the activation; the about box keeps its own focus.
  cmdOK_->setFocus();
}

void frmAboutBox::cmdOK_Click() { accept(); }

void frmAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  RestoreNormalCursor();
}

// Accepting, Esc and the title bar's close button all end here, so the busy pointer returns
// whichever way the box is closed.
void frmAboutBox::done(int result) {
  ShowBusyCursor();
  QDialog::done(result);
}
