// The real window under Xvfb, against the warm owner of a profile the caller prepared
// (LOCALAPPDATA names its data folder): an Xvfb of its own on a free display, then
//  - STARTS times `ferrowin` started until its first frame, and until the first frame that
//    drew the plan (the window, run with FERROWIN_FRAME_COUNT, publishes the number of tasks
//    its last frame drew in _FERROWIN_TASKS_DRAWN once it has a plan);
//  - in the last window: the views the keys reach (Alt+3, 5, 6, 7, 8, 2, then Alt+1 for the
//    Inbox), each from the key's press (seen here as the window gets it, in the server's
//    time) until the window has drawn the frame after the one that took it;
//  - ADDS times `quenmark task add` run from outside, each until the window has drawn a plan
//    holding one task more, from the add's start and from its return, with the window's CPU
//    time over that span (its own clock, all its threads);
//  - the window's resident memory after starting, after the views and after the adds.
// Waits are on the window's property changes (PropertyNotify), never on fixed pauses.
// Prints medians (and the worst add) as key=value lines that start with LABEL. The window
// and the Xvfb are stopped at the end, also on failure.
//   bench_window_session FERROWIN QUENMARK STARTS ADDS LABEL

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/tools/median.h"

extern char** environ;

namespace {

constexpr double kStartLimitMs = 300'000;
constexpr double kChangeLimitMs = 300'000;

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Says why the session failed; main's return value then.
int failed(const std::string& why) {
  std::fprintf(stderr, "bench_window_session: %s\n", why.c_str());
  return 1;
}

// A child process, stopped (TERM, then KILL) and reaped when it goes out of scope.
class Child {
 public:
  // Starts `args` with standard output on /dev/null and `fd3` (when given) as descriptor 3,
  // with `quiet` its standard error too; ok() says whether it started.
  explicit Child(std::vector<std::string> args, int fd3 = -1, bool quiet = false) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    // Through syscall: glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd_ < 0) stop();
  }
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool ok() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Readable once the process has ended.
  int exit_fd() const { return pidfd_; }
  bool running() const { return pid_ > 0 && !status_; }
  // Reaps an ended process; its exit status (none while it runs).
  std::optional<int> reap() {
    if (!status_ && pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    }
    return status_;
  }
  bool succeeded() {
    const std::optional<int> status = reap();
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }
  void stop() {
    if (pid_ <= 0) return;
    if (!reap()) {
      kill(pid_, SIGTERM);
      pollfd ended{pidfd_, POLLIN, 0};
      if (pidfd_ < 0 || poll(&ended, 1, 5000) <= 0) kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (pidfd_ >= 0) close(pidfd_);
    pid_ = pidfd_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end; whether it succeeded.
bool run(const std::vector<std::string>& args) {
  Child child(args);
  if (!child.ok()) return false;
  pollfd ended{child.exit_fd(), POLLIN, 0};
  poll(&ended, 1, -1);
  return child.succeeded();
}

// An Xvfb on a free display, which it picks and names on descriptor 3 once it takes clients;
// ok() says whether it did.
class Xvfb {
 public:
  Xvfb() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten",
                                             "tcp", "-noreset"},
                    ends[1], true);
    close(ends[1]);
    std::string number;
    const double deadline = now_ms() + 20'000;
    while (number.find('\n') == std::string::npos && now_ms() < deadline) {
      pollfd ready{ends[0], POLLIN, 0};
      if (poll(&ready, 1, 200) <= 0) continue;
      char buffer[32];
      const ssize_t got = read(ends[0], buffer, sizeof buffer);
      if (got <= 0) break;
      number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    if (number.find('\n') != std::string::npos) name_ = ":" + number.substr(0, number.find('\n'));
  }
  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  std::optional<Child> server_;
  std::string name_;
};

// What the program's windows on the display publish, followed through PropertyNotify. The
// window is the top-level window created after watching began that publishes a frame count.
class WindowWatch {
 public:
  explicit WindowWatch(Display* display) : display_(display) {
    frames_atom_ = XInternAtom(display_, "_FERROWIN_FRAMES_DRAWN", False);
    tasks_atom_ = XInternAtom(display_, "_FERROWIN_TASKS_DRAWN", False);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }

  // Forgets every window seen so far: the next window to publish is followed.
  void restart() {
    drain();
    window_ = 0;
    frames_.reset();
    tasks_.reset();
    first_frame_at_ = first_tasks_at_ = tasks_changed_at_ = -1;
    key_pressed_at_.reset();
    frames_at_key_.reset();
    frame_times_.clear();
  }

  ::Window window() const { return window_; }
  std::optional<unsigned long> frames() const { return frames_; }
  std::optional<unsigned long> tasks() const { return tasks_; }
  double first_frame_at() const { return first_frame_at_; }
  double first_tasks_at() const { return first_tasks_at_; }
  // When the number of tasks drawn last changed.
  double tasks_changed_at() const { return tasks_changed_at_; }
  // The server's time (ms) of the window's last key press, and its frame count then; none
  // before one.
  std::optional<Time> key_pressed_at() const { return key_pressed_at_; }
  std::optional<unsigned long> frames_at_key() const { return frames_at_key_; }
  // The server's time of the change that published this frame count; none when not seen.
  std::optional<Time> frame_published_at(unsigned long frames) const {
    const auto found = frame_times_.find(frames);
    if (found == frame_times_.end()) return std::nullopt;
    return found->second;
  }

  // Takes events until `done` holds or `limit_ms` passes; `child`, when given, is watched
  // too (its end is taken as it comes). Whether `done` came to hold.
  template <typename Done>
  bool wait(Done done, double limit_ms, Child* child = nullptr) {
    const double deadline = now_ms() + limit_ms;
    for (;;) {
      if (child) child->reap();
      if (done()) return true;
      // Each event in turn, so that `done` sees the first moment it holds.
      while (XPending(display_) > 0) {
        take_event();
        if (done()) return true;
      }
      const double left = deadline - now_ms();
      if (left <= 0) return false;
      pollfd ready[2] = {{ConnectionNumber(display_), POLLIN, 0}, {child ? child->exit_fd() : -1, POLLIN, 0}};
      poll(ready, child && child->running() ? 2 : 1, static_cast<int>(std::min(left, 1000.0)) + 1);
    }
  }

 private:
  void drain() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }

  std::optional<unsigned long> cardinal(::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(display_, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && items == 1)
      value = *reinterpret_cast<unsigned long*>(data);
    if (data != nullptr) XFree(data);
    return value;
  }

  // Reads both properties of a candidate window; the first that publishes a frame count is
  // the window.
  void look_at(::Window window, double at, std::optional<Time> server = std::nullopt) {
    if (window_ != 0 && window != window_) return;
    const std::optional<unsigned long> frames = cardinal(window, frames_atom_);
    if (!frames) return;
    // Its keys too: any client may watch another's key presses.
    if (window_ == 0) XSelectInput(display_, window, PropertyChangeMask | KeyPressMask);
    window_ = window;
    if (server && frames != frames_) frame_times_[*frames] = *server;
    frames_ = frames;
    if (first_frame_at_ < 0) first_frame_at_ = at;
    const std::optional<unsigned long> tasks = cardinal(window, tasks_atom_);
    if (tasks && first_tasks_at_ < 0) first_tasks_at_ = at;
    if (tasks != tasks_) tasks_changed_at_ = at;
    tasks_ = tasks;
  }

  void take_event() {
    XEvent event;
    XNextEvent(display_, &event);
    const double at = now_ms();
    if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display_)) {
      XSelectInput(display_, event.xcreatewindow.window, PropertyChangeMask);
      // What it published before it was watched.
      look_at(event.xcreatewindow.window, at);
    } else if (event.type == PropertyNotify &&
               (event.xproperty.atom == frames_atom_ || event.xproperty.atom == tasks_atom_)) {
      look_at(event.xproperty.window, at, event.xproperty.time);
    } else if (event.type == KeyPress && event.xkey.window == window_) {
      key_pressed_at_ = event.xkey.time;
      frames_at_key_ = frames_;
    }
  }

  Display* display_;
  Atom frames_atom_, tasks_atom_;
  ::Window window_ = 0;
  std::optional<unsigned long> frames_, tasks_;
  double first_frame_at_ = -1, first_tasks_at_ = -1, tasks_changed_at_ = -1;
  std::optional<Time> key_pressed_at_;
  std::optional<unsigned long> frames_at_key_;
  std::map<unsigned long, Time> frame_times_;
};

// A figure of /proc/PID/status in megabytes ("VmRSS", "VmHWM"); 0 when it is not there.
double status_megabytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// The process's CPU time (all its threads) in milliseconds.
double cpu_ms(pid_t pid) {
  clockid_t clock{};
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

using planner::bench::median;

// One session on its own display; 0, or 1 after saying why it failed. Every process it
// started is stopped when it returns.
int session(const std::string& ferrowin, const std::string& quenmark, int starts, int adds, const std::string& label) {
  const Xvfb xvfb;
  if (!xvfb.ok()) return failed("Xvfb did not start");
  setenv("DISPLAY", xvfb.name().c_str(), 1);
  setenv("FERROWIN_FRAME_COUNT", "1", 1);
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(xvfb.name().c_str()), XCloseDisplay);
  if (!display) return failed("cannot open the display " + xvfb.name());
  // The programs started from here have no use for this connection.
  fcntl(ConnectionNumber(display.get()), F_SETFD, FD_CLOEXEC);
  WindowWatch watch(display.get());

  std::vector<double> first_frame, plan_drawn;
  std::optional<Child> window;
  for (int i = 0; i < starts; ++i) {
    if (window) window->stop();
    watch.restart();
    const double start = now_ms();
    window.emplace(std::vector<std::string>{ferrowin});
    if (!window->ok()) return failed("cannot start " + ferrowin);
    watch.wait([&] { return watch.tasks().has_value() || !window->running(); }, kStartLimitMs, &*window);
    if (!watch.tasks() || !window->running()) return failed("the window did not draw the plan");
    first_frame.push_back(watch.first_frame_at() - start);
    plan_drawn.push_back(watch.first_tasks_at() - start);
  }
  const pid_t pid = window->pid();
  std::printf("%s start_to_first_frame_ms=%s start_to_plan_drawn_ms=%s tasks_drawn=%lu starts=%d\n", label.c_str(),
              fixed(median(first_frame)).c_str(), fixed(median(plan_drawn)).c_str(), *watch.tasks(), starts);
  std::fflush(stdout);
  const double rss_start = status_megabytes(pid, "VmRSS");

  // The views the keys reach, the Inbox (where the adds go) last.
  if (!run({"xdotool", "windowfocus", "--sync", std::to_string(watch.window())}))
    return failed("the window does not take the focus");
  // The window's first key costs more than a view (the keyboard's state set up): the key of
  // the view it starts in goes first, untimed.
  const std::vector<std::pair<std::string, std::string>> views{
      {"", "alt+2"},      {"Upcoming", "alt+3"}, {"Someday", "alt+5"}, {"Archive", "alt+6"},
      {"Trash", "alt+7"}, {"Calendar", "alt+8"}, {"Today", "alt+2"},   {"Inbox", "alt+1"}};
  std::string switches;
  for (const auto& [name, keys] : views) {
    const std::optional<Time> pressed_before = watch.key_pressed_at();
    Child key({"xdotool", "key", keys});
    // From the last key press (the digit after Alt) to the frame after the one that takes it,
    // which shows what it did; both in the server's time, as the window's events carry it.
    std::optional<Time> drawn_at;
    const auto drawn = [&] {
      if (!key.ok() || key.running() || watch.key_pressed_at() == pressed_before || !watch.frames_at_key())
        return false;
      drawn_at = watch.frame_published_at(*watch.frames_at_key() + 2);
      return drawn_at.has_value();
    };
    if (!watch.wait(drawn, kChangeLimitMs, &key)) return failed("the window drew no frames after " + keys);
    if (!key.succeeded()) return failed("xdotool failed");
    if (!name.empty()) switches += " " + name + "=" + std::to_string(*drawn_at - *watch.key_pressed_at());
  }
  std::printf("%s view_switch_ms:%s\n", label.c_str(), switches.c_str());
  std::fflush(stdout);
  const double rss_views = status_megabytes(pid, "VmRSS");

  std::vector<double> add_ms, from_start, after_return, window_cpu;
  for (int i = 0; i < adds; ++i) {
    const unsigned long tasks_before = watch.tasks().value_or(0);
    const double cpu_before = cpu_ms(pid);
    const double start = now_ms();
    double returned = -1;
    Child add({quenmark, "task", "add", "Window bench task " + std::to_string(i)});
    if (!add.ok()) return failed("cannot start " + quenmark);
    // The window may draw the task before the add's process has ended: both are waited for.
    const bool drawn = watch.wait(
        [&] {
          if (returned < 0 && !add.running()) returned = now_ms();
          return returned >= 0 && watch.tasks().value_or(0) > tasks_before;
        },
        kChangeLimitMs, &add);
    if (returned >= 0 && !add.succeeded()) return failed("quenmark task add failed");
    if (!drawn) return failed("the window did not draw the added task");
    window_cpu.push_back(cpu_ms(pid) - cpu_before);
    add_ms.push_back(returned - start);
    from_start.push_back(watch.tasks_changed_at() - start);
    after_return.push_back(watch.tasks_changed_at() - returned);
  }
  std::printf(
      "%s outside_add_ms=%s add_visible_after_start_ms=%s add_visible_after_return_ms=%s "
      "add_visible_after_return_worst_ms=%s window_cpu_per_add_ms=%s adds=%d\n",
      label.c_str(), fixed(median(add_ms)).c_str(), fixed(median(from_start)).c_str(),
      fixed(median(after_return)).c_str(), fixed(*std::max_element(after_return.begin(), after_return.end())).c_str(),
      fixed(median(window_cpu)).c_str(), adds);
  std::printf("%s window_rss_start_mb=%s window_rss_after_views_mb=%s window_rss_after_adds_mb=%s window_hwm_mb=%s\n",
              label.c_str(), fixed(rss_start).c_str(), fixed(rss_views).c_str(),
              fixed(status_megabytes(pid, "VmRSS")).c_str(), fixed(status_megabytes(pid, "VmHWM")).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: bench_window_session FERROWIN QUENMARK STARTS ADDS LABEL\n", stderr);
    return 2;
  }
  return session(argv[1], argv[2], std::max(1, std::atoi(argv[3])), std::max(1, std::atoi(argv[4])), argv[5]);
}
