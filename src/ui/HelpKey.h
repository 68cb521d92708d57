#pragma once
// F1 in any window opens that window's help, as its Help menu does: the
// window's "mnuHelp" item, or, for a window whose help is a menu of several
// items (the main window), the context in its "helpContext" property.
// Windows with an F1 of their own (the help viewer) keep it.

#include <QObject>

#include "core/AppState.h"

class HelpKey : public QObject {
  Q_OBJECT
 public:
  // Watches the keys of the whole application while it lives.
  explicit HelpKey(AppState& app, QObject* parent = nullptr);
  ~HelpKey() override;

  // What F1 does in `window`; false when the window offers no help.
  bool OpenHelpOf(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppState& app_;
};

// The name of the property that gives a window its F1 context.
inline constexpr const char* kHelpContextProperty = "helpContext";
