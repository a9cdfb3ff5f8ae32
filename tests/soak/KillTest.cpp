// The real desktop program killed with SIGKILL at random moments of automatic play, again and
// again on one data folder; after each kill the store on disk must be whole and the next
// launch must resume the game it holds. The play is either the test's automatic player's,
// recorded in process as an input script and replayed by the program with the same seed, or
// the program's own --autoplay, which also goes through the dialogs and new games.
#include "engine/director/Director.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/PlayLaunch.h"
#include "tests/support/StoreCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::AppHarness;
using testsupport::AutoPlayer;
using testsupport::PlayBoard;
using testsupport::PlayLaunch;
using testsupport::PlayLaunchOptions;
using Clock = std::chrono::steady_clock;

// The program's default window: 540 x 960 pixels, the 1080 x 1920 design.
constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 1920;

// Touches as the program's input script writes them, with the game time between them.
class ScriptRecorder {
public:
    explicit ScriptRecorder(AppHarness& harness) : harness(harness) {
        // Plain decimals, as the script wants its numbers, fine enough that a wait of whole
        // frames stays within the program's allowance of a microsecond.
        out << std::fixed << std::setprecision(6);
        last = harness.frameCount();
        harness.setTouchRecorder([this](char kind, const eng::Vec2& at) { record(kind, at); });
    }
    ~ScriptRecorder() { harness.setTouchRecorder(nullptr); }
    // The script so far, ending with the time played after its last touch.
    std::string finish() {
        waitSinceLast();
        return out.str();
    }
    long frames() const { return totalFrames; }

private:
    void waitSinceLast() {
        const unsigned long long now = harness.frameCount();
        if (now > last) {
            out << "wait " << double(now - last) / 60.0 << "\n";
            totalFrames += long(now - last);
        }
        last = now;
    }
    void record(char kind, const eng::Vec2& at) {
        if (kind == 'c')
            return; // the script has no cancelled touch
        waitSinceLast();
        out << (kind == 'd'   ? "down "
                : kind == 'm' ? "move "
                              : "up ")
            << at.x << " " << at.y << "\n";
    }
    AppHarness& harness;
    unsigned long long last = 0;
    long totalFrames = 0;
    std::ostringstream out;
};

pid_t startProgram(const std::vector<std::string>& args, const std::string& logFile) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

struct KillShard {
    unsigned seed;
    int kills;
};

// What a failing shard's name line shows, instead of its bytes.
void PrintTo(const KillShard& shard, std::ostream* out) {
    *out << "seed " << shard.seed << ", " << shard.kills << " kills";
}

class KillRun : public testing::TestWithParam<KillShard> {
protected:
    // Plays in process on a copy of the folder and returns the recorded script.
    std::string recordPlay(PlayBoard board, unsigned seed, std::mt19937& rng, long& frames) {
        testsupport::TempDir copy;
        std::filesystem::copy(data.path(), copy.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        PlayLaunchOptions options;
        options.dataDir = copy.path();
        options.seed = seed;
        options.frameWidth = kFrameWidth;
        options.frameHeight = kFrameHeight;
        std::string script;
        {
            PlayLaunch run(options);
            ScriptRecorder recorder(run.harness());
            if (run.openMode(board)) {
                const AutoPlayer::Pace pace = std::bernoulli_distribution(0.5)(rng)
                                                  ? AutoPlayer::Pace::Hasty
                                                  : AutoPlayer::Pace::Patient;
                AutoPlayer player(run.harness(), 3, pace);
                for (int move = 0; move < 14; ++move) {
                    if (player.playMove().outcome != AutoPlayer::Outcome::Placed)
                        break; // over (the next launch finds it so) or not playable from here
                }
                run.harness().advance(2.0); // the last clear, its check, a dialog coming in
            }
            frames = recorder.frames();
            script = recorder.finish();
        }
        // What the program must have saved once it has played the whole script, read once
        // the run has left and committed its store, as the program does at its exit.
        recordedEnd = readBoardRecord(copy.path(), board);
        return script;
    }

    // A mode's saved board and score, as one line to compare.
    static std::string readBoardRecord(const std::string& folder, PlayBoard board) {
        std::vector<testsupport::SavedGame> saved;
        testsupport::checkDataFolder(folder, &saved);
        std::string cells;
        if (saved.size() == 2) {
            const testsupport::SavedGame& game = saved[board == PlayBoard::Square ? 0 : 1];
            if (game.board) {
                for (const hexPosition& cell : game.board->getGeometry().cells)
                    cells += char('0' + game.board->getColorType(cell.row, cell.col));
            }
            cells += " score " + std::to_string(game.score);
        }
        return cells;
    }

    std::string recordedEnd;

    testsupport::TempDir data;
};

TEST_P(KillRun, AKilledProgramLeavesAStoreTheNextLaunchResumes) {
    const KillShard shard = GetParam();
    std::mt19937 rng(shard.seed);
    testsupport::TempDir work;
    const std::string log = work.file("program.log");
    int kills = 0, killedMidRun = 0, resumed = 0, autoplayKills = 0;
    std::vector<std::string> findings;
    // How fast the program plays, from a first whole run of each kind: seconds per frame of a
    // recorded script, and seconds for the automatic player's moves.
    double secondsPerFrame = 0;
    double autoplaySeconds = 0;
    constexpr int kAutoplayMoves = 60;

    // Rounds alternate: the automatic player's play recorded in process and replayed by the
    // program, and the program's own --autoplay (which also answers the dialogs and starts new
    // games). The first round of each kind runs to its end.
    for (int round = 0; round < shard.kills + 2 && findings.size() < 10; ++round) {
        const bool recorded = round % 4 < 2;
        const PlayBoard board = round % 2 == 0 ? PlayBoard::Square : PlayBoard::Hex;
        const unsigned seed = unsigned(rng());
        const bool calibrating = recorded ? secondsPerFrame == 0 : autoplaySeconds == 0;
        long frames = 1;
        std::vector<std::string> args = {TILMORAN_EXE, "--headless", "--seed", std::to_string(seed),
                                         "--ads",      "none",       "--data", data.path()};
        if (recorded) {
            const std::string script = work.write("play.txt", recordPlay(board, seed, rng, frames));
            args.insert(args.end(), {"--video", "none", "--input", script});
        } else {
            args.insert(args.end(),
                        {"--video", "instant", "--autoplay", std::to_string(kAutoplayMoves)});
        }
        const Clock::time_point start = Clock::now();
        const pid_t pid = startProgram(args, log);
        ASSERT_GT(pid, 0);
        int status = 0;
        if (calibrating) {
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the program failed to play:\n"
                << testsupport::readFile(log);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (recorded) {
                secondsPerFrame = seconds / double(frames);
                // The program played what the automatic player played: the same seed, the
                // same touches at the same frames.
                EXPECT_EQ(readBoardRecord(data.path(), board), recordedEnd)
                    << "the program did not replay the recorded play";
            } else {
                autoplaySeconds = seconds;
            }
        } else {
            // A moment anywhere from the launch to a little past the end of the play.
            const double expected = recorded ? secondsPerFrame * double(frames) : autoplaySeconds;
            const double at = std::uniform_real_distribution<double>(0, expected * 1.05)(rng);
            std::this_thread::sleep_for(std::chrono::duration<double>(at));
            const bool stillRunning = waitpid(pid, &status, WNOHANG) == 0;
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ++kills;
            killedMidRun += stillRunning;
            autoplayKills += !recorded;
        }

        std::vector<testsupport::SavedGame> saved;
        for (const std::string& problem : testsupport::checkDataFolder(data.path(), &saved))
            findings.push_back("round " + std::to_string(round) + ": " + problem);
        if (saved.size() != 2)
            continue;
        // The next launch, on the same folder, goes straight into a saved game: the one being
        // played, or either after the automatic player, which picks its own modes.
        std::vector<PlayBoard> boards = {board};
        if (!recorded)
            boards = {PlayBoard::Square, PlayBoard::Hex};
        for (const PlayBoard resumedBoard : boards) {
            PlayLaunchOptions options;
            options.dataDir = data.path();
            options.seed = seed + 1;
            options.frameWidth = kFrameWidth;
            options.frameHeight = kFrameHeight;
            PlayLaunch next(options);
            if (!next.openMode(resumedBoard)) {
                findings.push_back("round " + std::to_string(round) +
                                   ": the menu did not open the game");
                continue;
            }
            const testsupport::SavedGame& game = saved[resumedBoard == PlayBoard::Square ? 0 : 1];
            if (game.board && !game.gameOver && game.playTimes > 0) {
                ++resumed;
                for (const std::string& problem : testsupport::compareResumed(next.harness(), game))
                    findings.push_back("round " + std::to_string(round) + ": " + problem);
            }
        }
    }
    std::printf("kill seed %u: %d SIGKILLs (%d of them in --autoplay, %d while the program ran, "
                "the rest as it left), %d resumed games compared, %zu findings\n",
                shard.seed, kills, autoplayKills, killedMidRun, resumed, findings.size());
    for (const std::string& f : findings)
        ADD_FAILURE() << f;
    EXPECT_EQ(kills, shard.kills);
    EXPECT_GT(killedMidRun, kills / 3) << "the kills must land while the program plays";
    EXPECT_GT(resumed, 0);
    RecordProperty("kills", kills);
    RecordProperty("findings", int(findings.size()));
}

// Four shards of 50 kills, 200 in all, run side by side by CTest.
INSTANTIATE_TEST_SUITE_P(Seeds, KillRun,
                         testing::Values(KillShard{11, 50}, KillShard{22, 50}, KillShard{33, 50},
                                         KillShard{44, 50}),
                         [](const testing::TestParamInfo<KillShard>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
