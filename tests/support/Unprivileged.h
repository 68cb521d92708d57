#pragma once
// Checks that run in a forked child process, so that what the child does to
// itself (resource limits, a different user) stays out of the test program.
//
// Permission bits stop nobody who runs as root, so a check that needs them to
// bite runs through RunUnprivileged: as root the child gives the test's
// directory tree to the unprivileged user "nobody" and becomes that user
// before it runs the check. Every EXPECT, ASSERT and GTEST_SKIP in the child
// comes back to the running test with its file and line, and a child that
// crashes, hangs or ends early fails the test. When the child cannot become
// an unprivileged user the test is skipped with the reason.

#include <QString>
#include <functional>

struct TestApp;

// What the check touches. Widgets share the display connection with the
// parent, so they run in a child only on a display-free platform.
enum class ChildUses { Files, Widgets };

// Runs `check` in a forked child and reports its results in this test.
void RunInChild(const std::function<void()>& check, ChildUses uses = ChildUses::Files);

// Runs `check` in a forked child that, when this process is root, owns the
// tree at `tree` and has dropped to an unprivileged user.
void RunUnprivileged(const QString& tree, const std::function<void()>& check,
                     ChildUses uses = ChildUses::Files);

// The same for the test's own directory; in the child the check also fails
// when a scripted message or dialog was not shown.
void RunUnprivileged(TestApp& t, const std::function<void()>& check,
                     ChildUses uses = ChildUses::Files);
