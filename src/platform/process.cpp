// The process's standard streams, descriptors, stop signals and SDL's choice
// of video driver, checked before SDL starts.
#include "process.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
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

volatile std::sig_atomic_t gStopSignal = 0;
bool gDisplaySilent = false;
const int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The first stop signal is noted; its default action then ends the process
// at the next one. Only async-signal-safe calls here.
extern "C" void noteStopSignal(int signal) {
    gStopSignal = signal;
    struct sigaction fallBack = {};
    fallBack.sa_handler = SIG_DFL;
    for (int s : kStopSignals) sigaction(s, &fallBack, nullptr);
}

enum class eReport { whole, silent, stopped };

// Waits up to `milliseconds` in all for the child's whole report (its end of file).
eReport readReport(int fd, int milliseconds, std::string& report) {
    char buffer[64];
    pollfd watch = {fd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (report.size() < 256) {
        if (gStopSignal != 0) return eReport::stopped;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return eReport::silent;
        const int ready = poll(&watch, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) return eReport::silent;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    return eReport::whole;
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

void catchStopSignals() {
    struct sigaction note = {};
    note.sa_handler = noteStopSignal;
    sigemptyset(&note.sa_mask);
    // No SA_RESTART: a wait for a child or a display returns to look at the flag.
    for (int s : kStopSignals) {
        struct sigaction now = {};
        if (sigaction(s, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaction(s, &note, nullptr);
    }
}

int stopSignal() { return gStopSignal; }

bool displayAnswers() { return !gDisplaySilent; }

void endAsStopSignalAsks() {
    const int signal = gStopSignal;
    if (signal == 0) return;
    std::fflush(nullptr);
    SDL_Quit();
    struct sigaction fallBack = {};
    fallBack.sa_handler = SIG_DFL;
    sigaction(signal, &fallBack, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal); // should it have been blocked elsewhere
}

std::string descriptorShortage() {
    int opened[kDescriptorsNeeded];
    int count = 0;
    while (count < kDescriptorsNeeded && (opened[count] = fcntl(0, F_DUPFD_CLOEXEC, 0)) >= 0) ++count;
    const bool shortOf = count < kDescriptorsNeeded && (errno == EMFILE || errno == ENFILE);
    const int system = errno == ENFILE;
    for (int i = 0; i < count; ++i) close(opened[i]);
    if (!shortOf) return {};
    if (system) {
        return "Too many open files on this system: Lumora And Vexmoor needs " + std::to_string(kDescriptorsNeeded) +
               " more file descriptors and cannot start.";
    }
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    return "Too few file descriptors: Lumora And Vexmoor needs " + std::to_string(kDescriptorsNeeded) +
           " free to start, and its limit of " + std::to_string(static_cast<unsigned long long>(limit.rlim_cur)) +
           " open files (ulimit -n) leaves " + std::to_string(count) + ".";
}

VideoProbe probeVideo() {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {VideoProbe::eOutcome::unknown, {}};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return {VideoProbe::eOutcome::unknown, {}};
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
    std::string driver;
    const eReport got = readReport(report[0], kDisplayPatienceSeconds * 1000, driver);
    close(report[0]);
    if (got != eReport::whole) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    switch (got) {
    case eReport::silent: gDisplaySilent = true; return {VideoProbe::eOutcome::silent, {}};
    case eReport::stopped: return {VideoProbe::eOutcome::stopped, {}};
    case eReport::whole: break;
    }
    if (driver.empty()) return {VideoProbe::eOutcome::noVideo, {}};
    return {VideoProbe::eOutcome::driver, driver};
}

#else

void guardStandardStreams() {}
void catchStopSignals() {}
int stopSignal() { return 0; }
bool displayAnswers() { return true; }
void endAsStopSignalAsks() {}
std::string descriptorShortage() { return {}; }
VideoProbe probeVideo() { return {VideoProbe::eOutcome::unknown, {}}; }

#endif

std::string silentDisplayMessage() {
    const char* display = std::getenv("DISPLAY");
    const std::string name = display != nullptr && *display != 0 ? std::string(display) + " " : "";
    return "The desktop display " + name + "does not answer: Lumora And Vexmoor waited " +
           std::to_string(kDisplayPatienceSeconds) + " s for it and cannot open its window.";
}

bool isWindowless(const std::string& driver) {
    return driver == "aalib" || driver == "caca" || driver == "offscreen";
}

} // namespace platform
