/*
 * Runs one dialog for two jobs: printing the current stack, or setting the display fonts held in
 * the shared app state. The constructor builds the controls and then fills them from that state;
 * afterwards eventFilter steers keys and focus changes to the box checks, which correct the text
 * and keep the preview in step. OK either prints, on a printer or else into a PDF, or copies the
 * boxes into the app state. Both OK and Cancel end in done, which may ask to save the fonts and
 * reads them from the app state, so OK must store them before it closes.
 */
#include "print/frmPrint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "core/StackTable.h"
#include "print/CardPrinting.h"
#include "print/FontDialogRules.h"
#include "print/PainterSurface.h"
#include "print/PdfOutput.h"
#include "print/PrintFeedback.h"
#include "print/PrinterOutput.h"
#include "settings/TopicSettings.h"
#include "ui/EnterKey.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// A size at which every font has its own face: the reference for telling
// whether a small size made a font fall back to another.
constexpr double kReferenceSize = 12.0;

// The normal pointer over the busy one while the user is asked something.
class NormalCursor {
 public:
  NormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~NormalCursor() { QApplication::restoreOverrideCursor(); }
  // Each object takes one cursor off Qt's stack when it goes; a copy would take off one that it
  // never put there.
  NormalCursor(const NormalCursor&) = delete;
  NormalCursor& operator=(const NormalCursor&) = delete;
};

// A typed character, as opposed to Tab, Esc, Backspace and shortcuts.
bool IsTypedCharacter(const QKeyEvent& event, QChar& typed) {
  // `typed` holds a usable character only when this returns true. Tab, Esc and Ctrl with a letter
  // give no text or a control character, which isPrint turns down.
  if (event.text().size() != 1) return false;
  typed = event.text().at(0);
  return typed.isPrint();
}

// Leaving a box for another control of the dialog, not for a menu, a
// context menu or another window.
bool LeavesForAnotherControl(const QFocusEvent& event) {
  // The boxes are checked when they are left, and a check may rewrite the text or show a message;
  // switching windows or opening a menu must not set that off.
  switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: return true;
  }
}

void SetPreviewFont(QLabel& preview, const QString& family, double size) {
  QFont font = preview.font();
  font.setFamilies({family});
  font.setPointSizeF(PainterSurface::PrintablePointSize(static_cast<float>(size)));
  preview.setFont(font);
}

}  // namespace

frmPrint::frmPrint(AppState& app, PrintRole PrintMode, QWidget* parent, FontFamilies fonts,
                   PrintDestination* printer, const QString& NewTopicName)
    : QDialog(parent),
      app_(app),
      fonts_(std::move(fonts)),
      printer_(printer),
      printMode_(PrintMode),
      newTopicName_(NewTopicName) {
  // A printer passed in stays the caller's and must outlive the dialog; the default one is owned
  // here, and printer_ points at whichever is used.
  if (printer_ == nullptr) {
    ownPrinter_ = std::make_unique<DefaultPrinter>();
    printer_ = ownPrinter_.get();
  }
  setObjectName(QStringLiteral("frmPrint"));
  // Form_Load uses the controls without testing them, so they have to be built first.
  BuildControls();
  Form_Load();
}

// Defined here, where PrintDestination is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
frmPrint::~frmPrint() = default;

void frmPrint::Form_Load() {
  printRole_ = printMode_ == PrintRole::Print;
  const QString stackName = printRole_ ? CurrentRecord(app_).TrimmedName() : QString();
  const QString topic = FontRoleTopic(newTopicName_, app_.TopicNames, app_.CurrentTopic);
  setWindowTitle(FontDialogCaption(printRole_, stackName, topic));
  sspAction_->setCaption(FontDialogHeading(printRole_, stackName));
  imgPrint_->setVisible(printRole_);
  imgFont_->setVisible(!printRole_);
  txtMargin_->setEnabled(printRole_);

  // Filling clears the lists, so the current names are selected after it; a name inserted earlier
  // would be lost.
  FillFontLists();
  ShowFontName(*front_.fontList, app_.FrontFontName);
  ShowFontName(*back_.fontList, app_.BackFontName);
  front_.sizeBox->setText(SizeText(app_.FrontFontSize));
  back_.sizeBox->setText(SizeText(app_.BackFontSize));
  txtMargin_->setText(kDefaultMarginText);
  SetPreviewFont(*front_.preview, app_.FrontFontName, app_.FrontFontSize);
  SetPreviewFont(*back_.preview, app_.BackFontName, app_.BackFontSize);

  // The layout is worked out now rather than at the first showing, so the dialog is placed with
  // its real size.
  layout()->activate();
  PlaceOnScreen(*this);
  front_.fontList->setFocus();
  RestoreNormalCursor();
}

void frmPrint::FillFontLists() {
  const QStringList& names = printRole_ ? fonts_.printer : fonts_.screen;
  for (FontSide* side : {&front_, &back_}) {
    side->fontList->clear();
    side->fontList->addItems(names);
  }
}

// A name the list lacks (a font this system does not have) is shown all the
// same, as the first entry.
void frmPrint::ShowFontName(QComboBox& list, const QString& name) {
  // MatchFixedString ignores case: "arial" selects an entry "Arial", and the list's spelling is
  // then what currentText gives back.
  int index = list.findText(PlainFamilyName(name), Qt::MatchFixedString);
  if (index < 0) {
    list.insertItem(0, name);
    index = 0;
  }
  list.setCurrentIndex(index);
}

// Shows the chosen font in the preview at the size already set there, since only the family of the
// label's font is replaced. A font that only the printer has cannot be shown, so the notice, in a
// font of its own, takes the sentence's place; it is set last so that it wins over the sentence.
void frmPrint::cboFont_Click(FontSide& side) {
  const QString chosen = side.fontList->currentText();
  if (PreviewNeedsSentence(side.preview->text(), side.sentence))
    side.preview->setText(side.sentence);
  QFont font = side.preview->font();
  font.setFamilies({chosen});
  if (IsPrinterFontOnly(fonts_, chosen)) {
    font.setFamilies({kPrinterFontOnlyFont});
    font.setBold(false);
    side.preview->setText(kPrinterFontOnly);
  }
  side.preview->setFont(font);
}

double frmPrint::SetPreviewSize(FontSide& side, double size) {
  QFont font = side.preview->font();
  // The preview follows the limits used in printing: 0 gives 1 point, 5000 gives 1000.
  const double points = PainterSurface::PrintablePointSize(static_cast<float>(size));
  font.setPointSizeF(points);
  side.preview->setFont(font);
  // A scalable font takes any size; one drawn at fixed sizes only, the
  // nearest of those.
  const QFontInfo shown(font);
  if (QFontDatabase::isScalable(shown.family(), shown.styleName())) return points;
  return shown.pointSizeF();
}

// The font the preview shows: the one it was given, or the one the system
// fell back to because that font lacks the size.
QString frmPrint::PreviewFamily(const FontSide& side) const {
  // Resolves the font at its own size and again at 12 points. If both give the same family, the
  // size is not to blame and the name asked for is returned, even where the system puts another
  // font in its place at both sizes. If they differ, the family found at the actual size is
  // returned, and txtSize_LostFocus compares that with the chosen name.
  const QFont font = side.preview->font();
  const QString asked = font.families().value(0, font.family());
  QFont reference = font;
  reference.setPointSizeF(kReferenceSize);
  const QString atSize = QFontInfo(font).family();
  return atSize == QFontInfo(reference).family() ? asked : atSize;
}

void frmPrint::txtSize_LostFocus(FontSide& side) {
  if (checkingSize_) return;  // the message below takes the focus too
  // Put back on every way out, so the next time the box is left it is checked again.
  const QScopedValueRollback<bool> checking(checkingSize_, true);
  // The order matters: the text is corrected, the preview tries that size, and the box then gets
  // the size really taken. The support test reads the box and the preview, so both must be up to
  // date by then.
  side.sizeBox->setText(SizeBoxChecked(side.sizeBox->text()));
  const double taken = SetPreviewSize(side, BoxValue(side.sizeBox->text()));
  side.sizeBox->setText(SizeText(static_cast<float>(taken)));
  const QString chosen = side.fontList->currentText();
  if (SizeNotSupported(BoxValue(side.sizeBox->text()), PreviewFamily(side), chosen)) {
    MsgBox(app_, kSizeNotSupported, MsgButtons::OK, MsgIcon::None);
    // Box and preview go back to the fallback size together, so the size shown is the one OK will
    // use.
    side.sizeBox->setText(kFallbackSizeText);
    SetPreviewFont(*side.preview, chosen, kFallbackSize);
  }
}

void frmPrint::txtMargin_LostFocus() { txtMargin_->setText(MarginBoxChecked(txtMargin_->text())); }

// True means the key is used up. Enter moves the focus to OK instead of pressing it; that counts
// as leaving the box, so the size is checked before the user can confirm.
bool frmPrint::SizeBox_KeyPress(FontSide&, QKeyEvent& event) {
  if (IsEnterKey(event)) {
    cmdOK_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  QChar typed;
  return IsTypedCharacter(event, typed) && !SizeBoxTakes(typed);
}

// Returning true keeps an event from its control. Losing the focus is acted on but still passed
// along, because the control needs it for its own state.
bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const auto* key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
  // The cast is reached only for a FocusOut event, as the type is tested first.
  const auto leaves = [&] {
    return type == QEvent::FocusOut && LeavesForAnotherControl(*static_cast<QFocusEvent*>(event));
  };
  QChar typed;
  for (FontSide* side : {&front_, &back_}) {
    if (side->fontList == nullptr || side->preview == nullptr) continue;  // still being built
    if (watched == side->sizeBox) {
      if (key != nullptr && SizeBox_KeyPress(*side, *static_cast<QKeyEvent*>(event))) return true;
      if (leaves()) txtSize_LostFocus(*side);
    } else if (watched == side->fontList) {
      // The lists are chosen from only: no typing, and no Enter for the dialog.
      if (key != nullptr && (IsEnterKey(*key) || IsTypedCharacter(*key, typed))) return true;
    } else if (watched == static_cast<QObject*>(side->fontList->view())) {
      // Enter is let through here, unlike in the closed list: it picks the marked entry.
      if (key != nullptr && IsTypedCharacter(*key, typed)) return true;
    } else if (watched == side->preview && type == QEvent::MouseButtonPress) {
      // A click on the preview takes the focus from a size box, which has its size checked that
      // way.
      cmdOK_->setFocus(Qt::MouseFocusReason);
    }
  }
  if (watched == txtMargin_) {
    // Enter is swallowed without moving the focus, so it cannot press the dialog's default button
    // from here.
    if (key != nullptr &&
        (IsEnterKey(*key) || (IsTypedCharacter(*key, typed) && !MarginBoxTakes(typed))))
      return true;
    if (leaves()) txtMargin_LostFocus();
  }
  return QDialog::eventFilter(watched, event);
}

// The print role leaves the fonts in app_ alone. The dialog closes in either role, also when
// printing failed or no PDF file was chosen.
void frmPrint::cmdOK_Click() {
  ShowBusyCursor();
  if (printRole_) {
    PrintCards();
  } else {
    app_.FrontFontName = front_.fontList->currentText();
    app_.BackFontName = back_.fontList->currentText();
    app_.FrontFontSize = static_cast<float>(BoxValue(front_.sizeBox->text()));
    app_.BackFontSize = static_cast<float>(BoxValue(back_.sizeBox->text()));
  }
  accept();
}

// The fonts in app_ stay as they were, but done still runs, so a save question asked there is
// about those unchanged fonts.
void frmPrint::cmdCanc_Click() { reject(); }

void frmPrint::mnuHelp_Click() {
  ShowHelp(app_, printRole_ ? HelpContext::Print : HelpContext::DisplayFonts);
}

void frmPrint::PrintCards() {
  // Draws the dialog at once, since the job then keeps the event loop from doing it.
  repaint();
  const StackRecord& stack = CurrentRecord(app_);
  // The boxes are read once, before the job starts.
  const CardPrintSettings settings{
      front_.fontList->currentText(), static_cast<float>(BoxValue(front_.sizeBox->text())),
      back_.fontList->currentText(), static_cast<float>(BoxValue(back_.sizeBox->text())),
      BoxValue(txtMargin_->text())};
  // Declared ahead of the job, which holds a reference to it, as does the progress callback on the
  // surface; it has to outlive both.
  PrintFeedback feedback([this](const QString& text) { ShowStatus(text); });
  const PrintDestination::Job job = [&](PainterSurface& surface) {
    surface.SetProgress([&feedback](int page) { feedback.Progress(page); });
    return ::PrintCards(surface, stack, settings, [this](double asked, double used) {
      const NormalCursor normal;
      MsgBox(app_, MarginReducedMessage(asked, used), MsgButtons::OK, MsgIcon::Exclamation);
    });
  };
  // The same job goes to either target. A PDF is offered only when there is no printer, and an
  // empty path ends the attempt without a message.
  if (printer_->HasPrinter()) {
    const BusyCursor busy;
    if (!printer_->PrintOnPrinter(stack.TrimmedName(), job))
      MsgBox(app_, kPrinterFailed, MsgButtons::OK, MsgIcon::Exclamation, kErrorTitle);
  } else if (const QString path = AskPdfPath(); !path.isEmpty()) {
    const BusyCursor busy;
    const qint16 error = PrintToPdf(path, DefaultPdfPageLayout(), job);
    if (error != 0)
      MsgBox(app_, PdfFailedMessage(path, error), MsgButtons::OK, MsgIcon::Exclamation,
             kErrorTitle);
  }
  // The label is cleared only if the job ran long enough to write in it.
  if (feedback.Shown()) ShowStatus(QString());
}

// The PDF file to print into, first proposed beside the stack's own file;
// an existing file only after the question. Empty when the user cancels.
QString frmPrint::AskPdfPath() {
  const StackRecord& stack = CurrentRecord(app_);
  QString proposed = DefaultPdfPath(stack.Directory, stack.TrimmedName());
  // Each round opens a new dialog. Answering No to replacing a file comes back here with that file
  // proposed, so the user can alter its name; only a cancel or an accepted path leaves the loop.
  for (;;) {
    QFileDialog dialog(this, kPdfDialogTitle);
    dialog.setObjectName(QStringLiteral("dlgPdfFile"));
    // The file dialog's own overwrite question is off because this method asks it below; otherwise
    // the user would be asked twice.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kPdfFilter);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    // cmdOK_Click has already switched to the busy pointer, and the user has to choose a file now.
    const NormalCursor normal;
    if (ShowModal(app_, dialog) != QDialog::Accepted) return {};
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return {};
    if (!QFileInfo::exists(path)) return path;
    if (MsgBox(app_, PdfExistsQuestion(path), MsgButtons::YesNo, MsgIcon::Exclamation) ==
        MsgResult::Yes)
      return path;
    proposed = path;
  }
}

void frmPrint::ShowStatus(const QString& text) {
  lblStatus_->setText(text);
  // Painted immediately: an ordinary update would wait for the event loop, which the running job
  // holds up.
  lblStatus_->repaint();
}

void frmPrint::done(int result) {
  // A second call while closing skips the question and goes straight to the end.
  if (!closing_) {
    closing_ = true;
    // The tests run left to right, so the print role never gets as far as the message.
    if (!printRole_ && AsksToSaveFonts(false, newTopicName_, app_.CurrentTopic) &&
        MsgBox(app_, kSaveFontsQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
      const QString topic = app_.TopicNames.value(app_.CurrentTopic);
      const qint16 error = SaveTopicFonts(app_, topic, app_.FrontFontName, app_.FrontFontSize,
                                          app_.BackFontName, app_.BackFontSize);
      // A failed save is reported but does not keep the dialog open; the fonts in app_ stay in
      // use.
      if (error != 0)
        MsgBox(app_, FontsNotSavedMessage(topic, error), MsgButtons::OK, MsgIcon::Exclamation,
               kErrorTitle);
    }
  }
  ShowBusyCursor();
  // Comes last because it hides the dialog: the messages above still appear over it.
  QDialog::done(result);
}
