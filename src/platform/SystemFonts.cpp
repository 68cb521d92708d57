/*
 * Caches by name whether a font family exists, until the application reports that its fonts
 * changed.
 */
#include "platform/SystemFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

SystemFonts::SystemFonts(Asker ask) : ask_(std::move(ask)) {
  if (!ask_) ask_ = [](const QString& family) { return QFontDatabase::hasFamily(family); };
  // Only an application with a screen has fonts that can change.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    forget_ = QObject::connect(gui, &QGuiApplication::fontDatabaseChanged, [this] { Forget(); });
}

// The connected lambda holds `this`, so the connection must not outlive the object.
SystemFonts::~SystemFonts() { QObject::disconnect(forget_); }

bool SystemFonts::Has(const QString& family) const {
  const auto found = known_.constFind(family);
  if (found != known_.constEnd()) return *found;
  // An empty name gives false without asking.
  const bool has = !family.isEmpty() && ask_(family);
  known_.insert(family, has);
  return has;
}
