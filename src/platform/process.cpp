// The process's standard streams and SDL's choice of video driver, checked
// before SDL starts.
#include "process.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#define LV_CHILD_PROCESSES 1
#endif

namespace platform {

#ifdef LV_CHILD_PROCESSES
namespace {

// Where the probing child writes the driver's name; -1 once written.
int gProbeReport = -1;

void reportDriver() {
    if (gProbeReport < 0) return;
    char name[32] = {};
    if (SDL_VideoDriverName(name, sizeof name) != nullptr) {
        const ssize_t written = write(gProbeReport, name, std::strlen(name));
        (void)written; // the parent reads what it gets
    }
    gProbeReport = -1;
}

// Waits up to `milliseconds` for the child's whole report (its end of file).
std::string readReport(int fd, int milliseconds) {
    std::string report;
    char buffer[64];
    pollfd watch = {fd, POLLIN, 0};
    while (report.size() < 256) {
        const int ready = poll(&watch, 1, milliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {};
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    return report;
}

} // namespace

void guardStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) { // taken by the lowest free number, which is fd itself
            dup2(opened, fd);
            close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

std::string probeVideoDriver() {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return {};
    }
    if (child == 0) {
        close(report[0]);
        setsid(); // no controlling terminal to open
        const int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
        gProbeReport = report[1];
        // A terminal driver without a terminal may end the process from
        // within SDL_Init; the name is sent on the way out all the same.
        std::atexit(reportDriver);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) reportDriver();
        _exit(0);
    }
    close(report[1]);
    // A display that does not answer holds the game's own start as long.
    std::string driver = readReport(report[0], 20000);
    close(report[0]);
    if (driver.empty()) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return driver;
}

#else

void guardStandardStreams() {}
std::string probeVideoDriver() { return {}; }

#endif

bool isWindowless(const std::string& driver) {
    return driver == "aalib" || driver == "caca" || driver == "offscreen";
}

} // namespace platform
