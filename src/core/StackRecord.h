#pragma once
// One loaded card stack: its Topic, its name and up to 300 cards of two sides.

#include <QString>
#include <array>

#include "core/Side.h"

inline constexpr int kMaxCards = 300;
inline constexpr int kNameLength = 256;
inline constexpr int kDescriptionLength = 64;
inline constexpr int kMaxTextLength = 256;

// Card 0 is never used; cards run 1..CardCount.
using CardSides = std::array<BySide<QString>, kMaxCards + 1>;
// A card's new number by its old one after cards were taken out, 0 for a card
// that is gone (and for 0).
using CardNumbers = std::array<qint16, kMaxCards + 1>;

struct StackRecord {
  qint16 Topic = 0;
  QString Name;  // blank-padded to 256 characters by SetName
  CardSides Text;
  CardSides Sound;    // full path of the side's .wav file, or empty
  CardSides Picture;  // full path of the side's picture file, or empty
  qint16 CardCount = 0;
  // The directory of the stack's file, with its trailing '/'; empty for a
  // stack that has no file yet.
  QString Directory;
  // Line 2 of the stack's file: its 64-character description, blank-padded.
  // Each stack keeps its own from the moment it is read or created.
  QString Description = QString(kDescriptionLength, QLatin1Char(' '));
  // The name of that file in Directory, as it was read or last saved; empty
  // for a stack that has no file yet.
  QString FileName;
  // Read from a file in UTF-8 (one that starts with the byte-order mark):
  // saved in UTF-8 again, whatever it holds.
  bool ReadAsUtf8 = false;
  // Ill-formed UTF-8 sequences met when it was read, each read as U+FFFD.
  qsizetype InvalidSequences = 0;

  // Cut or pad to the fixed 256-character field.
  void SetName(const QString& name);
  // The name without its trailing blanks, as lists show it.
  QString TrimmedName() const;
};

// Pads with blanks or cuts so the result has exactly `length` characters
// (code points: a surrogate pair is one, and is never cut apart).
QString FixedLength(const QString& text, int length);
// Removes trailing blanks only (leading blanks stay).
QString TrimRight(const QString& text);
// Removes leading and trailing blanks (tabs and other white space stay).
QString TrimBlanks(const QString& text);
