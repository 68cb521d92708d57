#pragma once
// Which font families the system has. Each asking is a fontconfig
// substitution (about 0.1 ms), and the windows ask for a Topic's two fonts
// every time they open or turn a card's sides, so each name is asked about
// once; the answers are forgotten when the system's fonts change. AppState
// holds one, so each run of the program, and each test, has its own.

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <functional>

class SystemFonts {
 public:
  using Asker = std::function<bool(const QString& family)>;

  // `ask` answers for the system; the font database unless a test says otherwise.
  explicit SystemFonts(Asker ask = {});
  ~SystemFonts();
  SystemFonts(const SystemFonts&) = delete;
  SystemFonts& operator=(const SystemFonts&) = delete;

  // Remembers the answer: const to its users, as it changes nothing they see.
  bool Has(const QString& family) const;
  // Forgets every answer; done by itself when the system's fonts change.
  void Forget() { known_.clear(); }

 private:
  Asker ask_;
  mutable QHash<QString, bool> known_;
  QMetaObject::Connection forget_;
};
