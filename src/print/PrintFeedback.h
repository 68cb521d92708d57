#pragma once
// What a long print job shows while it runs: the page it is on, once the job
// has taken long enough that the wait shows (about half a second).

#include <QElapsedTimer>
#include <QString>
#include <functional>

inline constexpr qint64 kPrintFeedbackDelayMs = 500;

// "Printing page 3..."
QString PrintingPageText(int page);

class PrintFeedback {
 public:
  using Clock = std::function<qint64()>;  // milliseconds since some fixed moment
  using Show = std::function<void(const QString&)>;

  // `show` gets each status text; `clock` is the wall clock unless a test
  // gives its own. The job starts now.
  explicit PrintFeedback(Show show, Clock clock = {});
  PrintFeedback(const PrintFeedback&) = delete;
  PrintFeedback& operator=(const PrintFeedback&) = delete;

  // The job is on `page`: shows its number once the job has run for
  // kPrintFeedbackDelayMs, and again each time the page changes.
  void Progress(int page);
  // True once anything was shown, so the caller knows to clear it.
  bool Shown() const { return shownPage_ > 0; }

 private:
  Show show_;
  Clock clock_;
  QElapsedTimer timer_;
  qint64 start_ = 0;
  int shownPage_ = 0;
};
