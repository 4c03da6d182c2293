/*
 * Catches fatal signals, writes a report folder with a description and copies of attached files,
 * and then lets the process die of the same signal. All state sits in one object that is filled
 * during normal running and read by the handler. install has to come before addFile, while
 * uninstall puts the earlier handlers back and forgets the files and the callback. In a crash,
 * onCrash asks the callback, if there is one, and writeReport does the rest with fixed buffers and
 * plain system calls.
 */
#include "platform/crashrpt/crash_reporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/win32/files.h"

namespace crashrpt {

namespace {

// SIGABRT also covers uncaught C++ exceptions, which end in abort by default. State::previous uses
// the same indices.
constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct Attachment {
  std::filesystem::path path;
  std::string name;
  std::string description;
};

// Everything the handler reads is made before any crash, so that the
// handler itself allocates nothing.
struct State {
  bool installed = false;
  InstallInfo info;
  std::string root;
  std::vector<Attachment> files;
  CrashCallback callback = nullptr;
  std::array<struct sigaction, kSignals.size()> previous{};
  // The kernel keeps a pointer into this memory, so it must not be resized or freed while the
  // handlers are installed.
  std::vector<char> altStack;
  std::string lastError;
  std::string forcedFailure;
};

State& state() {
  // Built by the first call, which install makes before it registers a handler, so no crash has to
  // construct it.
  static State s;
  return s;
}

// Set by the first crash and never cleared. A fault inside the report, or in another thread
// meanwhile, skips straight to dying.
std::atomic<bool> crashing{false};

// Async-signal-safe output helpers.
void put(int fd, const char* s) {
  std::size_t n = std::strlen(s);
  while (n > 0) {
    // write may take only part of the text, so the rest is tried again. An error ends the output
    // quietly.
    const ssize_t w = ::write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Fills the buffer from its end and pads with zeros, so 7 with width 2 gives 07. The width has to
// stay well below the buffer's 24 characters.
void putNumber(int fd, long long v, int width = 0) {
  char buf[24];
  int i = sizeof buf;
  buf[--i] = 0;
  const bool negative = v < 0;
  // Negated as unsigned, since the smallest long long has no positive counterpart.
  unsigned long long u =
      negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    buf[--i] = static_cast<char>('0' + u % 10);
    u /= 10;
    --width;
  } while (u > 0 || width > 0);
  if (negative) buf[--i] = '-';
  put(fd, buf + i);
}

// Appends to a fixed buffer without allocating.
struct PathBuf {
  char data[4096];
  std::size_t size = 0;
  // Cuts off what does not fit and keeps the text terminated.
  void add(const char* s) {
    while (*s && size + 1 < sizeof data) data[size++] = *s++;
    data[size] = 0;
  }
  // For values of zero or more, such as the year and the process id used here.
  void addNumber(long long v, int width) {
    char tmp[24];
    int i = sizeof tmp;
    tmp[--i] = 0;
    do {
      tmp[--i] = static_cast<char>('0' + v % 10);
      v /= 10;
      --width;
    } while (v > 0 || width > 0);
    add(tmp + i);
  }
};

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "unknown signal";
  }
}

// UTC date and time from seconds since 1970, without the C library's
// non-reentrant calls.
void civilTime(long long t, long long& year, int& month, int& day, int& hour, int& minute, int& second) {
  long long days = t / 86400;
  long long rest = t % 86400;
  hour = static_cast<int>(rest / 3600);
  minute = static_cast<int>(rest % 3600 / 60);
  second = static_cast<int>(rest % 60);
  // Moves day 0 to 1 March of year 0, so a leap day falls at the end of a counted year. For t = 0
  // this gives era 4, year 369 of it and day 306, which becomes month 1, day 1 of 1970.
  days += 719468;
  const long long era = days / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the counted year, so they belong to the next calendar year.
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// Only a regular file of bounded size is copied: a FIFO or a device in an
// attachment's place must not hold up the report.
void copyInto(const std::filesystem::path& from, const char* to) {
  const int in = win32::openForReading(from, win32::kMaxDataFileBytes);
  if (in < 0) return;
  const int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out >= 0) {
    char buf[8192];
    ssize_t n;
    while ((n = ::read(in, buf, sizeof buf)) > 0) {
      // A short write, as on a full disk, ends this copy but not the report.
      if (::write(out, buf, static_cast<std::size_t>(n)) != n) break;
    }
    ::close(out);
  }
  ::close(in);
}

void writeReport(int sig) {
  State& s = state();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  long long year;
  int month, day, hour, minute, second;
  civilTime(now.tv_sec, year, month, day, hour, minute, second);

  PathBuf folder;
  // mkdir creates one level only, so the parent of the report root must exist. Its result is
  // ignored because the folder is usually there already.
  folder.add(s.root.c_str());
  ::mkdir(folder.data, 0755);
  folder.add("/");
  // Fixed widths make the folder names sort by time, and the process id separates two processes
  // that crash in the same second.
  folder.addNumber(year, 4);
  folder.addNumber(month, 2);
  folder.addNumber(day, 2);
  folder.add("-");
  folder.addNumber(hour, 2);
  folder.addNumber(minute, 2);
  folder.addNumber(second, 2);
  folder.add("-");
  folder.addNumber(getpid(), 1);
  if (::mkdir(folder.data, 0755) != 0 && errno != EEXIST) return;

  for (const Attachment& a : s.files) {
    PathBuf target = folder;
    target.add("/");
    target.add(a.name.c_str());
    copyInto(a.path, target.data);
  }

  PathBuf description = folder;
  description.add("/description.txt");
  const int fd = ::open(description.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  put(fd, s.info.appName.c_str());
  put(fd, " ");
  put(fd, s.info.appVersion.c_str());
  put(fd, " crashed: ");
  put(fd, signalName(sig));
  put(fd, "\nTime (UTC): ");
  putNumber(fd, year, 4);
  put(fd, "-");
  putNumber(fd, month, 2);
  put(fd, "-");
  putNumber(fd, day, 2);
  put(fd, " ");
  putNumber(fd, hour, 2);
  put(fd, ":");
  putNumber(fd, minute, 2);
  put(fd, ":");
  putNumber(fd, second, 2);
  put(fd, "\nProcess: ");
  putNumber(fd, getpid());
  put(fd, "\n");
  for (const Attachment& a : s.files) {
    put(fd, "Attached: ");
    put(fd, a.name.c_str());
    put(fd, " (");
    put(fd, a.description.c_str());
    put(fd, ")\n");
  }
  // Nothing is sent from here: the addresses a report would go to are named
  // in it, for whoever passes it on by hand.
  const std::pair<const char*, const std::string*> addresses[] = {
      {"Report address: ", &s.info.recipient},
      {"Upload page: ", &s.info.uploadUrl},
      {"Privacy policy: ", &s.info.privacyPolicyUrl},
  };
  for (const auto& [label, address] : addresses) {
    if (address->empty()) continue;
    put(fd, label);
    put(fd, address->c_str());
    put(fd, "\n");
  }
  put(fd, "Backtrace:\n");
  void* frames[64];
  const int count = backtrace(frames, 64);
  // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
  backtrace_symbols_fd(frames, count, fd);
  ::close(fd);
}

void onCrash(int sig) {
  if (!crashing.exchange(true)) {
    State& s = state();
    // Runs inside the signal handler, so the callback is bound by the same limits. False means no
    // report; the process still dies.
    const bool report = s.callback ? s.callback() : true;
    if (report) writeReport(sig);
  }
  // Die of the same signal, as without the reporter.
  signal(sig, SIG_DFL);
  // The signal is blocked while its own handler runs, so raise would only leave it pending. The
  // _exit is a last resort.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace

bool install(const InstallInfo& info) {
  State& s = state();
  std::string forced = s.forcedFailure;
  // A reason from failInstalls wins over the environment variable. Either one fails the call
  // before anything is changed.
  if (const char* env = std::getenv("ZARN_CRASHRPT_FAIL"); forced.empty() && env && *env) forced = env;
  if (!forced.empty()) {
    s.lastError = forced;
    return false;
  }
  if (s.installed) {
    s.lastError = "The crash reporter is installed already.";
    return false;
  }
  std::error_code ec;
  // Made absolute now, because the working directory may have changed by the time of a crash.
  const std::filesystem::path root = std::filesystem::absolute(info.reportRoot, ec);
  if (ec || info.reportRoot.empty()) {
    s.lastError = "The report folder cannot be used: " + info.reportRoot.string();
    return false;
  }
  s.info = info;
  s.root = root.string();

  // Its own stack, so that a stack overflow can still be reported.
  s.altStack.assign(std::max<std::size_t>(SIGSTKSZ, 64 * 1024), 0);
  stack_t stack{};
  stack.ss_sp = s.altStack.data();
  stack.ss_size = s.altStack.size();
  if (sigaltstack(&stack, nullptr) != 0) {
    s.lastError = std::string("No signal stack: ") + std::strerror(errno);
    return false;
  }
  // The first backtrace loads its unwinder; do that now, not in the crash.
  void* warm[1];
  backtrace(warm, 1);

  struct sigaction action {};
  action.sa_handler = &onCrash;
  action.sa_flags = SA_ONSTACK;
  // An empty mask lets a different fatal signal interrupt the handler; the crashing flag then
  // stops a second report.
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (sigaction(kSignals[i], &action, &s.previous[i]) != 0) {
      // Gives back the handlers already replaced, so a failed install leaves none of its own
      // behind.
      for (std::size_t k = 0; k < i; ++k) sigaction(kSignals[k], &s.previous[k], nullptr);
      s.lastError = std::string("Cannot catch crashes: ") + std::strerror(errno);
      return false;
    }
  }
  s.installed = true;
  s.lastError.clear();
  return true;
}

std::string lastError() { return state().lastError; }

bool installed() { return state().installed; }

void uninstall() {
  State& s = state();
  if (!s.installed) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &s.previous[i], nullptr);
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  sigaltstack(&off, nullptr);
  s.installed = false;
  s.files.clear();
  s.callback = nullptr;
}

void setCrashCallback(CrashCallback callback) { state().callback = callback; }

bool addFile(const std::filesystem::path& file, const std::string& description) {
  State& s = state();
  if (!s.installed) {
    s.lastError = "The crash reporter is not installed.";
    return false;
  }
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(file, ec);
  // A path ending in a slash has no file name and is refused. Whether the file exists matters only
  // when it is copied.
  if (ec || file.filename().empty()) {
    s.lastError = "Cannot attach " + file.string();
    return false;
  }
  s.files.push_back({absolute, file.filename().string(), description});
  return true;
}

// An empty reason lifts the forced failure.
void failInstalls(const std::string& reason) { state().forcedFailure = reason; }

}  // namespace crashrpt
