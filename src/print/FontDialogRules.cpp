/*
 * Works out the font dialog's texts and decisions from the arguments alone, with no state kept
 * between calls. A box's text passes a test for each character, the same for typed keys as for
 * pasted text, and its leading number is then held to an upper limit. The printMode flag picks the
 * caption, the heading and whether closing asks to save.
 */
#include "print/FontDialogRules.h"

#include "core/Prompt.h"
#include "platform/FileErrors.h"
#include "platform/Numbers.h"
#include "settings/TopicSettings.h"

namespace {

constexpr char16_t kBackspace = u'\b';

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Backspace is dropped here although both tests take it: it is a key to let through when typed,
// not a character to keep in a text.
QString Kept(const QString& text, bool (*takes)(QChar)) {
  QString kept;
  for (QChar c : text)
    if (c != QChar(kBackspace) && takes(c)) kept.append(c);
  return kept;
}

}  // namespace

double BoxValue(const QString& text) { return LeadingNumber(text); }

QString SizeText(float size) {
  QString text = FormatFontSize(size);
  if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
  return text;
}

bool SizeBoxTakes(QChar typed) {
  return IsDigit(typed) || typed == QLatin1Char('.') || typed == QChar(kBackspace);
}

bool MarginBoxTakes(QChar typed) { return IsDigit(typed) || typed == QChar(kBackspace); }

QString SizeBoxFilter(const QString& text) { return Kept(text, SizeBoxTakes); }

QString MarginBoxFilter(const QString& text) { return Kept(text, MarginBoxTakes); }

// Only the upper limit is held: "32" stays, "32.5" becomes "8.25", and an empty text counts as 0
// and stays empty.
QString SizeBoxChecked(const QString& text) {
  return BoxValue(text) > kLargestSize ? kFallbackSizeText : text;
}

QString MarginBoxChecked(const QString& text) {
  return BoxValue(text) > kLargestMargin ? kDefaultMarginText : text;
}

bool SizeNotSupported(double takenSize, const QString& previewFamily, const QString& chosenFamily) {
  // Font names are matched without regard to case, here as by the font system.
  return takenSize < kSmallestSupportedSize &&
         previewFamily.compare(chosenFamily, Qt::CaseInsensitive) != 0;
}

// Only lengths are compared, so a different caption of the same length stays.
bool PreviewNeedsSentence(const QString& caption, const QString& sentence) {
  return caption.size() != sentence.size();
}

QString FontRoleTopic(const QString& newTopicName, const QStringList& topicNames,
                      int currentTopic) {
  if (!newTopicName.isEmpty()) return newTopicName;
  if (currentTopic >= 0 && currentTopic < topicNames.size()) return topicNames.at(currentTopic);
  return QString();
}

QString FontDialogCaption(bool printMode, const QString& stackName, const QString& topic) {
  if (printMode) return kProgramTitle + QStringLiteral(" - ") + stackName;
  return kProgramTitle + QStringLiteral(" (") + topic + QLatin1Char(')');
}

QString FontDialogHeading(bool printMode, const QString& stackName) {
  return printMode ? QStringLiteral("Print ") + stackName : kChangeFontHeading;
}

// Index 0 is "General"; a negative index does not ask either.
bool AsksToSaveFonts(bool printMode, const QString& newTopicName, int currentTopic) {
  return !printMode && newTopicName.isEmpty() && currentTopic > 0;
}

QString PdfExistsQuestion(const QString& path) {
  return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path);
}

QString PdfFailedMessage(const QString& path, qint16 error) {
  // Both texts go in with one arg call, so a "%2" within the path is kept as it is; chained calls
  // would replace it.
  return QStringLiteral("The cards could not be printed to\n%1\n(%2).  The file is as it was.")
      .arg(path, fileerr::StandardText(error));
}

QString MarginReducedMessage(double asked, double used) {
  return QStringLiteral(
             "A margin of %1 leaves no room for the cards on the page at this size.  "
             "They are printed with a margin of %2.")
      .arg(asked)
      .arg(used);
}

QString FontsNotSavedMessage(const QString& topic, qint16 error) {
  return QStringLiteral("The fonts could not be saved for %1 (%2).")
      .arg(topic, fileerr::StandardText(error));
}
