/*
 * Passes on a page number only if it differs from the last one shown and the delay is over: at 499
 * ms nothing, at 500 the page.
 */
#include "print/PrintFeedback.h"

QString PrintingPageText(int page) { return QStringLiteral("Printing page %1...").arg(page); }

PrintFeedback::PrintFeedback(Show show, Clock clock) : show_(std::move(show)) {
  if (clock) {
    clock_ = std::move(clock);
  } else {
    timer_.start();
    clock_ = [this] { return timer_.elapsed(); };
  }
  start_ = clock_();
}

void PrintFeedback::Progress(int page) {
  if (page == shownPage_ || clock_() - start_ < kPrintFeedbackDelayMs) return;
  shownPage_ = page;
  show_(PrintingPageText(page));
}
