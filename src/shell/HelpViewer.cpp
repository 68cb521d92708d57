/*
 * Shows the built-in help in a window with a contents list, the page and a search field. A context
 * number becomes a URL with an anchor; Show and the contents list both open such URLs in the
 * browser, whose sourceChanged signal then brings the list's selection into line. The viewer moves
 * under an open modal dialog so that it stays usable beside it, and back to its owner when that
 * dialog hides. HelpViewerOf wraps all this in a callback that creates the window on first use.
 */
#include "shell/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "ui/ThreeD.h"
#include "ui/Window.h"

// Resources of a static library must be registered by hand.
static void InitHelpResource() { Q_INIT_RESOURCE(help); }

namespace {

// Also the section shown for a context number that the document has no anchor for.
constexpr int kContentsContext = 256;
const QString kDocument = QStringLiteral("qrc:/help/zerrow.html");
const QString kUsingHelp = QStringLiteral("qrc:/help/using.html");

// Read once, on the first call, and kept. If the file cannot be opened the text is empty:
// HasSection then finds nothing, and the contents list holds only "Using Help".
const QString& DocumentText() {
  static const QString text = [] {
    InitHelpResource();
    QFile file(QStringLiteral(":/help/zerrow.html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return text;
}

QString Anchor(int context) { return QStringLiteral("ctx%1").arg(context); }

// The closing quote is part of the search, so that context 12 does not match the anchor "ctx123".
bool HasSection(int context) {
  return DocumentText().contains(QStringLiteral("name=\"%1\"").arg(Anchor(context)));
}

// An empty fragment and a missing one count as the same place.
bool SamePlace(const QUrl& a, const QUrl& b) {
  return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment) &&
         a.fragment() == b.fragment();
}

}  // namespace

// Qt::Window makes this a window of its own although it has a parent. owner_ remembers the first
// parent, since parentWidget() changes whenever the viewer moves under a dialog.
HelpViewer::HelpViewer(QWidget* owner) : QMainWindow(owner, Qt::Window), owner_(owner) {
  DocumentText();  // registers the resource
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(QStringLiteral("Zerrow Help"));
  setWindowIcon(ProgramPicture(QStringLiteral("logo")));

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("txtHelp"));
  browser_->setOpenExternalLinks(false);
  contents_ = new QListWidget(this);
  contents_->setObjectName(QStringLiteral("lstContents"));
  contents_->setAccessibleName(QStringLiteral("Contents"));
  auto* split = new QSplitter(this);
  split->addWidget(contents_);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  split->setChildrenCollapsible(false);
  setCentralWidget(split);

  BuildToolBar();
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::SourceChanged);
  connect(contents_, &QListWidget::currentItemChanged, this, &HelpViewer::ContentsPicked);
  auto* findKey = new QShortcut(QKeySequence(QKeySequence::Find), this);
  connect(findKey, &QShortcut::activated, this, [this] {
    find_->setFocus();
    find_->selectAll();
  });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  BuildContents();
  // Tab reads the window as the eye does: the search at the top, the
  // contents on the left, then the page.
  setTabOrder(find_, contents_);
  setTabOrder(contents_, browser_);
  statusBar()->setSizeGripEnabled(true);
  resize(TwipsToPixels(11520), TwipsToPixels(8640));
  // Long headings wrap in the contents so that the page keeps most of the width.
  contents_->setWordWrap(true);
  contents_->setResizeMode(QListView::Adjust);
  contents_->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
  // This comes after resize because it uses the new width: 768 pixels would be divided into 230
  // and 537.
  split->setSizes({width() * 3 / 10, width() * 7 / 10});
  PlaceOnScreen(*this, 2);
}

// Contents, Back, Forward, Using Help and the search of the open page.
void HelpViewer::BuildToolBar() {
  auto* bar = addToolBar(QStringLiteral("Help"));
  bar->setObjectName(QStringLiteral("tbHelp"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* actContents = bar->addAction(QStringLiteral("Contents"));
  actContents->setObjectName(QStringLiteral("actContents"));
  actContents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
  auto* actBack = bar->addAction(QStringLiteral("Back"));
  actBack->setObjectName(QStringLiteral("actBack"));
  actBack->setShortcut(QKeySequence(QKeySequence::Back));
  actBack->setEnabled(false);
  auto* actForward = bar->addAction(QStringLiteral("Forward"));
  actForward->setObjectName(QStringLiteral("actForward"));
  actForward->setShortcut(QKeySequence(QKeySequence::Forward));
  actForward->setEnabled(false);
  auto* actUsing = bar->addAction(QStringLiteral("Using Help"));
  actUsing->setObjectName(QStringLiteral("actUsing"));
  actUsing->setShortcut(QKeySequence(Qt::Key_F1));
  bar->addSeparator();
  auto* findLabel = new QLabel(QStringLiteral(" &Find: "), bar);
  find_ = new QLineEdit(bar);
  find_->setObjectName(QStringLiteral("txtFind"));
  find_->setPlaceholderText(QStringLiteral("a word on this page"));
  find_->setClearButtonEnabled(true);
  // Qt creates the clear button as a child of the field when it is enabled, so this loop finds it
  // only after the line above.
  for (QToolButton* clear : find_->findChildren<QToolButton*>())
    clear->setAccessibleName(QStringLiteral("Clear"));
  findLabel->setBuddy(find_);
  bar->addWidget(findLabel);
  bar->addWidget(find_);
  auto* actFindNext = bar->addAction(QStringLiteral("Next"));
  actFindNext->setObjectName(QStringLiteral("actFindNext"));
  actFindNext->setShortcut(QKeySequence(QKeySequence::FindNext));

  connect(actContents, &QAction::triggered, this, [this] { Show(kContentsContext); });
  connect(actBack, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(actForward, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(actUsing, &QAction::triggered, this, [this] { Show(0); });
  connect(actFindNext, &QAction::triggered, this, &HelpViewer::FindNext);
  connect(find_, &QLineEdit::returnPressed, this, &HelpViewer::FindNext);
  // Both actions start disabled because there is no history yet; from here on the browser switches
  // them.
  connect(browser_, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
}

// Context 0 is the "Using Help" page. Any other number gives an anchor in the main document, so
// one without a section, say 9999, gives "#ctx256".
QUrl HelpViewer::ContextUrl(int context) {
  if (context == 0) return QUrl(kUsingHelp);
  QUrl url(kDocument);
  url.setFragment(Anchor(HasSection(context) ? context : kContentsContext));
  return url;
}

void HelpViewer::Show(int context) {
  // Done before show(), because changing the parent hides a window and MoveUnder shows it again
  // only if it was visible.
  FollowModalDialog();
  // Only the minimized bit is cleared, so a maximized window comes back maximized.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  const QUrl url = ContextUrl(context);
  if (SamePlace(browser_->source(), url)) {
    browser_->scrollToAnchor(url.fragment());  // the reader may have scrolled away
  } else {
    browser_->setSource(url);
  }
  raise();
  activateWindow();
  browser_->setFocus();
}

void HelpViewer::FindNext() {
  const QString text = find_->text();
  if (text.isEmpty()) return;
  // The search goes on from the place found last while it is on screen;
  // otherwise it starts at the top of what the reader sees.
  const QRect cursor = browser_->cursorRect(browser_->textCursor());
  // cursorRect and the viewport's rectangle share the same coordinates. A match stays selected, so
  // the next search goes on behind it for as long as it can be seen.
  if (!browser_->viewport()->rect().intersects(cursor))
    browser_->setTextCursor(browser_->cursorForPosition(QPoint(0, 0)));
  if (!browser_->find(text)) {
    // From the top once more before giving up.
    QTextCursor top = browser_->textCursor();
    // This makes the search go round: after the last match on the page, Next finds the first
    // again.
    top.movePosition(QTextCursor::Start);
    browser_->setTextCursor(top);
    if (!browser_->find(text)) {
      statusBar()->showMessage(QStringLiteral("\"%1\" is not on this page.").arg(text), 4000);
      return;
    }
  }
  // Removes a "not on this page" message that an earlier search may have left.
  statusBar()->clearMessage();
}

void HelpViewer::BuildContents() {
  auto* using_ = new QListWidgetItem(QStringLiteral("Using Help"), contents_);
  using_->setData(Qt::UserRole, QUrl(kUsingHelp));
  // One entry per section heading of the document, in its order: every
  // subject, also those that no window's help opens.
  QTextDocument document;
  // Parsed in a document of its own, so the list does not depend on the page the browser has open.
  document.setHtml(DocumentText());
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 2) continue;
    // A heading can consist of several fragments; the first one with an anchor name supplies the
    // target. The break keeps it to one entry per heading, and a heading without an anchor gets
    // none.
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QStringList names = fragment.fragment().charFormat().anchorNames();
      if (names.isEmpty()) continue;
      QUrl url(kDocument);
      url.setFragment(names.first());
      auto* item = new QListWidgetItem(block.text().trimmed(), contents_);
      item->setData(Qt::UserRole, url);
      break;
    }
  }
}

void HelpViewer::ContentsPicked(QListWidgetItem* item) {
  // The signal also reports the loss of a current item, and then passes null.
  if (item == nullptr) return;
  const QUrl url = item->data(Qt::UserRole).toUrl();
  if (SamePlace(browser_->source(), url)) {
    browser_->scrollToAnchor(url.fragment());
  } else {
    browser_->setSource(url);
  }
}

void HelpViewer::SourceChanged(const QUrl& url) {
  // Without the blocker, setting the row would run ContentsPicked, which would scroll or load the
  // page in answer to a change that came from the page.
  const QSignalBlocker quiet(contents_);
  for (int row = 0; row < contents_->count(); ++row) {
    if (SamePlace(contents_->item(row)->data(Qt::UserRole).toUrl(), url)) {
      contents_->setCurrentRow(row);
      return;
    }
  }
  // A place that no entry stands for leaves the list without a current row, not with a stale one.
  contents_->setCurrentRow(-1);
}

// A modal dialog blocks input to other windows but not to its own child windows, so the viewer
// becomes a child of the active one. Without such a dialog it goes to the owner, and if the owner
// is gone too it stays where it is.
void HelpViewer::FollowModalDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal->window() == window()) modal = nullptr;
  QWidget* home = modal != nullptr ? modal : owner_.data();
  if (home != nullptr && parentWidget() != home) MoveUnder(home);
}

// setParent hides the window and may lose its position, so both are saved first and restored at
// the end. The flags are passed along because otherwise the viewer would become a plain widget
// inside its new parent. Only dialogs are watched for hiding, so the filter is taken off the old
// one and put on the new one, but not on the owner.
void HelpViewer::MoveUnder(QWidget* parent) {
  const bool visible = isVisible();
  const QPoint place = pos();
  QWidget* old = parentWidget();
  if (old != nullptr && old != owner_) old->removeEventFilter(this);
  setParent(parent, windowFlags());
  if (parent != owner_) parent->installEventFilter(this);
  move(place);
  if (visible) show();
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
  // A dialog that closes must not take the viewer with it: back to the owner
  // now, then under whichever dialog is still open.
  if (event->type() == QEvent::Hide && watched == parentWidget() && watched != owner_ &&
      !owner_.isNull()) {
    MoveUnder(owner_);
    // While the hide event is being handled, the closing dialog may still count as the active
    // modal one; the timer asks again from the event loop.
    QTimer::singleShot(0, this, &HelpViewer::FollowModalDialog);
  }
  return QMainWindow::eventFilter(watched, event);
}

// Copies of the returned function share one viewer through the shared pointer. The QPointer inside
// turns null when the viewer is destroyed, so the next call makes a new one; once the owner is
// gone, calls do nothing.
std::function<void(int)> HelpViewerOf(QWidget* owner) {
  const QPointer<QWidget> home(owner);
  const auto viewer = std::make_shared<QPointer<HelpViewer>>();
  return [home, viewer](int context) {
    if (home.isNull()) return;
    if (viewer->isNull()) *viewer = new HelpViewer(home);
    (*viewer)->Show(context);
  };
}
