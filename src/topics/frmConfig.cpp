#include "topics/frmConfig.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "keys/frmAddKey.h"
#include "print/frmPrint.h"
#include "settings/Topics.h"
#include "ui/CardTextBox.h"
#include "ui/Controls.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// Room for the eleven Topics a list can hold, without scrolling.
constexpr int kListRows = 11;
constexpr int kWidthTwips = 3600;

}  // namespace

frmConfig::frmConfig(AppState& app, TopicDialogRole role, QWidget* parent,
                     const QString& NewTopicName)
    : QDialog(parent), app_(app), role_(role), newTopicName_(NewTopicName) {
  setObjectName(QStringLiteral("frmConfig"));
  BuildControls();
  Form_Load();
}

void frmConfig::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), QStringLiteral("menuBar"));
  QAction* help = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(help, &QAction::triggered, this, &frmConfig::mnuHelp_Click);

  // The panel's caption stands above the box or the list it frames.
  sspTopic_ =
      NewPanel(this, QStringLiteral("sspTopic"), SSPanel::Bevel::Raised, QStringLiteral("Topic"));
  sspTopic_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  txtTopic_ = Named(new CardLineEdit(app_, kTopicNameLength, AssignedKeys::Ignored, sspTopic_),
                    QStringLiteral("txtTopic"));
  txtTopic_->SetCharacters(cardtext::Characters::CodePage);  // the settings file's
  NameAfterPanel(*txtTopic_, *sspTopic_);
  // A whole name of twenty average letters in view.
  txtTopic_->setMinimumWidth(txtTopic_->fontMetrics().averageCharWidth() * (kTopicNameLength + 6));
  connect(txtTopic_, &QLineEdit::textChanged, this, &frmConfig::txtTopic_Change);
  lstTopic_ = Named(new QListWidget(sspTopic_), QStringLiteral("lstTopic"));
  lstTopic_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstTopic_->setFixedHeight(lstTopic_->fontMetrics().height() * kListRows +
                            2 * lstTopic_->frameWidth() + 4);
  NameAfterPanel(*lstTopic_, *sspTopic_);
  lstTopic_->installEventFilter(this);
  // A click and a choice by the arrow keys alike.
  connect(lstTopic_, &QListWidget::itemSelectionChanged, this, &frmConfig::lstTopic_Click);
  connect(lstTopic_, &QListWidget::itemClicked, this, &frmConfig::lstTopic_Click);
  auto* topicLayout = new QVBoxLayout(sspTopic_);
  topicLayout->setContentsMargins(8, fontMetrics().height() + 8, 8, 8);
  topicLayout->addWidget(txtTopic_);
  topicLayout->addWidget(lstTopic_);

  cmdAction_ = NewButton(nullptr, QStringLiteral("cmdAction"), QString(), true);
  connect(cmdAction_, &QPushButton::clicked, this, &frmConfig::cmdAction_Click);
  cmdCancel_ = NewButton(nullptr, QStringLiteral("cmdCancel"), QString());
  connect(cmdCancel_, &QPushButton::clicked, this, &frmConfig::cmdCancel_Click);
  SSPanel* sspButtons = ButtonPanel(this, {cmdAction_, cmdCancel_});

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(sspTopic_);
  layout->addWidget(sspButtons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(TwipsToPixels(kWidthTwips));
}

void frmConfig::Form_Load() {
  const TopicDialogCaptions captions = CaptionsFor(role_);
  setWindowTitle(captions.window);
  cmdAction_->setText(captions.action);
  cmdCancel_->setText(captions.cancel);
  if (role_ == TopicDialogRole::Add) {
    lstTopic_->hide();
    txtTopic_->setText(newTopicName_);
    txtTopic_->selectAll();
    txtTopic_->setFocus();
  } else {
    txtTopic_->hide();
    FillTopicList();
    lstTopic_->setFocus();
  }
  // A proposed name can be taken as it is; otherwise a name or a Topic is needed first.
  cmdAction_->setEnabled(role_ == TopicDialogRole::Add && !txtTopic_->text().isEmpty());
  adjustSize();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
}

void frmConfig::FillTopicList() {
  lstTopic_->clear();
  lstTopic_->addItems(TopicListEntries(app_.TopicNames, app_.TopicCount, role_));
  // The focus mark on the first entry, nothing picked yet.
  if (lstTopic_->count() > 0) lstTopic_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

bool frmConfig::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstTopic_ && event->type() == QEvent::KeyPress && lstTopic_->count() > 0 &&
      lstTopic_->selectedItems().isEmpty()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier) {
      // With nothing picked, the first arrow key picks the marked entry, and
      // Home and End pick the first and the last.
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
          lstTopic_->setCurrentRow(std::max(lstTopic_->currentRow(), 0));
          return true;
        case Qt::Key_Home: lstTopic_->setCurrentRow(0); return true;
        case Qt::Key_End: lstTopic_->setCurrentRow(lstTopic_->count() - 1); return true;
        default: break;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmConfig::lstTopic_Click() {
  if (!lstTopic_->selectedItems().isEmpty()) cmdAction_->setEnabled(true);
}

void frmConfig::txtTopic_Change() { cmdAction_->setEnabled(!txtTopic_->text().isEmpty()); }

void frmConfig::cmdAction_Click() {
  QString name;
  int row = -1;
  if (role_ == TopicDialogRole::Add) {
    name = txtTopic_->text();
  } else if (!lstTopic_->selectedItems().isEmpty()) {
    row = lstTopic_->row(lstTopic_->selectedItems().first());
    name = lstTopic_->item(row)->text();
  }
  if (name.isEmpty()) {
    cmdAction_->setEnabled(false);
    return;
  }
  newTopicName_ = name;
  switch (role_) {
    case TopicDialogRole::Add: AddTopic(); break;
    case TopicDialogRole::Change:
      app_.CurrentTopic = TopicIndexOfRow(role_, row);
      accept();
      break;
    case TopicDialogRole::Delete: DeleteTopicAt(row); break;
  }
}

void frmConfig::AddTopic() {
  const QString refusal = TopicNameRefusal(app_, newTopicName_);
  if (!refusal.isEmpty()) {
    MsgBox(app_, refusal, MsgButtons::OK, MsgIcon::Exclamation);
    // A name taken already is typed anew; any other is mended where it is.
    if (FindTopic(app_, newTopicName_) >= 0) txtTopic_->clear();
    txtTopic_->setFocus();
    return;
  }
  RunFontAndKeyDialogs();
  // The key dialog adds the Topic only when its question is answered Yes.
  if (FindTopic(app_, newTopicName_) < 0) newTopicName_.clear();
  accept();
}

// The font dialog leaves the new Topic's fonts in the current font globals,
// where the key dialog's save takes them from. The current Topic gets its own
// back afterwards, whether or not the new one was added.
void frmConfig::RunFontAndKeyDialogs() {
  BusyCursor busy;
  const QString frontName = app_.FrontFontName;
  const float frontSize = app_.FrontFontSize;
  const QString backName = app_.BackFontName;
  const float backSize = app_.BackFontSize;
  {
    frmPrint fonts(app_, PrintRole::ChangeFonts, this, SystemFontFamilies(), nullptr,
                   newTopicName_);
    ShowModal(app_, fonts);
  }
  RunKeyAssignmentDialog(app_, this, newTopicName_);
  app_.FrontFontName = frontName;
  app_.FrontFontSize = frontSize;
  app_.BackFontName = backName;
  app_.BackFontSize = backSize;
}

void frmConfig::DeleteTopicAt(int row) {
  const QString name = newTopicName_;
  if (MsgBox(app_, DeleteTopicQuestion(name), MsgButtons::YesNo, MsgIcon::Question) !=
      MsgResult::Yes) {
    lstTopic_->setFocus();
    return;
  }
  const qint16 error = DeleteTopic(app_, TopicIndexOfRow(role_, row));
  if (error != 0)
    MsgBox(app_, DeleteFailedMessage(name, error), MsgButtons::OK, MsgIcon::Exclamation,
           kErrorTitle);
  // The list as the Topics now are; the next deletion starts with no Topic picked.
  FillTopicList();
  cmdAction_->setEnabled(false);
  if (lstTopic_->count() > 0)
    lstTopic_->setFocus();
  else
    cmdCancel_->setFocus();
}

void frmConfig::cmdCancel_Click() { reject(); }

void frmConfig::mnuHelp_Click() { ShowHelp(app_, HelpContext::Topics); }

void frmConfig::done(int result) {
  if (role_ == TopicDialogRole::Add && result != QDialog::Accepted) newTopicName_.clear();
  ShowBusyCursor();
  QDialog::done(result);
}

int OpenTopicDialog(AppState& app, TopicDialogRole role, QWidget* parent,
                    const QString& NewTopicName) {
  frmConfig dialog(app, role, parent, NewTopicName);
  return ShowModal(app, dialog);
}

void AddTopicOfStack(AppState& app, const QString& NewTopicName, QWidget* parent) {
  BusyCursor wait;
  // A Topic beyond the eleventh would be written where the list is never read.
  if (TopicListFull(app)) {
    MsgBox(app, TopicLimitMessage(), MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  QWidget* active = QApplication::activeWindow();
  OpenTopicDialog(app, TopicDialogRole::Add, active != nullptr ? active : parent, NewTopicName);
}
