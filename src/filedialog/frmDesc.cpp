#include "filedialog/frmDesc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DefaultFont.h"
#include "core/StackRecord.h"
#include "ui/CardTextBox.h"
#include "ui/Controls.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {}  // namespace

frmDesc::frmDesc(AppState& app, bool NewDescription, const QString& description, QWidget* parent)
    : QDialog(parent), app_(app) {
  setObjectName(QStringLiteral("frmDesc"));

  auto* menuBar = Named(new QMenuBar(this), QStringLiteral("menuBar"));
  QAction* help = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(help, &QAction::triggered, this, &frmDesc::mnuHelp_Click);

  SSPanel* sspDesc = NewPanel(this, QStringLiteral("sspDesc"));
  // A description is typed like a card text: "Verbes irréguliers" needs the
  // Topic's assigned characters as much as the cards do.
  txtDesc_ = Named(new CardLineEdit(app, kDescriptionLength, AssignedKeys::Typed, sspDesc),
                   QStringLiteral("txtDesc"));
  // The panel has no caption to name the box by.
  txtDesc_->setAccessibleName(QStringLiteral("Description"));
  QFont font(kDefaultFontName);
  font.setPointSizeF(QApplication::font().pointSizeF());
  txtDesc_->setFont(font);
  // Room for a full description of average letters.
  txtDesc_->setMinimumWidth(txtDesc_->fontMetrics().averageCharWidth() * (kDescriptionLength + 2));
  auto* descLayout = new QHBoxLayout(sspDesc);
  descLayout->addWidget(txtDesc_);

  cmdOK_ = NewButton(nullptr, QStringLiteral("cmdOK"), QStringLiteral("OK"), true);
  connect(cmdOK_, &QPushButton::clicked, this, &frmDesc::cmdOK_Click);
  cmdCanc_ = NewButton(nullptr, QStringLiteral("cmdCanc"), QStringLiteral("Cancel"));
  connect(cmdCanc_, &QPushButton::clicked, this, &frmDesc::cmdCanc_Click);
  SSPanel* sspButtons = ButtonPanel(this, {cmdOK_, cmdCanc_});

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(sspDesc);
  layout->addWidget(sspButtons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Cancel gives back what the dialog was handed, in either role.
  description_ = FixedLength(description, kDescriptionLength);
  if (NewDescription) {
    savedDescription_.clear();
    setWindowTitle(QStringLiteral("Enter File Description"));
  } else {
    savedDescription_ = description;
    setWindowTitle(QStringLiteral("Change File Description"));
  }
  txtDesc_->setText(TrimRight(savedDescription_));
  txtDesc_->setFocus();

  adjustSize();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
}

void frmDesc::cmdOK_Click() {
  description_ = FixedLength(txtDesc_->text(), kDescriptionLength);
  closedByButton_ = true;
  accept();
}

void frmDesc::cmdCanc_Click() {
  closedByButton_ = true;
  reject();
}

void frmDesc::mnuHelp_Click() { ShowHelp(app_, HelpContext::Description); }

void frmDesc::keyPressEvent(QKeyEvent* event) {
  // Esc is the Cancel button, not the close box.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cmdCanc_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmDesc::done(int result) {
  // Any closing but the two buttons gives back the description it opened with.
  if (!closedByButton_) description_ = FixedLength(savedDescription_, kDescriptionLength);
  closedByButton_ = true;
  ShowBusyCursor();
  QDialog::done(result);
}
