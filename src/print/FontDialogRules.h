#pragma once
// The font dialog's rules that need no window: its texts, its captions in the
// two roles, what the size and margin boxes take, and when closing it asks
// to save the fonts.

#include <QChar>
#include <QString>
#include <QStringList>

#include "core/DefaultFont.h"

inline const QString kFrontPreviewSentence =
    QStringLiteral("This is the front font at the selected size.");
inline const QString kBackPreviewSentence =
    QStringLiteral("This is the back font at the selected size.");
inline const QString kPrinterFontOnly =
    QStringLiteral("This font is a printer font only.  No preview is possible.");
// The font the preview shows kPrinterFontOnly in.
inline const QString kPrinterFontOnlyFont = kDefaultFontName;
inline const QString kSizeNotSupported = QStringLiteral("This font does not support this size");
inline const QString kSaveFontsQuestion = QStringLiteral("Save fonts for this topic?");
inline const QString kChangeFontHeading = QStringLiteral("Change Display Font");
inline const QString kDefaultMarginText = QStringLiteral("5");
inline const QString kFallbackSizeText = QStringLiteral("8.25");
inline constexpr float kFallbackSize = 8.25f;
inline constexpr double kLargestSize = 32.0;
inline constexpr double kSmallestSupportedSize = 8.0;
inline constexpr double kLargestMargin = 40.0;

// Printing without a printer, into a PDF file the user names.
inline const QString kPdfDialogTitle =
    QStringLiteral("No printer is set up: print the cards to a PDF file");
inline const QString kPdfFilter = QStringLiteral("PDF files (*.pdf)");
inline const QString kPrinterFailed =
    QStringLiteral("The printer reported an error.  Nothing was printed.");
// "<path> already exists. ..." asked before a PDF file is replaced.
QString PdfExistsQuestion(const QString& path);
// Why the PDF file could not be written (its file error code).
QString PdfFailedMessage(const QString& path, qint16 error);
// Said before printing when the margin asked for leaves the cards no room
// on the page, with the margin they are printed with instead.
QString MarginReducedMessage(double asked, double used);
// Why the fonts could not be saved for the Topic (a file error code).
QString FontsNotSavedMessage(const QString& topic, qint16 error);

// The dialog's numbers: the leading number of the text ("8.5.3" is 8.5, "" 0).
double BoxValue(const QString& text);

// A size as the boxes show it: 8.25 stays "8.25", 12 shows as "12".
QString SizeText(float size);

// Typed characters the boxes keep (Backspace included); every other is dropped.
bool SizeBoxTakes(QChar typed);
bool MarginBoxTakes(QChar typed);
// What pasted or dropped text leaves in a box: only the characters it takes.
QString SizeBoxFilter(const QString& text);
QString MarginBoxFilter(const QString& text);

// A size box's text once it loses the focus: above 32 becomes "8.25".
QString SizeBoxChecked(const QString& text);
// The margin box's text once it loses the focus: above 40 becomes "5".
QString MarginBoxChecked(const QString& text);

// True when the size the preview took is below 8 points and the preview did
// not keep the chosen font (the size made it fall back to another): the
// dialog then says kSizeNotSupported and goes back to 8.25.
bool SizeNotSupported(double takenSize, const QString& previewFamily, const QString& chosenFamily);

// The preview label shows its sentence again unless its caption already has
// the sentence's length (so the printer-font note, longer, is replaced).
bool PreviewNeedsSentence(const QString& caption, const QString& sentence);

// The Topic the font role works for: the one being added, or the current one.
QString FontRoleTopic(const QString& newTopicName, const QStringList& topicNames, int currentTopic);

// Window caption: "Zerrow 5.50 - <stack>" to print, "Zerrow 5.50 (<Topic>)" for fonts.
QString FontDialogCaption(bool printMode, const QString& stackName, const QString& topic);
// The heading panel: "Print <stack>" or "Change Display Font".
QString FontDialogHeading(bool printMode, const QString& stackName);

// Closing the font role asks kSaveFontsQuestion unless a Topic is being
// added (its dialog saves it) or the current Topic is "General".
bool AsksToSaveFonts(bool printMode, const QString& newTopicName, int currentTopic);
