// Starts commands in turns and measures, for each start, the milliseconds from the start of
// the process until the X server maps a top-level window of it; then ends the process and
// starts the next. Prints every time, then per command the median and the least, and the
// median's ratio to the first command's median.
//
// Usage: mapwatch ROUNDS LABEL COMMAND [LABEL COMMAND ...]
// Each COMMAND runs through /bin/sh -c; give "exec program" so the shell is replaced.
#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for a MapNotify of a top-level, not override-redirect window; -1 on timeout or when
// the process ended first.
double timeToMappedWindow(Display *display, const char *command, pid_t *child)
{
    const Window root = DefaultRootWindow(display);
    XSync(display, True); // nothing left over from the last start
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command, static_cast<char *>(nullptr));
        _exit(127);
    }
    *child = pid;
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect)
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            *child = 0;
            return -1;
        }
        if (Clock::now() - start > std::chrono::seconds(60))
            return -1;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tick{0, 2000};
        select(fd + 1, &fds, nullptr, nullptr, &tick);
    }
}

void endProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: mapwatch ROUNDS LABEL COMMAND [LABEL COMMAND ...]\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<std::string> labels, commands;
    for (int i = 2; i + 1 < argc; i += 2) {
        labels.emplace_back(argv[i]);
        commands.emplace_back(argv[i + 1]);
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwatch: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::vector<std::vector<double>> times(commands.size());
    // In turns, so a busy moment of the machine falls on every command alike.
    for (int r = 0; r < rounds; ++r) {
        for (size_t c = 0; c < commands.size(); ++c) {
            pid_t child = 0;
            const double ms = timeToMappedWindow(display, commands[c].c_str(), &child);
            endProcess(child);
            if (ms < 0) {
                std::fprintf(stderr, "mapwatch: %s mapped no window\n", labels[c].c_str());
                return 1;
            }
            times[c].push_back(ms);
            std::printf("round %d  %-28s %8.1f ms\n", r + 1, labels[c].c_str(), ms);
        }
    }
    std::printf("\n%-28s %10s %10s %8s\n", "start-up to mapped window", "median ms", "least ms", "ratio");
    const double base = median(times[0]);
    for (size_t c = 0; c < commands.size(); ++c) {
        const double m = median(times[c]);
        std::printf("%-28s %10.1f %10.1f %8.2f\n", labels[c].c_str(), m,
                    *std::min_element(times[c].begin(), times[c].end()), m / base);
    }
    XCloseDisplay(display);
    return 0;
}
