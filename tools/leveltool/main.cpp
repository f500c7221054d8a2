// lv-level: compiles, checks, shows, solves, analyzes, generates and replays the game's levels.
// A fault (a file it cannot read or write, a level that does not parse or is
// not fit to play, a bad command line) is thrown and printed by tool::run,
// exit 1; check and show report a bad file and go on to the next. Exit 2
// means "unsolvable", an answer.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis.h"
#include "generate.h"
#include "level.h"
#include "misleading.h"
#include "realm.h"
#include "replay.h"
#include "solver.h"
#include "toolMain.h"

namespace fs = std::filesystem;
using level::Board;
using level::cLevel;

namespace {

constexpr int kFault = tool::kFault;
// Not a fault but an answer: the level has no winning way, or generate found nothing.
constexpr int kUnsolvable = 2;

const char* const kUsage =
    "usage: lv-level compile LEVEL.txt OUTDIR N   write OUTDIR/lumoraN.map and OUTDIR/vexmoorN.map\n"
    "       lv-level check [--data DIR] FILE...    is each map or level text fit to play, and does it\n"
    "                                              show what it is (the menu's pictures in DIR)?\n"
    "       lv-level show FILE...                  the boards as text\n"
    "       lv-level solve [--per-board] LEVEL.txt\n"
    "       lv-level solve [--per-board] LEFT.map RIGHT.map\n"
    "                                              fewest orders that win the level\n"
    "       lv-level analyze [--trace] LEVEL.txt | LEFT.map RIGHT.map\n"
    "                                              what the level asks of the player\n"
    "       lv-level generate [--seed N] [--orders MIN..MAX] [--ratio R] [--cells MAX]\n"
    "                [--needs LIST|all] [--dead-ends MIN..MAX] [--turns MAX] [--kills MAX]\n"
    "                [--unique] [--all-reached] [--facing LIST] [--kinds .#~] [--tries N]\n"
    "                [--solo-tail MAX] [--straight MAX] [--alone MIN] [--keep-unreached]\n"
    "                [--sketch LEVEL.txt]\n"
    "                                              search for a level that meets them\n"
    "       lv-level replay LEVEL.txt [KEY...]      the level's replay: the keys (the solver's unless\n"
    "                                              given) with what follows each, to standard output\n"
    "       lv-level play [--data DIR] [--game PROGRAM] LEVEL.txt\n"
    "                                              the game on this level as level 1, from a data tree\n"
    "                                              of its own (DIR's, the build's by default)\n";

using tool::cUsageError;

// Only the extension decides: ".txt" is read as a level text, anything else as raw map bytes.
bool isLevelText(const std::string& path) { return fs::path(path).extension() == ".txt"; }

// Reports a board's problems under `name`; true when it has none.
bool reportProblems(const std::string& name, const unsigned char* bytes, std::size_t size) {
    const std::vector<std::string> problems = level::mapProblems(bytes, size);
    for (const std::string& p : problems) tool::complain(name + ": " + p);
    return problems.empty();
}

bool levelFit(const std::string& path, const cLevel& level) {
    bool fit = true;
    for (bool right : {false, true}) {
        const Board& board = right ? level.mRight : level.mLeft;
        const std::string name = path + " (" + realm::of(right).mName + ")";
        // The report comes before "&& fit" so the right board is still checked and reported after
        // the left one failed.
        fit = reportProblems(name, board.data(), board.size()) && fit;
    }
    return fit;
}

// A level text that must be fit to play: its problems are reported, then thrown.
cLevel readFitLevel(const std::string& path) {
    const cLevel level = level::readLevelText(path);
    if (!levelFit(path, level)) throw std::runtime_error(path + ": not fit to play");
    return level;
}

int compile(const std::vector<std::string>& args) {
    if (args.size() != 3) throw cUsageError("compile takes LEVEL.txt OUTDIR N");
    const std::string& number = args[2];
    // One to three digits with no leading zero, so the level is 1 to 999 and std::stoi can neither
    // fail nor overflow.
    if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos ||
        number[0] == '0') {
        throw std::runtime_error("the level number is written in digits from 1 up: " + number);
    }
    // The level must parse and be fit before either map file is written.
    level::writeMaps(args[1], std::stoi(number), readFitLevel(args[0]));
    return 0;
}

// What would mislead a player on a board, reported as its problems; true when nothing.
// A level text's boards are named by their realm; a lone map file by its path.
bool showsWhatItIs(const std::string& path, const Board& board, const level::cMenuCover* cover, bool rightSide) {
    // With a cover the board comes from a level text and is named by its realm; without one it is
    // a lone map file, named by its path.
    const std::string name = cover != nullptr ? path + " (" + realm::of(rightSide).mName + ")" : path;
    std::vector<std::string> problems = level::pictureProblems(board);
    if (cover != nullptr) {
        for (const std::string& p : cover->problems(board, rightSide)) problems.push_back(p);
    }
    for (const std::string& p : problems) tool::complain(name + ": " + p);
    return problems.empty();
}

// Checks every file, reporting each problem, and fails when any file is unfit.
// A level text is also checked against the menu, which shows both its boards.
int check(std::vector<std::string> files) {
    // --data is taken only as the first two arguments; otherwise the menu's pictures come from the
    // data beside the tool.
    std::string dataDir = level::dataBesideTool();
    if (files.size() >= 2 && files[0] == "--data") {
        dataDir = files[1];
        files.erase(files.begin(), files.begin() + 2);
    }
    if (files.empty()) throw cUsageError("check takes one file or more");
    std::optional<level::cMenuCover> cover;
    bool allFit = true;
    for (const std::string& path : files) {
        try {
            if (isLevelText(path)) {
                const cLevel level = level::readLevelText(path);
                // The menu cover is built once, on the first level text, and shared by every later
                // one; a run of map files alone never builds it.
                if (!cover) cover.emplace(dataDir);
                // '&', not '&&': both boards have their say.
                const bool shown = showsWhatItIs(path, level.mLeft, &*cover, false) &
                                   showsWhatItIs(path, level.mRight, &*cover, true);
                // levelFit runs first and always, so fitness problems are reported even when the
                // pictures already failed.
                const bool fit = levelFit(path, level) && shown;
                allFit = allFit && fit;
                std::printf("%s: %s\n", path.c_str(), fit ? "fit to play" : "NOT fit to play");
                for (bool right : {false, true}) {
                    const Board& board = right ? level.mRight : level.mLeft;
                    const std::string summary = level::mapSummary(board.data(), board.size());
                    std::printf(" %s\n%s", realm::of(right).mName, summary.c_str());
                }
            } else {
                const std::vector<unsigned char> bytes = level::readBytes(path);
                Board board{};
                // The picture check needs a whole board, so a short file is padded with holes and
                // a long one cut; the size itself is still judged below from the raw bytes.
                std::copy_n(bytes.begin(), std::min(bytes.size(), board.size()), board.begin());
                const bool shown = showsWhatItIs(path, board, nullptr, false);
                const bool fit = reportProblems(path, bytes.data(), bytes.size()) && shown;
                allFit = allFit && fit;
                std::printf("%s: %zu bytes, %s\n%s", path.c_str(), bytes.size(),
                            fit ? "fit to play" : "NOT fit to play",
                            level::mapSummary(bytes.data(), bytes.size()).c_str());
            }
        } catch (const std::runtime_error& e) {
            // A file that cannot be read or parsed is reported and counted unfit, and the next
            // file is still checked.
            tool::complain(e.what());
            allFit = false;
        }
    }
    return allFit ? 0 : kFault;
}

// Shows every file it can read; one it cannot is reported and fails the run.
int show(const std::vector<std::string>& files) {
    if (files.empty()) throw cUsageError("show takes one file or more");
    int status = 0;
    for (const std::string& path : files) {
        try {
            if (isLevelText(path)) {
                const std::string text = level::formatLevelText(level::readLevelText(path));
                std::printf("# %s\n%s", path.c_str(), text.c_str());
            } else {
                // No fitness check here: a broken or odd-sized map is still shown, a short one
                // padded with holes.
                const std::vector<unsigned char> bytes = level::readBytes(path);
                Board board{};
                for (std::size_t i = 0; i < board.size() && i < bytes.size(); ++i) board[i] = bytes[i];
                std::printf("# %s\n%s", path.c_str(), level::formatBoard(board).c_str());
            }
        } catch (const std::runtime_error& e) {
            tool::complain(e.what());
            status = kFault;
        }
    }
    return status;
}

void printAlone(const char* side, const Board& board) {
    // The board is solved alone, without the other board.
    const level::cPlan plan = level::solveBoard(board);
    if (plan.mSolved) {
        std::printf("%s alone: %zu\n", side, plan.mOrders.size());
    } else {
        std::printf("%s alone: unsolvable\n", side);
    }
}

// A level from one level text or two map files.
cLevel readLevel(const std::vector<std::string>& args, const char* command) {
    // A single level text must also be fit; two maps are each checked by readMap. A single map
    // file falls through to the usage error.
    if (args.size() == 1 && isLevelText(args[0])) return readFitLevel(args[0]);
    if (args.size() != 2) throw cUsageError(std::string(command) + " takes a level text or two maps");
    return level::readMaps(args[0], args[1]);
}

int solve(std::vector<std::string> args) {
    bool perBoard = false;
    if (!args.empty() && args[0] == "--per-board") {
        perBoard = true;
        args.erase(args.begin());
    }
    const cLevel level = readLevel(args, "solve");

    const level::cPlan plan = level::solveLevel(level);
    if (!plan.mSolved) {
        std::printf("unsolvable\n");
    } else {
        std::string keys;
        for (level::eOrder order : plan.mOrders) {
            if (!keys.empty()) keys += ' ';
            keys += level::keyName(order);
        }
        std::printf("orders: %zu\nkeys: %s\n", plan.mOrders.size(), keys.c_str());
    }
    // The per-board lines are printed even when the level as a whole is unsolvable.
    if (perBoard) {
        printAlone("left", level.mLeft);
        printAlone("right", level.mRight);
    }
    return plan.mSolved ? 0 : kUnsolvable;
}

// Where a hero stands after an order: "x,y facing", and "home" on its goal.
std::string heroPlace(const cHero& hero) {
    return std::to_string(hero.getX()) + "," + std::to_string(hero.getY()) + " " +
           tile::directionName(hero.getDir()) + (hero.won() ? " home" : "");
}

int analyze(std::vector<std::string> args) {
    bool trace = false;
    if (!args.empty() && args[0] == "--trace") {
        trace = true;
        args.erase(args.begin());
    }
    const cLevel level = readLevel(args, "analyze");
    const level::cAnalysis analysis = level::analyzeLevel(level);
    std::fputs(level::formatAnalysis(analysis).c_str(), stdout);
    if (trace) {
        // The plan played on the model, one line an order.
        level::cPuzzle puzzle({level.mLeft, level.mRight});
        std::vector<cHero> heroes = puzzle.start();
        std::printf("trace: start | %s | %s\n", heroPlace(heroes[0]).c_str(), heroPlace(heroes[1]).c_str());
        for (level::eOrder order : analysis.mPlan) {
            puzzle.give(heroes, order);
            std::printf("trace: %s | %s | %s\n", level::keyName(order), heroPlace(heroes[0]).c_str(),
                        heroPlace(heroes[1]).c_str());
        }
    }
    return analysis.mSolved ? 0 : kUnsolvable;
}

// Accepts only a whole string that is a finite number of at least 0: "", "3x", "-1" and "inf" are
// all refused.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value) && value >= 0;
}

// "MIN..MAX", "MIN.." or "..MAX".
bool parseRange(const std::string& text, double& low, double& high) {
    // A side left empty keeps whatever the caller put in `low` or `high`. Example: "..40" keeps
    // low and sets high to 40; "5..3" is refused.
    const auto dots = text.find("..");
    if (dots == std::string::npos) return false;
    const std::string a = text.substr(0, dots), b = text.substr(dots + 2);
    if (!a.empty() && !parseNumber(a, low)) return false;
    if (!b.empty() && !parseNumber(b, high)) return false;
    return low <= high;
}

// The wish on the command line; a sketch it names is read into `sketch`.
level::cWish readWish(const std::vector<std::string>& args, cLevel& sketch) {
    level::cWish wish;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--unique") {
            wish.mUnique = true;
            continue;
        }
        if (flag == "--all-reached") {
            wish.mAllReached = true;
            continue;
        }
        if (flag == "--keep-unreached") {
            wish.mKeepUnreached = true;
            continue;
        }
        if (i + 1 >= args.size()) throw cUsageError(flag + " needs a value");
        const std::string& value = args[++i];
        // The defaults for open ranges, so "--orders 10.." means 10 and up.
        double low = 0, high = 1e9, number = 0;
        bool ok = true;
        if (flag == "--seed") {
            // Only whole numbers at least 0, which the cast then keeps unchanged.
            ok = parseNumber(value, number) && number == std::floor(number);
            wish.mSeed = static_cast<std::uint64_t>(number);
        } else if (flag == "--orders") {
            ok = parseRange(value, low, high);
            // A fractional minimum rounds up and the maximum is capped at 1e6 so the int cast
            // stays in range; "--orders 2.5.." gives 3 to 1000000.
            wish.mOrdersMin = static_cast<int>(std::ceil(low));
            wish.mOrdersMax = static_cast<int>(std::min(high, 1e6));
        } else if (flag == "--ratio") {
            ok = parseNumber(value, wish.mRatio);
        } else if (flag == "--cells") {
            ok = parseNumber(value, number) && number >= 3 && number <= tile::kCells;
            wish.mCellsMax = static_cast<int>(number);
        } else if (flag == "--needs") {
            ok = level::mechanicsNamed(value, wish.mNeeds);
        } else if (flag == "--dead-ends") {
            // Dead ends are given in percent, so the open upper end is 100; "--dead-ends 10..40"
            // becomes the shares 0.1 to 0.4.
            high = 100;
            ok = parseRange(value, low, high);
            wish.mDeadMin = low / 100;
            wish.mDeadMax = high / 100;
        } else if (flag == "--turns") {
            ok = parseNumber(value, number);
            // Percent as well: "--turns 25" allows a turn share of 0.25, and --kills works the
            // same way.
            wish.mTurnsMax = number / 100;
        } else if (flag == "--kills") {
            ok = parseNumber(value, number);
            wish.mKillsMax = number / 100;
        } else if (flag == "--facing") {
            ok = level::facingsNamed(value, wish.mFacing);
        } else if (flag == "--kinds") {
            // Every letter must be one of kLaidKinds, so edits can be narrowed to fewer kinds but
            // never given new ones.
            ok = value.find_first_not_of(level::kLaidKinds) == std::string::npos;
            wish.mKinds = value;
        } else if (flag == "--solo-tail" || flag == "--straight" || flag == "--alone") {
            // Whole numbers from 0 to 1000; the single int goes into whichever field the flag
            // names.
            ok = parseNumber(value, number) && number == std::floor(number) && number <= 1000;
            (flag == "--solo-tail" ? wish.mSoloTailMax : flag == "--straight" ? wish.mStraightMax : wish.mAloneMin) =
                static_cast<int>(number);
        } else if (flag == "--sketch") {
            // The sketch lives in the caller's `sketch` and the wish only points at it, so
            // `sketch` must outlive every use of the wish.
            sketch = level::readLevelText(value);
            wish.mSketch = &sketch;
        } else if (flag == "--tries") {
            ok = parseNumber(value, number) && number >= 1;
            wish.mTries = static_cast<long>(number);
        } else {
            throw cUsageError("generate has no option " + flag);
        }
        // A value is stored before it is judged, but a bad one always ends here in a usage error,
        // so no wish holding it is returned.
        if (!ok) throw cUsageError(flag + " " + value + ": not a value it takes");
    }
    return wish;
}

int generate(const std::vector<std::string>& args) {
    cLevel sketch;
    // `sketch` lives in this frame so the wish's pointer to it stays valid through the whole
    // search.
    const level::cFound found = level::generate(readWish(args, sketch));
    if (!found.mFound) {
        tool::complain("no level found in " + std::to_string(found.mCandidates) + " candidates");
        // Finding nothing is answered like an unsolvable level, with exit 2.
        return kUnsolvable;
    }
    std::printf("# Made by lv-level generate from %ld candidates.\n", found.mCandidates);
    const std::string figures = level::formatAnalysis(found.mAnalysis);
    // Each line of the analysis goes out behind "#   ", so the figures are comment lines and the
    // whole output reads back as a level text.
    for (std::size_t start = 0; start < figures.size();) {
        const std::size_t end = figures.find('\n', start);
        std::printf("#   %s\n", figures.substr(start, end - start).c_str());
        start = end + 1;
    }
    std::fputs(level::formatLevelText(found.mLevel).c_str(), stdout);
    return 0;
}

int replayLevel(const std::vector<std::string>& args) {
    if (args.empty()) throw cUsageError("replay takes a level text and maybe keys");
    const cLevel level = readFitLevel(args[0]);
    std::vector<level::eOrder> orders;
    // Keys are checked before anything is solved, so a misspelled key fails at once.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto order = puzzle::orderNamed(args[i]);
        if (!order) throw std::runtime_error("'" + args[i] + "' is no key (up, left, right, down)");
        orders.push_back(*order);
    }
    // Without keys the solver's plan is replayed; an unsolvable level then has nothing to replay.
    if (args.size() == 1) {
        const level::cPlan plan = level::solveLevel(level);
        if (!plan.mSolved) {
            tool::complain(args[0] + ": unsolvable, give the keys to replay");
            return kUnsolvable;
        }
        orders = plan.mOrders;
    }
    const std::string header =
        "# The replay of " + fs::path(args[0]).filename().string() + ", made by: lv-level replay " + args[0] + "\n"
        "# Each line: the key, then after the game's pass that took it both heroes'\n"
        "# column, row, facing and state, and the sounds heard; the last line how the level ended.\n";
    std::fputs(replay::record(level, orders, header).c_str(), stdout);
    return 0;
}

// The running game's process id, 0 while none runs; a global because the signal handler reads it.
pid_t gGame = 0;
// A terminal's Ctrl+C reaches the game too; a kill is passed on to it. Either
// way the tool waits for the game's end and clears its folder.
void passOnToGame(int signal) {
    // Only kill is called here, a call that may be made inside a signal handler.
    if (gGame > 0) kill(gGame, signal);
}

// The game started on a level as level 1: in a temporary folder whose data/
// links to every file of the data tree but level 1's maps, written there anew,
// so that the shipped maps stay as they are. The folder goes when the game ends.
int play(std::vector<std::string> args) {
    // The tool's own path, read through Linux's /proc, so the game is looked for beside the tool
    // by default.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    fs::path data = level::dataBesideTool();
    fs::path game = self.parent_path() / "lumora-vexmoor";
    // --data and --game are taken only in front of the level text, in either order, each followed
    // by its value.
    while (args.size() >= 2 && (args[0] == "--data" || args[0] == "--game")) {
        (args[0] == "--data" ? data : game) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1) throw cUsageError("play takes a level text");
    const cLevel level = readFitLevel(args[0]);
    data = fs::absolute(data);
    game = fs::absolute(game);
    // Both paths are made absolute because the game later runs in another folder, and both are
    // checked before the temporary folder exists.
    if (!fs::is_directory(data / "levels")) throw std::runtime_error("no game data in " + data.string());
    if (!fs::exists(game)) throw std::runtime_error("no game at " + game.string());

    std::string pattern = (fs::temp_directory_path() / "lv-play-XXXXXX").string();
    // mkdtemp makes the folder and writes its unique name over the XXXXXX in place, so `pattern`
    // now names it.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + pattern);
    const fs::path root = pattern;
    // Stays kFault unless the game exits normally.
    int status = kFault;
    try {
        const fs::path levels = root / "data" / "levels";
        fs::create_directories(levels);
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            // Everything in data/ except levels/ is a link to the original; levels/ is a real
            // folder so level 1's maps can be replaced without touching the shipped ones.
            if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(data / "levels")) {
            const std::string name = entry.path().filename().string();
            // Level 1's two maps get no links, so writeMaps below creates real files there rather
            // than writing through links into the data tree.
            if (name != realm::levelMapName(1, false) && name != realm::levelMapName(1, true)) {
                fs::create_symlink(entry.path(), levels / name);
            }
        }
        level::writeMaps(levels.string(), 1, level);
        // Flushed before fork; otherwise text still in the buffer would be written by both
        // processes.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("cannot start " + game.string());
        if (child == 0) {
            // The child restores default handling for both signals before it becomes the game.
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            // The temporary folder becomes the game's working folder, so a relative data/ path
            // finds the links.
            if (chdir(root.c_str()) == 0) execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
            std::perror(game.c_str());
            // _exit skips the atexit work and stdio flush that belong to the parent; 127 is the
            // shell's code for a program that could not be run.
            _exit(127);
        }
        gGame = child;
        // Ctrl+C reaches the whole foreground process group, so the game gets it directly while
        // the tool ignores it and lives on to clean up; a SIGTERM sent to the tool alone is passed
        // on.
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGTERM, passOnToGame);
        int wstatus = 0;
        // The handler can interrupt waitpid with EINTR; the wait is simply retried until the game
        // has ended.
        while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
        }
        // The game's own exit code passes through; a game ended by a signal counts as a fault.
        status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : kFault;
    } catch (...) {
        // The folder is removed on any failure too, before the error goes on.
        fs::remove_all(root);
        throw;
    }
    fs::remove_all(root); // the links, never what they lead to
    return status;
}

int run(const std::string& command, const std::vector<std::string>& args) {
    if (command == "compile") return compile(args);
    if (command == "check") return check(args);
    if (command == "show") return show(args);
    if (command == "solve") return solve(args);
    if (command == "analyze") return analyze(args);
    if (command == "generate") return generate(args);
    if (command == "replay") return replayLevel(args);
    if (command == "play") return play(args);
    if (command == "help" || command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Any other word is a usage error for tool::run to report.
    throw cUsageError("no command '" + command + "'");
}

} // namespace

int main(int argc, char** argv) {
    // argv[1] names the command and the rest are its arguments; with no command at all, the thrown
    // usage error is reported by tool::run.
    return tool::run("lv-level", kUsage, [&] {
        if (argc < 2) throw cUsageError("no command");
        return run(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    });
}
