#include "support/Unprivileged.h"

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QThreadPool>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "support/TestApp.h"

namespace {

// Longer than any check takes and shorter than a test's timeout, so a child
// that hangs is reported instead of outliving the test program.
constexpr unsigned kChildSeconds = 45;

// The record that says the check ran to its end.
constexpr char kEndOfCheck = 'E';

std::string Errno(int error) { return std::strerror(error); }

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(126);  // the parent sees no end of check
    done += static_cast<size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// A record is its kind, then the line and the lengths of file and message,
// then the file and the message.
struct Header {
  char kind;
  int32_t line;
  uint32_t fileSize;
  uint32_t messageSize;
};

std::string Record(char kind, const char* file, int line, const char* message) {
  const std::string f = file ? file : "", m = message ? message : "";
  const Header h{kind, line, static_cast<uint32_t>(f.size()), static_cast<uint32_t>(m.size())};
  return std::string(reinterpret_cast<const char*>(&h), sizeof h) + f + m;
}

// In the child: every result goes to the parent at once, so the results
// before a crash are not lost.
class PipeReporter : public testing::ScopedFakeTestPartResultReporter {
 public:
  explicit PipeReporter(int fd)
      : ScopedFakeTestPartResultReporter(INTERCEPT_ALL_THREADS, &results_), fd_(fd) {}
  void ReportTestPartResult(const testing::TestPartResult& result) override {
    WriteAll(fd_, Record(static_cast<char>('0' + result.type()), result.file_name(),
                         result.line_number(), result.message()));
  }

 private:
  testing::TestPartResultArray results_;
  int fd_;
};

[[noreturn]] void ChildMain(int fd, const std::function<void()>& check) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  alarm(kChildSeconds);
  {
    PipeReporter reporter(fd);
    try {
      check();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "exception in the child process: " << e.what();
    } catch (...) {
      ADD_FAILURE() << "exception in the child process";
    }
  }
  WriteAll(fd, Record(kEndOfCheck, nullptr, 0, nullptr));
  _exit(0);
}

// Reports the child's results in this test; true when the check ran to its end.
bool Replay(const std::string& bytes) {
  size_t at = 0;
  while (bytes.size() - at >= sizeof(Header)) {
    Header h;
    std::memcpy(&h, bytes.data() + at, sizeof h);
    at += sizeof h;
    if (bytes.size() - at < size_t(h.fileSize) + h.messageSize) break;
    const std::string file = bytes.substr(at, h.fileSize);
    const std::string message = bytes.substr(at + h.fileSize, h.messageSize);
    at += size_t(h.fileSize) + h.messageSize;
    if (h.kind == kEndOfCheck) return true;
    const auto type = static_cast<testing::TestPartResult::Type>(h.kind - '0');
    if (type == testing::TestPartResult::kSuccess) continue;
    testing::internal::AssertHelper(type, file.empty() ? nullptr : file.c_str(), h.line,
                                    message.c_str()) = testing::Message();
  }
  return false;
}

int ThreadCount() {
  return int(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Other threads at the fork may have held locks the child then waits for.
std::string ThreadsNote(int threads) {
  return threads > 1 ? "; " + std::to_string(threads) + " threads were running at the fork" : "";
}

// The platform draws into memory only; a display connection shared with
// the child would be left out of step.
bool DisplayFree() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

struct Account {
  uid_t uid;
  gid_t gid;
};

// "nobody", or its usual ids where the user database does not have it.
Account UnprivilegedAccount() {
  if (const passwd* pw = getpwnam("nobody")) return {pw->pw_uid, pw->pw_gid};
  return {65534, 65534};
}

// nftw takes no context; the child and the parent run one walk at a time.
Account walkOwner;
int walkError;

int ChownEntry(const char* path, const struct stat*, int, FTW*) {
  if (lchown(path, walkOwner.uid, walkOwner.gid) == 0) return 0;
  walkError = errno;
  return 1;
}

// Gives the tree and everything in it to `owner`; the error text, or empty.
std::string GiveTree(const QString& tree, Account owner) {
  walkOwner = owner;
  walkError = 0;
  if (nftw(QFile::encodeName(tree).constData(), ChownEntry, 32, FTW_PHYS) == 0) return {};
  return "cannot give " + tree.toStdString() + " to uid " + std::to_string(owner.uid) + ": " +
         Errno(walkError ? walkError : errno);
}

bool HasCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return true;
  for (const auto& d : data)
    if (d.effective || d.permitted) return true;
  return false;
}

// In the child: gives `tree` to `user` and becomes that user for good. A
// child that cannot drop skips the test; one that could get root back fails it.
void Drop(const QString& tree, Account user, bool& dropped) {
  dropped = false;
  const std::string to = "uid " + std::to_string(user.uid) + " gid " + std::to_string(user.gid);
  if (const std::string error = GiveTree(tree, user); !error.empty()) GTEST_SKIP() << error;
  if (setgroups(0, nullptr) != 0) GTEST_SKIP() << "setgroups refused: " << Errno(errno);
  if (setresgid(user.gid, user.gid, user.gid) != 0)
    GTEST_SKIP() << "cannot change to " << to << ": " << Errno(errno);
  if (setresuid(user.uid, user.uid, user.uid) != 0)
    GTEST_SKIP() << "cannot change to " << to << ": " << Errno(errno);

  uid_t ruid, euid, suid;
  gid_t rgid, egid, sgid;
  ASSERT_EQ(getresuid(&ruid, &euid, &suid), 0);
  ASSERT_EQ(getresgid(&rgid, &egid, &sgid), 0);
  ASSERT_TRUE(ruid == user.uid && euid == user.uid && suid == user.uid) << "still not " << to;
  ASSERT_TRUE(rgid == user.gid && egid == user.gid && sgid == user.gid) << "still not " << to;
  ASSERT_EQ(getgroups(0, nullptr), 0) << "supplementary groups left";
  ASSERT_FALSE(HasCapabilities()) << "capabilities kept after changing to " << to;
  ASSERT_NE(setuid(0), 0) << "got root back after changing to " << to;
  ASSERT_NE(setgid(0), 0) << "got group root back after changing to " << to;
  if (access(QFile::encodeName(tree).constData(), R_OK | W_OK | X_OK) != 0)
    GTEST_SKIP() << to << " cannot reach " << tree.toStdString() << ": " << Errno(errno);
  dropped = true;
}

}  // namespace

void RunInChild(const std::function<void()>& check, ChildUses uses) {
  if (uses == ChildUses::Widgets && !DisplayFree())
    GTEST_SKIP() << "widgets run in a child process only on the offscreen platform, not on "
                 << QGuiApplication::platformName().toStdString();
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0) << Errno(errno);
  // The child has this thread only: idle pool threads are ended first, or the
  // child's pool would hand work to threads it does not have.
  QThreadPool::globalInstance()->waitForDone();
  const int threads = ThreadCount();
  // Nothing buffered before the fork is written twice.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    ChildMain(fds[1], check);
  }
  const int forkError = errno;
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    FAIL() << "fork: " << Errno(forkError);
  }
  const std::string bytes = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool ended = Replay(bytes);
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    ADD_FAILURE() << "the child process running the check "
                  << (signal == SIGALRM
                          ? "did not finish in " + std::to_string(kChildSeconds) + " s"
                          : "died of signal " + std::to_string(signal) + " (" + strsignal(signal) +
                                ")")
                  << ThreadsNote(threads);
  } else if (!ended || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the child process running the check ended before the check finished, status "
                  << WEXITSTATUS(status) << ThreadsNote(threads);
  }
}

void RunUnprivileged(const QString& tree, const std::function<void()>& check, ChildUses uses) {
  if (geteuid() != 0) return RunInChild(check, uses);
  struct stat before;
  ASSERT_EQ(lstat(QFile::encodeName(tree).constData(), &before), 0)
      << tree.toStdString() << ": " << Errno(errno);
  const Account user = UnprivilegedAccount();
  RunInChild(
      [&] {
        bool dropped = false;
        Drop(tree, user, dropped);
        if (dropped) check();
      },
      uses);
  // The test program cleans up after the child as before.
  const std::string error = GiveTree(tree, {before.st_uid, before.st_gid});
  EXPECT_EQ(error, "");
}

void RunUnprivileged(TestApp& t, const std::function<void()>& check, ChildUses uses) {
  RunUnprivileged(
      t.dir.path(),
      [&] {
        check();
        t.prompts.ExpectAllShown();
        t.modal.ExpectAllShown();
      },
      uses);
}
