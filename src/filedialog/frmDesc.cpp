#include "filedialog/frmDesc.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/StackRecord.h"
#include "filedialog/DescriptionText.h"
#include "platform/Codepage.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

constexpr int kHelpContext = 261;

const QString kReplacedMessage =
    QStringLiteral("Characters that a stack file cannot hold were replaced by \"?\".");

}  // namespace

frmDesc::frmDesc(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName(QStringLiteral("frmDesc"));

  auto* menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  QAction* help = menuBar->addAction(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  connect(help, &QAction::triggered, this, &frmDesc::mnuHelp_Click);

  txtDesc_ = new QLineEdit;
  txtDesc_->setObjectName(QStringLiteral("txtDesc"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(QApplication::font().pointSizeF());
  txtDesc_->setFont(font);
  // Room for a full description of average letters.
  txtDesc_->setMinimumWidth(txtDesc_->fontMetrics().averageCharWidth() * desctext::kMaxLength +
                            txtDesc_->fontMetrics().averageCharWidth() * 2);
  txtDesc_->installEventFilter(this);
  connect(txtDesc_, &QLineEdit::textEdited, this, &frmDesc::txtDesc_Edited);
  auto* sspDesc = new SSPanel(this);
  sspDesc->setObjectName(QStringLiteral("sspDesc"));
  auto* descLayout = new QHBoxLayout(sspDesc);
  descLayout->addWidget(txtDesc_);

  cmdOK_ = new QPushButton(QStringLiteral("OK"));
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &frmDesc::cmdOK_Click);
  cmdCanc_ = new QPushButton(QStringLiteral("Cancel"));
  cmdCanc_->setObjectName(QStringLiteral("cmdCanc"));
  connect(cmdCanc_, &QPushButton::clicked, this, &frmDesc::cmdCanc_Click);
  SSPanel* sspButtons = ButtonPanel(this, {cmdOK_, cmdCanc_});

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(sspDesc);
  layout->addWidget(sspButtons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  if (app.NewDescription) {
    savedDescription_.clear();
    setWindowTitle(QStringLiteral("Enter File Description"));
  } else {
    savedDescription_ = app.StackDescription;
    setWindowTitle(QStringLiteral("Change File Description"));
  }
  txtDesc_->setText(TrimRight(savedDescription_));
  txtDesc_->setFocus();

  adjustSize();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
}

void frmDesc::cmdOK_Click() {
  app_.StackDescription = FixedLength(txtDesc_->text(), kDescriptionLength);
  closedByButton_ = true;
  accept();
}

void frmDesc::cmdCanc_Click() {
  closedByButton_ = true;
  reject();
}

void frmDesc::mnuHelp_Click() { ShowHelp(app_, kHelpContext); }

void frmDesc::txtDesc_Edited() {
  const QString text = txtDesc_->text();
  if (codepage::IsEncodable(text)) return;
  int cursor = txtDesc_->cursorPosition();
  bool replaced = false;
  txtDesc_->setText(desctext::ReplaceOutsideCodepage(text, cursor, replaced));
  txtDesc_->setCursorPosition(cursor);
  if (replaced) MsgBox(app_, kReplacedMessage, MsgButtons::OK, MsgIcon::Exclamation);
}

bool frmDesc::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtDesc_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Only keys that would insert text; Backspace, Delete and shortcuts pass.
    if (key->key() != Qt::Key_Backspace && !typed.isEmpty() && typed.at(0).isPrint() &&
        !desctext::AcceptsTypedText(txtDesc_->text(), typed)) {
      QApplication::beep();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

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
  if (!closedByButton_) app_.StackDescription = FixedLength(savedDescription_, kDescriptionLength);
  closedByButton_ = true;
  ShowBusyCursor();
  QDialog::done(result);
}
