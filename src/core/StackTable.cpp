#include "core/StackTable.h"

namespace {

StackRecord FreshEntry() {
  StackRecord record;
  record.SetName(QString());
  return record;
}

StackRecord Placeholder() {
  StackRecord record;
  record.SetName(QStringLiteral("None"));
  return record;
}

}  // namespace

void InitStackTable(AppState& app) {
  app.Stacks.clear();
  app.Stacks.push_back(Placeholder());
  app.CurrentStack = 0;
  app.LastStack = -1;
}

void AddStackEntry(AppState& app) {
  if (app.LastStack < 0) {
    // The placeholder becomes the new entry; it keeps "None" until named.
    app.Stacks.assign(1, Placeholder());
    app.LastStack = 0;
  } else {
    ++app.LastStack;
    app.Stacks.resize(static_cast<size_t>(app.LastStack) + 1, FreshEntry());
  }
  app.CurrentStack = app.LastStack;
}

void RemoveStackEntry(AppState& app, qint16 index) {
  if (index < 0 || index > app.LastStack || static_cast<size_t>(index) >= app.Stacks.size()) return;
  app.Stacks.erase(app.Stacks.begin() + index);
  --app.LastStack;
  if (app.LastStack < 0) {
    app.Stacks.assign(1, Placeholder());
    return;
  }
  app.Stacks.resize(static_cast<size_t>(app.LastStack) + 1, FreshEntry());
}

StackRecord& CurrentRecord(AppState& app) {
  if (app.Stacks.empty()) InitStackTable(app);
  const qint16 last = static_cast<qint16>(app.Stacks.size() - 1);
  if (app.CurrentStack < 0 || app.CurrentStack > last)
    return app.Stacks[static_cast<size_t>(app.CurrentStack < 0 ? 0 : last)];
  return app.Stacks[static_cast<size_t>(app.CurrentStack)];
}
