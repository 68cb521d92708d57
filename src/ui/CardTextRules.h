#pragma once
// Rules of the boxes that hold card texts and descriptions, without a window:
// what typing may add, and what a paste becomes. Lengths count characters as
// a reader sees them (TextLength, core/UnicodeText.h); a line break of a card
// text is CR LF, two of them.

#include <QString>

namespace cardtext {

enum class Lines { One, Multi };
// Which characters a box takes: any that a file can hold (card texts,
// descriptions, media names), or only those of the settings file's code page
// (a Topic name).
enum class Characters { Any, CodePage };

inline const QString kReplacedMessage =
    QStringLiteral("Characters that a stack file cannot hold were replaced by \"?\".");

// The length of a box's text as the limits count it.
qsizetype Length(QStringView text);

// Whether a box holding `length` characters takes `adding` more typed ones
// without going beyond `maxLength` (0: no limit). Once it holds `maxLength`
// it takes nothing, even over a selection.
bool HasRoom(qsizetype length, int maxLength, qsizetype adding = 1);
// Whether `typed` may go into such a box: room for all of it (a line break
// is CR LF, two characters; an input method may commit several at once), no
// surrogate without its partner and no control character but a line break,
// and with Characters::CodePage only characters of the code page.
bool AcceptsTyped(qsizetype length, const QString& typed, int maxLength,
                  Characters characters = Characters::Any);

// A text from outside (a paste, a drop) as a box keeps it: accents joined to
// their letters, each surrogate without its partner (and with
// Characters::CodePage each character the code page still lacks) one '?'
// (`replaced` tells whether any was), and its line breaks (CR LF, LF, CR, or
// a Unicode line or paragraph separator) CR LF in a multi-line box. A
// one-line box takes no line break: one inside the text becomes a blank,
// one at its start or end is dropped. The length limit does not cut it.
QString FromOutside(const QString& text, Lines lines, bool& replaced,
                    Characters characters = Characters::Any);

// FromOutside for the whole text of a one-line box after an edit; `cursor`
// moves to the same place in the result.
QString FromOutside(const QString& text, Lines lines, int& cursor, bool& replaced,
                    Characters characters = Characters::Any);

// The text of a multi-line box as a card holds it: the box's line and
// paragraph separators (and LF) as CR LF.
QString StoredText(const QString& rawBoxText);

}  // namespace cardtext
