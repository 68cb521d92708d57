#pragma once
// The help window: the help document at the section of a context number, with
// a contents list, Back and Forward, and a search of the open page. There is
// one viewer per owner window; while a modal dialog is open the viewer lives
// under that dialog so that it can be used beside it.

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>

#include "core/AppState.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;

class HelpViewer : public QMainWindow {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* owner);

  // Shows the section of a context number; 0 shows how to use this window,
  // a number without a section shows the contents.
  void Show(int context);
  // Where a context number leads in the help document.
  static QUrl ContextUrl(int context);

  QTextBrowser* Browser() const { return browser_; }

 public Q_SLOTS:
  void FindNext();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  void BuildContents();
  void ContentsPicked(QListWidgetItem* item);
  void SourceChanged(const QUrl& url);
  // Moves the viewer under the innermost open modal dialog, or back to its owner.
  void FollowModalDialog();
  void MoveUnder(QWidget* parent);

  QPointer<QWidget> owner_;
  QTextBrowser* browser_ = nullptr;
  QListWidget* contents_ = nullptr;
  QLineEdit* find_ = nullptr;
};

// Opens the help viewer owned by `owner` (one for its lifetime, made when first
// asked for) at a context number; what app.Hooks.ShowHelp runs in the program.
std::function<void(int)> HelpViewerOf(QWidget* owner);
