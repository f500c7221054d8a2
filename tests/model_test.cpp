// The puzzle model: tile bytes, level map files, turning, the movement rules
// and the hero's pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "cWorld.h"
#include "testSupport.h"

using testing_support::loadRows;
using testing_support::cScratchDir;
using testing_support::cSoundLog;
using testing_support::writeFile;
using Names = std::vector<std::string>;

namespace {

// Builds a map file's bytes, all set to one value; 104 of them fill a whole board of 8 columns by
// 13 rows.
std::vector<unsigned char> filled(std::size_t size, unsigned char value) {
    return std::vector<unsigned char>(size, value);
}

} // namespace

// Each case is one map byte and the kinds it must read as. The hero-start rows show the facing:
// 0x10 gives 4 (south), 0x35 gives 1 (north), 0x55 gives 8 (west) and 0x75 gives 2 (east).
TEST(TileByte, KindsAndStartDirections) {
    struct Case {
        unsigned char byte;
        bool hole, blocker, slide, goal, heroStart;
        signed char dir;
    };
    const Case cases[] = {
        {0x00, true, false, false, false, false, 0},  {0x05, false, false, false, false, false, 0},
        {0x80, false, false, false, false, false, 0}, {0x25, false, true, false, false, false, 0},
        {0x20, false, true, false, false, false, 0},  {0x45, false, false, true, false, false, 0},
        {0x65, false, false, false, true, false, 0},  {0xE0, false, false, false, true, false, 0},
        {0x10, false, false, false, false, true, 4},  {0x35, false, false, false, false, true, 1},
        {0x55, false, false, false, false, true, 8},  {0x75, false, false, false, false, true, 2},
    };
    for (const Case& c : cases) {
        // The file tests below show that widen sign-extends, so 0xE0 becomes a large value that
        // must still read as a goal.
        const std::uint32_t t = tile::widen(c.byte);
        // Labels a failure with the byte as a number, since a raw char would print as an
        // unreadable character.
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(tile::isHole(t), c.hole);
        EXPECT_EQ(tile::isBlocker(t), c.blocker);
        EXPECT_EQ(tile::isSlide(t), c.slide);
        EXPECT_EQ(tile::isGoal(t), c.goal);
        EXPECT_EQ(tile::isHeroStart(t), c.heroStart);
        // A facing only has a meaning for hero-start bytes, so it is checked for those alone.
        if (c.heroStart) {
            EXPECT_EQ(tile::startDirection(t), c.dir);
        }
    }
}

// dir is declared before world, so it is built first and destroyed last.
class WorldFiles : public ::testing::Test {
protected:
    cScratchDir dir;
    cWorld world{false};
};

// Cells are stored row by row, eight to a row, so cell (x, y) is byte y*8 + x. For example (0, 1)
// is byte 8, holding 9, and (7, 12) is byte 103, holding 104.
TEST_F(WorldFiles, GetTileReadsEveryCellAndHolesOffTheBoard) {
    std::vector<unsigned char> bytes(104);
    for (int i = 0; i < 104; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
    writeFile("m.map", bytes);
    world.loadMap("m.map");
    EXPECT_EQ(world.getTile(0, 0), 1u);
    EXPECT_EQ(world.getTile(7, 0), 8u);
    EXPECT_EQ(world.getTile(0, 1), 9u);
    EXPECT_EQ(world.getTile(7, 12), 104u);
    // One column or one row past the board reads as 0, a hole, rather than failing.
    EXPECT_EQ(world.getTile(8, 0), 0u);
    EXPECT_EQ(world.getTile(0, 13), 0u);
    // -1 converted to unsigned is 4294967295, so a coordinate one below zero must also fall off
    // the board and read as a hole.
    const unsigned minusOne = static_cast<unsigned>(static_cast<int>(static_cast<signed char>(-1)));
    EXPECT_EQ(world.getTile(minusOne, 0), 0u);
    EXPECT_EQ(world.getTile(0, minusOne), 0u);
}

TEST_F(WorldFiles, EveryByteValueIsOneCellSignWidened) {
    // 0x0A, 0x0D and 0x1A are line feed, carriage return and Ctrl-Z, bytes a text-mode read could
    // alter or stop on; each must still fill exactly one cell.
    std::vector<unsigned char> bytes = {0x0A, 0x0D, 0x1A, 0xFF, 0x80};
    bytes.resize(104, 0x01);
    writeFile("m.map", bytes);
    world.loadMap("m.map");
    EXPECT_EQ(world.getTile(0, 0), 0x0Au);
    EXPECT_EQ(world.getTile(1, 0), 0x0Du);
    EXPECT_EQ(world.getTile(2, 0), 0x1Au);
    // Sign extension turns 0xFF into 0xFFFFFFFF and 0x80 into 0xFFFFFF80, rather than filling with
    // zeros.
    EXPECT_EQ(world.getTile(3, 0), 4294967295u);
    EXPECT_EQ(world.getTile(4, 0), 0xFFFFFF80u);
    EXPECT_EQ(world.getTile(5, 0), 1u);
    // 0x1A and 0xFF carry the hero mark; the last one in file order places the hero.
    ASSERT_NE(world.getHero(), nullptr);
    // 0xFF has the same 0x60 facing bits as 0x70, an east start, so the hero at column 3 faces
    // east.
    EXPECT_EQ(world.getHero()->getX(), 3);
    EXPECT_EQ(world.getHero()->getDir(), tile::kEast);
}

// A world that has loaded nothing has no hero, and dumpMap prints 13 rows of 8 zeros, each value
// followed by a tab.
TEST_F(WorldFiles, NewWorldIsAllHolesWithoutHero) {
    EXPECT_EQ(world.getHero(), nullptr);
    ::testing::internal::CaptureStdout();
    world.dumpMap();
    std::string expected;
    for (int y = 0; y < 13; ++y) expected += "0\t0\t0\t0\t0\t0\t0\t0\t\n";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
}

// dumpMap prints each widened tile as unsigned, so byte 0xFF shows as 4294967295 and 0x65 shows as
// 101.
TEST_F(WorldFiles, DumpMapPrintsUnsignedValues) {
    std::vector<unsigned char> bytes(104, 0);
    bytes[0] = 0xFF;
    bytes[7] = 0x65;
    bytes[103] = 0x01;
    writeFile("m.map", bytes);
    world.loadMap("m.map");
    ::testing::internal::CaptureStdout();
    world.dumpMap();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "4294967295\t0\t0\t0\t0\t0\t0\t101\t\n");
    // Searching back from the character before the final newline finds the end of the
    // second-to-last row, which leaves just the last row.
    EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), "0\t0\t0\t0\t0\t0\t0\t1\t\n");
}

// Byte index i is cell (i % 8, i / 8), so index 9 is (1, 1) and index 50 is (2, 6). In the last
// case the east mark at index 2 is passed over for the later north mark at index 50.
TEST_F(WorldFiles, HeroMarksPlaceTheHeroOnTheLastOne) {
    struct Case {
        std::vector<std::pair<int, unsigned char>> marks;
        int x, y;
        signed char dir;
    };
    const Case cases[] = {
        {{{9, 0x10}}, 1, 1, tile::kSouth},
        {{{9, 0x30}}, 1, 1, tile::kNorth},
        {{{9, 0x50}}, 1, 1, tile::kWest},
        {{{9, 0x70}}, 1, 1, tile::kEast},
        {{{2, 0x70}, {50, 0x31}}, 2, 6, tile::kNorth},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes(104, 0x01);
        for (auto [index, byte] : c.marks) bytes[index] = byte;
        writeFile("m.map", bytes);
        // A new world for each case, so every hero found comes from this case's file alone.
        cWorld fresh(true);
        fresh.loadMap("m.map");
        ASSERT_NE(fresh.getHero(), nullptr);
        EXPECT_EQ(fresh.getHero()->getX(), c.x);
        EXPECT_EQ(fresh.getHero()->getY(), c.y);
        EXPECT_EQ(fresh.getHero()->getDir(), c.dir);
        EXPECT_TRUE(fresh.getHero()->alive());
        EXPECT_FALSE(fresh.getHero()->won());
        // Every mark keeps its byte on the board.
        for (auto [index, byte] : c.marks) EXPECT_EQ(fresh.getTile(index % 8, index / 8), byte);
    }
}

TEST_F(WorldFiles, MapWithoutHeroKeepsTheHeroAndItsFlags) {
    loadRows(world, {"v", " "});
    world.moveHeroForward(); // falls into the hole below
    cHero* before = world.getHero();
    ASSERT_FALSE(before->alive());
    writeFile("m.map", filled(104, 0x65));
    world.loadMap("m.map");
    // A map without a hero mark keeps the same hero object, with its cell, its death and its
    // running fall animation. The board is still replaced by the new bytes.
    EXPECT_EQ(world.getHero(), before);
    EXPECT_EQ(before->getY(), 1);
    EXPECT_FALSE(before->alive());
    EXPECT_TRUE(before->animating());
    EXPECT_EQ(world.getTile(0, 0), 0x65u);
}

TEST_F(WorldFiles, UnreadableFileKeepsBoardAndHero) {
    loadRows(world, {".>."});
    cHero* hero = world.getHero();
    // Both a missing file and a directory fail to load. The old board stays, with '.' read as 0x01
    // and '>' as 0x71.
    world.loadMap("no-such-file.map");
    std::filesystem::create_directory("a-directory.map");
    world.loadMap("a-directory.map");
    EXPECT_EQ(world.getHero(), hero);
    EXPECT_EQ(world.getTile(0, 0), 0x01u);
    EXPECT_EQ(world.getTile(1, 0), 0x71u);
}

TEST_F(WorldFiles, LongAndShortFiles) {
    // Longer: the first 104 bytes count, the rest is never read.
    std::vector<unsigned char> longer(104, 0x02);
    // The bytes past 104 are 0x10, which are hero marks; the hero staying the same object shows
    // that none of them was read.
    longer.resize(200, 0x10);
    writeFile("long.map", longer);
    loadRows(world, {"v"});
    cHero* hero = world.getHero();
    world.loadMap("long.map");
    EXPECT_EQ(world.getHero(), hero);
    EXPECT_EQ(world.getTile(7, 12), 2u);

    // Shorter: cells past the end are holes; a hero byte at the end places one hero there.
    std::vector<unsigned char> shorter(10, 0x03);
    shorter[9] = 0x10;
    writeFile("short.map", shorter);
    world.loadMap("short.map");
    ASSERT_NE(world.getHero(), nullptr);
    // The mark is the short file's last byte, byte 9, so it lands at (1, 1). Byte 10, cell (2, 1),
    // is past the end and reads as a hole.
    EXPECT_EQ(world.getHero()->getX(), 1);
    EXPECT_EQ(world.getHero()->getY(), 1);
    EXPECT_EQ(world.getTile(0, 1), 3u);
    EXPECT_EQ(world.getTile(1, 1), 0x10u);
    EXPECT_EQ(world.getTile(2, 1), 0u);
    EXPECT_EQ(world.getTile(7, 12), 0u);

    // Empty: a board of holes, the hero untouched.
    hero = world.getHero();
    // Unlike an unreadable file, an empty file does load: every cell becomes a hole, and with no
    // hero mark the hero object stays.
    writeFile("empty.map", {});
    world.loadMap("empty.map");
    EXPECT_EQ(world.getHero(), hero);
    EXPECT_EQ(world.getTile(0, 0), 0u);
    EXPECT_EQ(world.getTile(0, 1), 0u);
}

TEST(HeroTurning, TurnsAndTheWonHeroStandsStill) {
    // Both tables are indexed by facing, where 1 is north, 2 east, 4 south and 8 west; the unused
    // slots are zero. For example cw[1] is 2, so north turns clockwise to east.
    const signed char cw[] = {0, 2, 4, 0, 8, 0, 0, 0, 1};
    const signed char ccw[] = {0, 8, 1, 0, 2, 0, 0, 0, 4};
    for (signed char dir : {1, 2, 4, 8}) {
        cHero a(dir, 0, 0, false);
        a.rotCW();
        EXPECT_EQ(a.getDir(), cw[dir]);
        cHero b(dir, 0, 0, false);
        b.rotCCW();
        EXPECT_EQ(b.getDir(), ccw[dir]);
        // Three more clockwise turns make four in all and bring the hero back to its starting
        // facing.
        for (int i = 0; i < 3; ++i) a.rotCW();
        EXPECT_EQ(a.getDir(), dir);
    }
    // The log records only sounds played after it is made. Turning plays none, so the list holds
    // just the win and the fall.
    cSoundLog sounds;
    cHero winner(tile::kNorth, 0, 0, false);
    winner.win();
    // A hero that has won ignores both turns, while the fallen hero below still turns from north
    // to east.
    winner.rotCW();
    winner.rotCCW();
    EXPECT_EQ(winner.getDir(), tile::kNorth);
    cHero fallen(tile::kNorth, 0, 0, false);
    fallen.die();
    fallen.rotCW();
    EXPECT_EQ(fallen.getDir(), tile::kEast);
    EXPECT_EQ(sounds.names(), (Names{"win", "ohno"}));
}

TEST(HeroStepping, StepsWithoutLookingAndDiesAgainKeepingItsFrame) {
    cSoundLog sounds;
    cHero hero(tile::kWest, 0, 0, false);
    // cHero's own moveForward looks at no board: facing west from column 0, it goes to -1 and
    // plays a step.
    hero.moveForward();
    EXPECT_EQ(hero.getX(), -1);
    hero.die();
    hero.getSprite();
    hero.getSprite();
    // Dying again during a running fall replays "ohno", but the frame stays at 2 from the two
    // getSprite calls.
    hero.die();
    EXPECT_EQ(hero.frame(), 2);
    EXPECT_EQ(sounds.names(), (Names{"step", "ohno", "ohno"}));
}

// The movement rules, each case a small board with the hero's start and the
// cues and outcome one forward order produces.
struct MoveCase {
    const char* name;
    std::vector<std::string> rows;
    bool result;
    int x, y;
    bool alive, won;
    Names sounds;
};

// gtest calls this to print a failing parameter, so the case's name is shown instead of raw struct
// bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovementRules : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovementRules, OneForwardOrder) {
    const MoveCase& c = GetParam();
    cWorld world(false);
    loadRows(world, c.rows);
    // The log is made after loadRows, so only the one move's sounds are recorded.
    cSoundLog sounds;
    EXPECT_EQ(world.moveHeroForward(), c.result);
    const cHero* hero = world.getHero();
    EXPECT_EQ(hero->getX(), c.x);
    EXPECT_EQ(hero->getY(), c.y);
    EXPECT_EQ(hero->alive(), c.alive);
    EXPECT_EQ(hero->won(), c.won);
    EXPECT_EQ(sounds.names(), c.sounds);
}

// In the rows, '>' '<' '^' 'v' are hero starts by facing, '.' is floor, '#' a blocker, ' ' a hole,
// 'G' a goal and '~' a slide. A slide carries the hero on with one "step" per cell, and leaving
// the board acts like a hole. A blocker returns false even after a slide, as in slidesIntoBlocker
// ending on x 3. In ontoAnotherStartCell the later '<' places the hero, which walks onto the 'v'
// cell as onto floor.
INSTANTIATE_TEST_SUITE_P(
    Forward, MovementRules,
    ::testing::Values(
        MoveCase{"floor", {">."}, true, 1, 0, true, false, {"step"}},
        MoveCase{"blocker", {">#"}, false, 0, 0, true, false, {}},
        MoveCase{"hole", {"> ."}, true, 1, 0, false, false, {"step", "ohno"}},
        MoveCase{"eastEdge", {".......>"}, true, 8, 0, false, false, {"step", "ohno"}},
        MoveCase{"westEdge", {"<"}, true, -1, 0, false, false, {"step", "ohno"}},
        MoveCase{"northEdge", {"^"}, true, 0, -1, false, false, {"step", "ohno"}},
        MoveCase{"southEdge", {"", "", "", "", "", "", "", "", "", "", "", "", "v"}, true, 0, 13, false,
                 false, {"step", "ohno"}},
        MoveCase{"goal", {">G"}, true, 1, 0, true, true, {"step", "win"}},
        MoveCase{"slidesIntoBlocker", {">~~~#"}, false, 3, 0, true, false, {"step", "step", "step"}},
        MoveCase{"slideIntoHole", {">~ "}, true, 2, 0, false, false, {"step", "step", "ohno"}},
        MoveCase{"slideIntoGoal", {">~G"}, true, 2, 0, true, true, {"step", "step", "win"}},
        MoveCase{"slideIntoFloor", {">~~."}, true, 3, 0, true, false, {"step", "step", "step"}},
        MoveCase{"slideOffTheEdge", {".....>~~"}, true, 8, 0, false, false,
                 {"step", "step", "step", "ohno"}},
        MoveCase{"slideDownAColumn", {"v", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~"},
                 true, 0, 13, false, false,
                 {"step", "step", "step", "step", "step", "step", "step", "step", "step", "step", "step",
                  "step", "step", "ohno"}},
        MoveCase{"ontoAnotherStartCell", {"v<"}, true, 0, 0, true, false, {"step"}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Once the first move lands on the goal, every later forward order returns false, with no move and
// no sound.
TEST(MovementRulesOverTime, AHeroOnItsGoalIsRefusedForever) {
    cWorld world(true);
    loadRows(world, {">G."});
    world.moveHeroForward();
    cSoundLog sounds;
    EXPECT_FALSE(world.moveHeroForward());
    EXPECT_FALSE(world.moveHeroForward());
    EXPECT_EQ(world.getHero()->getX(), 1);
    EXPECT_TRUE(sounds.names().empty());
}

TEST(MovementRulesOverTime, AStoppedSlideDoesNotCarryOn) {
    cWorld world(false);
    loadRows(world, {">~#", " ."});
    // The hero slides to (1, 0) and stops against the blocker. Row two has a hole at (0, 1) and
    // floor at (1, 1).
    world.moveHeroForward();
    world.getHero()->rotCW(); // now facing south, onto the floor below the slide
    cSoundLog sounds;
    // Going south off the slide cell is one plain step onto the floor; the slide's eastward motion
    // does not resume.
    EXPECT_TRUE(world.moveHeroForward());
    EXPECT_EQ(world.getHero()->getX(), 1);
    EXPECT_EQ(world.getHero()->getY(), 1);
    EXPECT_EQ(sounds.names(), Names{"step"});
}

TEST(MovementRulesOverTime, ADeadHeroStillMovesFallsAgainAndMayReachAGoal) {
    cWorld world(false);
    // The cells are hero, hole, floor, hole, goal, and each forward order moves one cell.
    loadRows(world, {"> . G"});
    cSoundLog sounds;
    world.moveHeroForward(); // into the hole
    world.moveHeroForward(); // out onto the floor, still dead
    EXPECT_FALSE(world.getHero()->alive());
    EXPECT_EQ(world.getHero()->getX(), 2);
    world.moveHeroForward(); // into the next hole: the fall plays again
    world.moveHeroForward(); // onto the goal
    EXPECT_FALSE(world.getHero()->alive());
    // alive and won are kept apart: the dead hero on the goal is won but not alive, and the second
    // fall replays "ohno".
    EXPECT_TRUE(world.getHero()->won());
    EXPECT_EQ(sounds.names(), (Names{"step", "ohno", "step", "step", "ohno", "step", "win"}));
}

TEST(MovementRulesOverTime, PictureNumberZeroStillActsByKind) {
    cScratchDir dir;
    cWorld world(false);
    std::vector<unsigned char> bytes(104, 0);
    bytes[0] = 0x70; // hero facing east, no picture
    bytes[1] = 0x40; // slide without a picture
    bytes[2] = 0x20; // blocker without a picture
    writeFile("m.map", bytes);
    world.loadMap("m.map");
    // Moving goes by kind alone: with zero picture bits the slide still carries the hero and the
    // blocker still stops it at x 1, so the order returns false.
    EXPECT_FALSE(world.moveHeroForward());
    EXPECT_EQ(world.getHero()->getX(), 1);
}

TEST(MovementRulesOverTime, BackwardAndHerolessOrdersChangeNothing) {
    cWorld world(false);
    cSoundLog sounds;
    // With no hero a forward order returns false but a back order returns true. With a hero, a
    // back order also returns true, yet leaves the hero in place and silent.
    EXPECT_FALSE(world.moveHeroForward());
    EXPECT_TRUE(world.moveHeroBack());
    loadRows(world, {">."});
    EXPECT_TRUE(world.moveHeroBack());
    EXPECT_EQ(world.getHero()->getX(), 0);
    EXPECT_TRUE(sounds.names().empty());
}

// right picks the angel pictures, otherwise the devil's. Facings other than 1, 2, 4 and 8, such as
// 0, 3 and 16, fall back to the south picture.
TEST(HeroSprite, WalkingPicturesFollowTheFacing) {
    struct Case {
        signed char dir;
        bool right;
        const char* path;
    };
    const Case cases[] = {
        {2, false, "data/devil/east.png"},  {1, true, "data/angel/north.png"},
        {4, false, "data/devil/south.png"}, {8, true, "data/angel/west.png"},
        {0, false, "data/devil/south.png"}, {3, true, "data/angel/south.png"},
        {16, false, "data/devil/south.png"},
    };
    for (const Case& c : cases) {
        cHero hero(c.dir, 0, 0, c.right);
        EXPECT_EQ(hero.getSprite(), c.path);
        // A walking picture does not advance: two calls give the same path, the frame stays 0 and
        // no animation runs.
        EXPECT_EQ(hero.getSprite(), c.path);
        EXPECT_EQ(hero.frame(), 0);
        EXPECT_FALSE(hero.animating());
    }
}

TEST(HeroSprite, ExitAndDeathAnimationsFrameByFrame) {
    cHero winner(tile::kNorth, 0, 0, true);
    winner.win();
    // Each getSprite call moves on one frame: four exit frames with the last shown twice, then an
    // empty name. After that the animation is over and the frame is back at 0.
    const Names exits = {"exit1.png", "exit2.png", "exit3.png", "exit4.png", "exit4.png", "", ""};
    for (const std::string& name : exits) EXPECT_EQ(winner.getSprite(), "data/angel/" + name);
    EXPECT_FALSE(winner.animating());
    EXPECT_EQ(winner.frame(), 0);

    cHero loser(tile::kNorth, 0, 0, false);
    loser.die();
    const Names deaths = {"die1.png", "die2.png", "die3.png", "die4.png", "die5.png",
                          "die6.png", "die6.png", "",         ""};
    for (std::size_t i = 0; i < deaths.size(); ++i) {
        EXPECT_EQ(loser.getSprite(), "data/devil/" + deaths[i]);
        // animating is true through the six distinct death frames and false from the repeated die6
        // on.
        EXPECT_EQ(loser.animating(), i < 6);
    }
    // An ended animation starts again from its first frame.
    loser.die();
    // The earlier fall has ended, so this die restarts at die1, unlike the die during a running
    // fall in HeroStepping.
    EXPECT_EQ(loser.getSprite(), "data/devil/die1.png");
}

TEST(HeroSprite, WinDuringDeathContinuesWithTheExitFrames) {
    cHero early(tile::kNorth, 0, 0, false);
    early.die();
    early.getSprite();
    early.getSprite(); // frame 2
    early.win();       // dead and won: the exit animation wins
    // The win switches to the exit frames without restarting, so after two death frames the next
    // picture is exit3, taken from the devil's own folder.
    EXPECT_EQ(early.getSprite(), "data/devil/exit3.png");

    cHero late(tile::kNorth, 0, 0, false);
    late.die();
    for (int i = 0; i < 5; ++i) late.getSprite(); // frame 5
    late.win();
    // At frame 5 of the fall, the win still shows exit4 once; then the animation ends and the next
    // path has an empty name.
    EXPECT_EQ(late.getSprite(), "data/devil/exit4.png");
    EXPECT_FALSE(late.animating());
    EXPECT_EQ(late.getSprite(), "data/devil/");
}
