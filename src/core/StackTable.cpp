#include "core/StackTable.h"

namespace {

// Entries are built in place: a record holds 1806 strings, too many to copy
// for nothing.
void AddEntry(AppState& app, const QString& name) { app.Stacks.emplace_back().SetName(name); }

void PlaceholderOnly(AppState& app) {
  app.Stacks.clear();
  AddEntry(app, QStringLiteral("None"));
}

// Blank entries up to LastStack, as the table always holds.
void FillToLast(AppState& app) {
  while (app.Stacks.size() < static_cast<size_t>(app.LastStack) + 1) AddEntry(app, QString());
  app.Stacks.resize(static_cast<size_t>(app.LastStack) + 1);
}

}  // namespace

void InitStackTable(AppState& app) {
  PlaceholderOnly(app);
  app.CurrentStack = 0;
  app.LastStack = -1;
}

void AddStackEntry(AppState& app) {
  if (app.LastStack < 0) {
    // The placeholder becomes the new entry; it keeps "None" until named.
    PlaceholderOnly(app);
    app.LastStack = 0;
  } else {
    ++app.LastStack;
    FillToLast(app);
  }
  app.CurrentStack = app.LastStack;
}

qint16 AddStackEntry(AppState& app, StackRecord&& record) {
  AddStackEntry(app);
  StackRecord& entry = app.Stacks[static_cast<size_t>(app.CurrentStack)];
  QString name = std::move(entry.Name);
  entry = std::move(record);
  if (entry.Name.isEmpty()) entry.Name = std::move(name);
  return app.CurrentStack;
}

void RemoveStackEntry(AppState& app, qint16 index) {
  if (index < 0 || index > app.LastStack || static_cast<size_t>(index) >= app.Stacks.size()) return;
  app.Stacks.erase(app.Stacks.begin() + index);
  --app.LastStack;
  if (app.LastStack < 0) {
    PlaceholderOnly(app);
    return;
  }
  FillToLast(app);
}

StackRecord& CurrentRecord(AppState& app) {
  if (app.Stacks.empty()) InitStackTable(app);
  const qint16 last = static_cast<qint16>(app.Stacks.size() - 1);
  if (app.CurrentStack < 0 || app.CurrentStack > last)
    return app.Stacks[static_cast<size_t>(app.CurrentStack < 0 ? 0 : last)];
  return app.Stacks[static_cast<size_t>(app.CurrentStack)];
}
