#pragma once
// The flash timer as a learner sees it: over a run of draws in a Flasher
// window with a flash time of 250 ms, how late the asked word is gone from
// the screen, counted from the end of the draw (the timer starts there) to
// the paint that shows the label empty. Beside it, the lateness of a bare
// precise QTimer of the same interval, run at the same time in a thread of
// its own, which is what the platform can reach. The target: the 95th
// percentile within 4% of the flash time.

#include <iosfwd>

// Prints the figures and their table to `out`; false when a draw's word was
// not shown or did not go.
bool MeasureFlashTimer(int draws, std::ostream& out);
