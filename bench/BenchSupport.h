#pragma once
// What the benchmarks share: a state with its own temporary directory and
// settings file, a prompter that says OK, and generated card texts and files.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "platform/Profile.h"

// Answers every question with OK (Yes where OK is not offered) and counts them.
class OkPrompter : public Prompter {
 public:
  MsgResult Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                const QString& title) override;
  int Shown() const { return shown_; }

 private:
  int shown_ = 0;
};

// A fresh AppState over a temporary directory that goes when this does.
struct BenchApp {
  BenchApp();
  ~BenchApp();

  bool Valid() const { return dir.isValid(); }
  // The directory with its trailing '/'.
  QString Dir() const { return dir.path() + QLatin1Char('/'); }
  QString Path(const QString& name) const { return Dir() + name; }
  bool WriteFile(const QString& name, const QByteArray& bytes) const;

  QTemporaryDir dir;
  Profile profile;
  OkPrompter prompts;
  AppState app;
};

// A card side's text of about `length` characters: words of the code page
// (accents included), a few carets and line breaks (CR LF) between words.
QString CardText(int card, Side side, int length);

// A .ZRC file of `cards` cards, Topic "General", every side naming a sound
// (SoundName) and a picture (PictureName: .bmp, .jpg and .gif in turn).
QByteArray MakeStackFile(int cards);
QString SoundName(int card, Side side);
QString PictureName(int card, Side side);
// A legacy .ZRS file of `cards` cards: a description, lines before the header,
// then Qn=/An= lines with sound references, tags and "%" prefixes.
QByteArray MakeLegacyStackFile(int cards);
// A settings file with "General" and `topics` further Topics, each with its
// fonts and 30 key assignments.
QByteArray MakeSettingsFile(int topics);
// The 120 characters of 30 key assignments.
QString ThirtyKeyAssignments();

// Stops the benchmark with a message when `ok` is false; returns `ok`.
bool Require(benchmark::State& state, bool ok, const char* what);
