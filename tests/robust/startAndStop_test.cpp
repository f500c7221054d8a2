// A start that cannot succeed says why and ends; a stop signal ends the game
// from every screen, and a second one at once. Each case runs the real game
// in a process of its own, with a limit on how long it may take.
#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "cGame.h"
#include "fixture.h"
#include "gameProbe.h"
#include "isolated.h"
#include "process.h"
#include "sub.h"
#include "testSupport.h"

namespace fs = std::filesystem;
using testing_support::cScratchDir;

namespace {

using Clock = std::chrono::steady_clock;

// ---- Failed starts.

// A display that takes connections and never answers: a listening socket
// where the X server of display `number` would be, in the abstract namespace
// that Xlib tries first. False when that display is taken.
bool listenAsSilentDisplay(int number, int& fd) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un where = {};
    where.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    std::memcpy(where.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(fd, reinterpret_cast<sockaddr*>(&where), length) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    return true;
}

// Error box tools that leave a mark when they are started.
void writeMarkingBoxes(const fs::path& folder, const fs::path& mark) {
    fs::create_directories(folder);
    for (const char* tool : {"zenity", "kdialog", "xmessage"}) {
        const fs::path path = folder / tool;
        testing_support::writeText(path.string(), "#!/bin/sh\necho " + std::string(tool) + " >>" + mark.string() + "\n");
        fs::permissions(path, fs::perms::owner_all);
    }
}

std::vector<std::string> gBoxes;
bool recordBox(const std::string&, const std::string& text) {
    gBoxes.push_back(text);
    return true;
}

TEST(FailedStart, TooFewDescriptorsIsNotAMissingDisplay) {
    cScratchDir dir;
    fixture::writeAll();
    runIsolated([&] {
        platform::setMessageBox(recordBox);
        const rlimit few = {8, 8};
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
        const std::string out = runFailedStart();
        EXPECT_EQ(out.rfind("Too few file descriptors: Lumora And Vexmoor needs", 0), 0u) << out;
        EXPECT_NE(out.find("its limit of 8 open files"), std::string::npos) << out;
        EXPECT_EQ(gBoxes, std::vector<std::string>{out.substr(0, out.size() - 1)});
    });
}

TEST(FailedStart, ADisplayThatNeverAnswersIsAnErrorWithoutABox) {
    cScratchDir dir;
    fixture::writeAll();
    writeMarkingBoxes("boxes", dir.path() / "box-shown");
    int listener = -1;
    int display = 400;
    while (!listenAsSilentDisplay(display, listener)) ASSERT_LT(++display, 500) << "no free display number";
    runIsolated(
        [&] {
            setenv("PATH", (dir.path() / "boxes").c_str(), 1);
            setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            const std::string out = runFailedStart();
            EXPECT_EQ(out, "The desktop display :" + std::to_string(display) +
                               " does not answer: Lumora And Vexmoor waited " +
                               std::to_string(platform::kDisplayPatienceSeconds) +
                               " s for it and cannot open its window.\n");
            EXPECT_FALSE(fs::exists("box-shown")) << "a box was started on the silent display";
        },
        3 * platform::kDisplayPatienceSeconds);
    close(listener);
}

// ---- Stop signals.

// A child process that runs `body` with a pipe back to the test.
class cChild {
public:
    explicit cChild(const std::function<void(int report)>& body) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        mPid = fork();
        if (mPid == 0) {
            close(fds[0]);
            body(fds[1]);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        close(fds[1]);
        mReport = fds[0];
    }
    ~cChild() {
        if (mPid > 0 && !mEnded) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        close(mReport);
    }

    // The next byte the child reports; -1 when none came within `seconds`.
    int report(int seconds) {
        pollfd watch = {mReport, POLLIN, 0};
        unsigned char byte = 0;
        if (poll(&watch, 1, seconds * 1000) <= 0 || read(mReport, &byte, 1) != 1) return -1;
        return byte;
    }

    void signal(int number) { kill(mPid, number); }

    // Whether the child has its own handler for `number` now.
    bool catches(int number) {
        std::ifstream status("/proc/" + std::to_string(mPid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1)) & 1;
        }
        return false;
    }

    // Its wait status once it has ended, or nothing when it is still running after `seconds`.
    std::optional<int> end(double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (Clock::now() < deadline) {
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mEnded = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

private:
    pid_t mPid = -1;
    int mReport = -1;
    bool mEnded = false;
};

void say(int fd, unsigned char byte) { EXPECT_EQ(write(fd, &byte, 1), 1); }

struct Stop {
    int signal;
    std::int8_t mode;
};

std::string stopName(const Stop& stop) {
    const char* modes[] = {"menu", "play", "splash", "instructions"};
    return std::string(sigabbrev_np(stop.signal)) + "_on_the_" + modes[stop.mode];
}

class StopSignal : public ::testing::TestWithParam<Stop> {
protected:
    void SetUp() override { fixture::writeAll(); }
    cScratchDir dir;
};

// The game's main loop ends at its next pass, on whatever screen it shows:
// the splash too, long before its five seconds are up. The game shuts down
// and the process then ends as the signal ends a program.
TEST_P(StopSignal, EndsTheGameFromItsScreen) {
    const Stop stop = GetParam();
    cChild child([&](int report) {
        cGame game;
        GameProbe probe(game);
        ::testing::internal::CaptureStdout();
        if (!game.init()) _exit(3);
        ::testing::internal::GetCapturedStdout();
        probe.setMode(stop.mode);
        say(report, 'r');
        game.run();
        say(report, static_cast<unsigned char>(probe.mode()));
        game.end();
        platform::endAsStopSignalAsks();
    });
    ASSERT_EQ(child.report(20), 'r') << "the game did not start";
    child.signal(stop.signal);
    const std::optional<int> status = child.end(5);
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the signal";
    EXPECT_EQ(child.report(0), stop.mode) << "the game left its screen before it ended";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "ended with status " << WEXITSTATUS(*status);
    EXPECT_EQ(WTERMSIG(*status), stop.signal);
}

std::vector<Stop> stops() {
    std::vector<Stop> list;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) list.push_back({signal, MODE_SPLASH});
    for (std::int8_t mode : {MODE_INSTRUCTIONS, MODE_MENU, MODE_GAME}) list.push_back({SIGTERM, mode});
    return list;
}

INSTANTIATE_TEST_SUITE_P(EachScreen, StopSignal, ::testing::ValuesIn(stops()),
                         [](const auto& info) { return stopName(info.param); });

// Stuck where no pass comes round (as in a call to a display that has stopped
// answering, which goes back to waiting when a signal interrupts it): the
// first signal is taken but cannot end the loop; the second ends the process.
TEST(StopSignals, ASecondOneEndsAStuckGameAtOnce) {
    cScratchDir dir;
    fixture::writeAll();
    cChild child([&](int report) {
        cGame game;
        ::testing::internal::CaptureStdout();
        if (!game.init()) _exit(3);
        ::testing::internal::GetCapturedStdout();
        int never[2];
        if (pipe(never) != 0) _exit(4);
        say(report, 'r');
        for (char byte = 0;;) {
            if (read(never[0], &byte, 1) == 1) break; // interrupted: waits again
        }
        say(report, 'x');
    });
    ASSERT_EQ(child.report(20), 'r') << "the game did not start";
    ASSERT_TRUE(child.catches(SIGTERM));
    child.signal(SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (child.catches(SIGTERM) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(child.catches(SIGTERM)) << "the first signal was not taken";
    EXPECT_FALSE(child.end(0.2).has_value()) << "the stuck game ended at the first signal";
    child.signal(SIGINT);
    const std::optional<int> status = child.end(5);
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the second signal";
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGINT);
}

// Started with hangups ignored (nohup), the game keeps ignoring them.
TEST(StopSignals, OneIgnoredAtTheStartStaysIgnored) {
    cScratchDir dir;
    fixture::writeAll();
    cChild child([&](int report) {
        std::signal(SIGHUP, SIG_IGN);
        cGame game;
        ::testing::internal::CaptureStdout();
        if (!game.init()) _exit(3);
        ::testing::internal::GetCapturedStdout();
        say(report, 'r');
        game.run();
        game.end();
        platform::endAsStopSignalAsks();
    });
    ASSERT_EQ(child.report(20), 'r') << "the game did not start";
    EXPECT_FALSE(child.catches(SIGHUP));
    child.signal(SIGHUP);
    EXPECT_FALSE(child.end(0.5).has_value()) << "a hangup ended the game started under nohup";
    child.signal(SIGTERM);
    const std::optional<int> status = child.end(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
}

} // namespace
