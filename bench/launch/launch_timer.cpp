// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// Times one launch of a windowed program on the X display named by DISPLAY:
//   map     from just before the program is spawned to the MapNotify of its first
//           top-level window (a child of the root that is not override-redirect and whose
//           _NET_WM_PID is the program's; with --frames-of-its-own, as Wine's windows
//           drawn without a window manager are, override-redirect ones count too);
//   settle  to the last drawing into that window (DAMAGE, with Expose as a fallback)
//           before it stayed unchanged for the quiet time;
//   rss     the program's peak resident set, and
//   cpu     its processor time (user and system) for the whole run, both from the kernel's
//           accounting at its exit.
// The window is then closed the way a window manager would (WM_DELETE_WINDOW), or the
// program is terminated when it does not take that protocol. Nothing polls with sleeps:
// the X connection and a pidfd of the child are waited on together, with a deadline.
//
// Prints one line: "map_ms <ms> settle_ms <ms> peak_rss_kib <KiB> cpu_ms <ms> status <status>".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Options {
    std::string workingDirectory;
    int quietMs = 300;
    int timeoutMs = 20000;
    bool silenceChild = false;
    bool framesOfItsOwn = false; // the program frames its windows itself (override-redirect)
    std::vector<char*> command;  // null-terminated
};

[[noreturn]] void usage(const char* message)
{
    std::fprintf(stderr,
                 "reefwise-launch-timer: %s\n"
                 "usage: reefwise-launch-timer [--cwd DIR] [--quiet-ms N] [--timeout-ms N] [--silence] "
                 "[--frames-of-its-own] -- PROGRAM [ARG...]\n",
                 message);
    std::exit(2);
}

int positiveNumber(const char* text, const char* option)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0 || value > 3'600'000)
        usage((std::string(option) + " needs a whole number of milliseconds").c_str());
    return static_cast<int>(value);
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--") {
            ++i;
            break;
        } else if (arg == "--cwd" && hasValue) {
            options.workingDirectory = argv[++i];
        } else if (arg == "--quiet-ms" && hasValue) {
            options.quietMs = positiveNumber(argv[++i], "--quiet-ms");
        } else if (arg == "--timeout-ms" && hasValue) {
            options.timeoutMs = positiveNumber(argv[++i], "--timeout-ms");
        } else if (arg == "--silence") {
            options.silenceChild = true;
        } else if (arg == "--frames-of-its-own") {
            options.framesOfItsOwn = true;
        } else {
            usage(("unknown or incomplete option: " + std::string(arg)).c_str());
        }
    }
    if (i >= argc)
        usage("no program given");
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options;
}

class Spawned {
public:
    explicit Spawned(const Options& options)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!options.workingDirectory.empty())
            posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
        if (options.silenceChild) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        const int rc = posix_spawn(&pid_, options.command[0], &actions, nullptr, options.command.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            std::fprintf(stderr, "reefwise-launch-timer: cannot start %s: %s\n", options.command[0], std::strerror(rc));
            std::exit(1);
        }
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd_ < 0) {
            std::perror("reefwise-launch-timer: pidfd_open");
            kill(pid_, SIGKILL);
            std::exit(1);
        }
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;
    ~Spawned()
    {
        if (!reaped_) {
            kill(pid_, SIGKILL);
            reap();
        }
        close(pidfd_);
    }

    pid_t pid() const { return pid_; }
    int pidfd() const { return pidfd_; }

    // Collects the exit status and the kernel's figures for the whole run of the child.
    void reap()
    {
        while (wait4(pid_, &status_, 0, &usage_) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    bool reaped() const { return reaped_; }
    long peakRssKib() const { return usage_.ru_maxrss; } // Linux reports KiB
    double cpuMs() const
    {
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return ms(usage_.ru_utime) + ms(usage_.ru_stime);
    }
    int exitStatus() const
    {
        if (WIFEXITED(status_))
            return WEXITSTATUS(status_);
        return 128 + WTERMSIG(status_);
    }

private:
    pid_t pid_ = -1;
    int pidfd_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    rusage usage_{};
};

// What the program's window has done so far, as the X events tell it.
struct WindowWatch {
    Window window = None;
    pid_t owner = 0; // the process the window belongs to
    std::optional<Clock::time_point> mapped;
    Clock::time_point lastDrawn;
};

// A process's peak resident set (KiB) and processor time (ms) so far, from /proc, for a
// window's process that is no child of ours.
struct ProcessFigures {
    long peakRssKib = 0;
    double cpuMs = 0;
};

ProcessFigures FiguresOf(pid_t pid)
{
    ProcessFigures figures;
    if (std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            std::sscanf(line, "VmHWM: %ld kB", &figures.peakRssKib);
        std::fclose(status);
    }
    if (std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
        unsigned long user = 0, system = 0;
        if (std::fscanf(stat, "%*d (%*[^)]) %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) == 2)
            figures.cpuMs = 1000.0 * static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
        std::fclose(stat);
    }
    return figures;
}

std::optional<unsigned long> windowPid(Display* display, Window window, Atom netWmPid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> pid;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

bool takesDeleteWindow(Display* display, Window window, Atom deleteWindow)
{
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            found = found || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return found;
}

// Waits on the X connection and the child until the deadline; returns false on timeout.
// Sets childEnded when the child has exited.
bool waitForActivity(Display* display, int pidfd, Clock::time_point deadline, bool& childEnded)
{
    if (XPending(display) > 0)
        return true;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
        return false;
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {pidfd, POLLIN, 0}};
    int rc = 0;
    while ((rc = poll(fds, 2, static_cast<int>(left))) < 0 && errno == EINTR) {
    }
    if (rc <= 0)
        return false;
    childEnded = (fds[1].revents & POLLIN) != 0;
    return true;
}

bool waitForExit(int pidfd, std::chrono::milliseconds limit)
{
    pollfd ended = {pidfd, POLLIN, 0};
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int rc = poll(&ended, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (rc > 0)
            return true;
        if (rc == 0 || errno != EINTR)
            return false;
    }
}

// Windows come and go under the timer's feet (a helper window destroyed right after its
// creation, the program's window at exit); requests about a vanished window are expected to
// fail and must not end the timer, as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "reefwise-launch-timer: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    int damageEventBase = 0, damageErrorBase = 0;
    const bool haveDamage = XDamageQueryExtension(display, &damageEventBase, &damageErrorBase);
    const Window root = DefaultRootWindow(display);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    const Atom wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    Spawned child(options);
    const Clock::time_point deadline = start + std::chrono::milliseconds(options.timeoutMs);
    const auto quiet = std::chrono::milliseconds(options.quietMs);

    WindowWatch watch;
    bool childEnded = false;
    bool settled = false;
    while (!settled && !(childEnded && (watch.mapped || !options.framesOfItsOwn))) {
        // Before the map the deadline is the timeout; after it, the end of the quiet time.
        const Clock::time_point wakeUp = watch.mapped ? std::min(deadline, watch.lastDrawn + quiet) : deadline;
        bool ended = false;
        const bool active = waitForActivity(display, childEnded ? -1 : child.pidfd(), wakeUp, ended);
        childEnded = childEnded || ended;
        if (!active) {
            if (watch.mapped && Clock::now() < deadline) {
                settled = true;
                break;
            }
            std::fprintf(stderr, "reefwise-launch-timer: %s within %d ms\n",
                         watch.mapped ? "the window did not stop drawing" : "no window was mapped", options.timeoutMs);
            return 1;
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const Clock::time_point now = Clock::now();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                (options.framesOfItsOwn || !event.xcreatewindow.override_redirect)) {
                // Watch every new top-level from its creation, so no drawing after its map
                // is missed; whose it is only matters once it maps.
                XSelectInput(display, event.xcreatewindow.window, ExposureMask);
                if (haveDamage)
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            } else if (event.type == MapNotify && event.xmap.event == root &&
                       (options.framesOfItsOwn || !event.xmap.override_redirect) && !watch.mapped) {
                // A program that frames its windows itself may be started by a loader that hands
                // over to a process of its own (Wine's does): on the benchmark's private display,
                // the first window of any process is the program's.
                const std::optional<unsigned long> pid = windowPid(display, event.xmap.window, netWmPid);
                if (!pid || (!options.framesOfItsOwn && static_cast<pid_t>(*pid) != child.pid()))
                    continue;
                watch.owner = static_cast<pid_t>(*pid);
                watch.window = event.xmap.window;
                watch.mapped = now;
                watch.lastDrawn = now;
            } else if (watch.mapped && event.type == Expose && event.xexpose.window == watch.window) {
                watch.lastDrawn = now;
            } else if (watch.mapped && haveDamage && event.type == damageEventBase + XDamageNotify &&
                       reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == watch.window) {
                watch.lastDrawn = now;
            }
        }
    }
    if (!watch.mapped) {
        child.reap();
        std::fprintf(stderr, "reefwise-launch-timer: the program ended (status %d) before mapping a window\n",
                     child.exitStatus());
        return 1;
    }

    // The figures of a window's process that is no child of ours are read before it goes.
    const bool handedOver = watch.owner != child.pid();
    const ProcessFigures handedOverFigures = handedOver ? FiguresOf(watch.owner) : ProcessFigures{};
    if (handedOver)
        kill(watch.owner, SIGTERM);
    if (!childEnded) {
        if (takesDeleteWindow(display, watch.window, wmDeleteWindow)) {
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = watch.window;
            message.xclient.message_type = wmProtocols;
            message.xclient.format = 32;
            message.xclient.data.l[0] = static_cast<long>(wmDeleteWindow);
            message.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, watch.window, False, NoEventMask, &message);
        } else {
            kill(child.pid(), SIGTERM);
        }
        XFlush(display);
        if (!waitForExit(child.pidfd(), std::chrono::seconds(5))) {
            std::fprintf(stderr, "reefwise-launch-timer: the program did not close within 5 s; killed\n");
            kill(child.pid(), SIGKILL);
        }
    }
    child.reap();
    XCloseDisplay(display);

    std::printf("map_ms %.1f settle_ms %.1f peak_rss_kib %ld cpu_ms %.1f status %d\n",
                millisecondsBetween(start, *watch.mapped), millisecondsBetween(start, watch.lastDrawn),
                handedOver ? handedOverFigures.peakRssKib : child.peakRssKib(),
                handedOver ? handedOverFigures.cpuMs : child.cpuMs(), handedOver ? 0 : child.exitStatus());
    return 0;
}
