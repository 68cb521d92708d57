/*
 * Gives a file error code its wording and shows it in a message box; a code without a text of its
 * own here gets the standard one.
 */
#include "filedialog/FileErrorReport.h"

#include "platform/FileErrors.h"

QString FileErrorText(qint16 code) {
  switch (code) {
    case fileerr::kFileNotFound: return QStringLiteral("The file was not found.");
    case fileerr::kPastEndOfFile: return QStringLiteral("No Cards in file.");
    // Both codes get the same text, so the user cannot tell them apart.
    case fileerr::kBadFileName:
    case fileerr::kDeviceUnavailable:
      return QStringLiteral(
          "Only 8 letters are allowed for the file name.\nYour file specification was invalid.");
    case fileerr::kPathFileAccess: return QStringLiteral("Your path specification was invalid.");
    default: return fileerr::StandardText(code);
  }
}

void ReportFileError(AppState& app, qint16 code) {
  MsgBox(app, FileErrorText(code), MsgButtons::OK, MsgIcon::Exclamation, kErrorTitle);
}
