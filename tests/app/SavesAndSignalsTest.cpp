/*
 * Checks how a run of the game ends: its exit code, its log lines and the files it leaves. Some
 * tests start the built game through GameProcess, wait for it and then read its log; the signal
 * test among them first waits for a log line, so that the signal meets a running level. The others
 * run the engine inside the test process and raise the signal from a frame hook. Tests that touch
 * files work in a temporary folder, and a second run on the same folder shows what the first one
 * saved.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameStart.h"
#include "app/GlobalLifetimeScope.h"
#include "app/ProgressService.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WindowSession.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// One fixed seed for the signal tests that reach a level, so a failure can be run again with the
// same random numbers.
constexpr uint64_t kSeed = 20261229;

// The built game started with `args` (through `wrapper` when given, as `unshare` runs it), output into `log`.
class GameProcess {
public:
    // With a wrapper, argv[0] is the wrapper's program and the game's path is just one of its
    // arguments. The spawn searches PATH, which a bare name such as unshare needs.
    GameProcess(const std::vector<std::string>& args, const fs::path& log, const std::vector<std::string>& wrapper = {}) {
        std::vector<std::string> all = wrapper;
        all.push_back(testsupport::WindowSession::GameBinary().string());
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `all`, so that vector must stay unchanged and
        // alive until the spawn has returned.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Actions run in the order they were added: descriptor 2 copies 1 after the log is open
        // there. Both then share one file offset, so errors and normal output do not overwrite
        // each other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // posix_spawnp returns an error number and may leave the pid unspecified, so a failure is
        // stored as -1, the value Started tests for.
        if (::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // A failed ASSERT can leave the test while the game still runs. The process is then killed,
    // and waited for once more so that it does not stay behind as a zombie. The check for a
    // positive pid matters because kill with -1 would signal every process it may reach.
    ~GameProcess() {
        if (pid_ > 0 && !Wait(1ms)) {
            ::kill(pid_, SIGKILL);
            Wait(10s);
        }
    }
    // Two owners of one pid would both try to end and reap it.
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int sig) const { ::kill(pid_, sig); }
    // The exit code, or -signal for a process a signal ended; nothing while it still runs after `bound`.
    std::optional<int> Wait(std::chrono::milliseconds bound = 120s) {
        // A process can be reaped only once, so the first result is kept and later calls, the
        // destructor's among them, return it.
        if (code_) return code_;
        const auto end = std::chrono::steady_clock::now() + bound;
        do {
            int status = 0;
            // With WNOHANG, waitpid returns 0 while the child runs. The loop polls before it looks
            // at the clock, so even a bound of 1 ms gets one real check.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // An exit with code 3 gives 3, and an end by SIGKILL gives -9, so the two kinds
                // cannot be confused.
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
                return code_;
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> code_;
};

// Without a newline, find returns npos and the whole text is the line.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The game's own lines of `level` ("E ", "I "...) that hold `what`.
int Lines(const std::string& log, const std::string& prefix) {
    int n = 0;
    // A hit counts only at the start of the text or right after a newline, so the same words
    // quoted inside another line are left out.
    for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
        if (at == 0 || log[at - 1] == '\n') ++n;
    return n;
}

// `unshare` with a private mount namespace in which `folder` is mounted read-only; empty when this machine
// cannot (not root, no namespaces).
std::vector<std::string> ReadOnlyWrapper(const fs::path& folder) {
    // The first argument after the script becomes $0, here the folder, and the rest become $@, the
    // game with its arguments. The exec replaces the shell, so the exit code that Wait sees is the
    // game's own.
    std::vector<std::string> wrapper = {"unshare", "-m", "sh", "-c", "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"", folder.string()};
    // The probe makes the same mount and succeeds only if touch then fails in the folder. Its
    // mount lives in its own namespace and ends with it.
    const int probe = std::system(("unshare -m sh -c 'mount --bind -o ro \"$0\" \"$0\" && ! touch \"$0/probe\"' " + folder.string() +
                                   " >/dev/null 2>&1").c_str());
    return probe == 0 ? wrapper : std::vector<std::string>{};
}

}  // namespace

TEST(CommandLine, ABadValueIsRefusedWithOneLineNamingTheOptionAndTheValue) {
    testsupport::TempDir dir;
    const struct {
        std::vector<std::string> args;
        const char* firstLine;
    } cases[] = {
        {{"--seed", "-1"}, "kinloom: --seed: -1 is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "99999999999999999999999"}, "kinloom: --seed: 99999999999999999999999 is not a whole number from 0 to 18446744073709551615"},
        {{"--frames", "-5"}, "kinloom: --frames: -5 is not a whole number of at least 1"},
        {{"--frames", "0"}, "kinloom: --frames: 0 is not a whole number of at least 1"},
        {{"--size", "0x0"}, "kinloom: --size: 0x0 must be at least 1x1"},
        {{"--size", "540"}, "kinloom: --size: 540 is not WxH"},
        {{"--config", (dir / "missing.json").string()}, "kinloom: --config: "},
        {{"--config"}, "kinloom: --config: 1 required TEXT:FILE missing"},
        {{"--now", "2023-13-40"}, "kinloom: --now: 2023-13-40 is not a date (yyyy-MM-dd[ HH:mm[:ss]], UTC)"},
        {{"--renderer", "fast"}, "kinloom: --renderer: fast is not a renderer (auto, software or accelerated)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const fs::path log = dir / "run.log";
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameProcess game(args, log);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.Wait(), kinloom::kBadCommandLine);
        const std::string text = testsupport::ReadFile(log);
        // rfind from position 0 is a test for a prefix, which lets the expected text for a missing
        // config file stop before the part that is not fixed here.
        EXPECT_EQ(FirstLine(text).rfind(c.firstLine, 0), 0u) << text;
        // The first newline has to be the last character, so a second line or a missing line end
        // fails.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line only:\n" << text;
        EXPECT_FALSE(fs::exists(dir / "data")) << "a refused command line starts nothing";
    }
    // The edges that are good: the largest seed, one frame.
    GameProcess game({"--headless", "--frames", "1", "--seed", "18446744073709551615", "--data-dir", (dir / "data").string()}, dir / "ok.log");
    EXPECT_EQ(game.Wait(), 0) << testsupport::ReadFile(dir / "ok.log");
}

TEST(FailedSaves, AHeadlessRunThatCannotSaveSaysSoOncePlaysOnAndExitsNonZero) {
    testsupport::TempDir dir;
    // A path below a plain file cannot be created by any user, root included, so this case needs
    // no mount.
    testsupport::WriteFile(dir / "file", "a file where the data folder's parent should be");
    fs::create_directories(dir / "readonly");
    const struct {
        const char* name;
        fs::path data;
        std::vector<std::string> wrapper;
        const char* reason;
    } cases[] = {
        {"a file in its place", dir / "file" / "data", {}, "Not a directory"},
        {"a read-only folder", dir / "readonly", ReadOnlyWrapper(dir / "readonly"), "Read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The skip leaves the whole test, not just this round, so the case that may need it stands
        // last.
        if (c.data == dir / "readonly" && c.wrapper.empty()) GTEST_SKIP() << "no private mount namespace here to make a folder read-only";
        const fs::path log = dir / "run.log";
        GameProcess game({"--headless", "--frames", "900", "--data-dir", c.data.string()}, log, c.wrapper);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.Wait(), kinloom::kSavesFailed);
        const std::string text = testsupport::ReadFile(log);
        EXPECT_EQ(Lines(text, "E [Saves] Progress cannot be saved in " + c.data.string() + ": " + c.reason), 1) << text;
        EXPECT_EQ(Lines(text, "I [Saves] alert shown: Progress cannot be saved"), 1) << text;
        EXPECT_EQ(Lines(text, "I Finished loading Level"), 1) << "the game goes on to the first level\n" << text;
        // Saved many times over the run, each record's failure is one line.
        EXPECT_EQ(Lines(text, "E [Prefs] Save prefs.json error"), 1) << text;
        EXPECT_LE(Lines(text, "E [LiveOps] Save SystemProfile error"), 1) << text;
        // One of these two is the line counted above with its reason.
        EXPECT_EQ(Lines(text, "E [Saves] "), 2) << text;
        EXPECT_NE(text.find("saves failed in this run"), std::string::npos) << text;
    }
}

TEST(QuitSignals, SigtermOrSigintEndsAHeadlessRunAsClosingTheWindowDoes) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // Each signal gets a new folder, which is why the boot count read at the end is 1 both
        // times.
        testsupport::TempDir dir;
        const fs::path log = dir / "run.log", data = dir / "data", shot = dir / "last_frame.png";
        // The screenshot is taken by a quit listener, as the prefs are written by one.
        GameProcess game({"--headless", "--screenshot", shot.string(), "--data-dir", data.string(), "--seed", std::to_string(kSeed)}, log);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(testsupport::WaitForLine(log, "I Finished loading Level", 120s)) << testsupport::ReadFile(log);
        game.Signal(sig);
        EXPECT_EQ(game.Wait(60s), 0) << testsupport::ReadFile(log);
        const std::string text = testsupport::ReadFile(log);
        EXPECT_NE(text.find(sig == SIGTERM ? "quitting on SIGTERM" : "quitting on SIGINT"), std::string::npos) << text;
        EXPECT_EQ(Lines(text, "E "), 0) << text;
        // The quit step ran whole: the last frame's screenshot and the prefs.
        EXPECT_NE(text.find("screenshot written to " + shot.string()), std::string::npos) << text;
        EXPECT_GT(fs::file_size(shot), 0u);
        EXPECT_EQ(engine::Prefs(data / engine::Prefs::kFileName).GetInt("PrefKey_BootCount"), 1) << testsupport::ReadFile(data / "prefs.json");
    }
}

TEST(QuitSignals, AWonLevelIsSavedByTheQuitASignalStarts) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    int won = 0;
    {
        // The block destroys this run before the second one opens the same folder, so the second
        // can know only what was written to disk.
        menutest::OldRoadRun run(data, "", "540x960", kSeed);
        ASSERT_TRUE(run.StepUntilPlayable()) << "a new player starts in level 1";
        auto& progress = kinloom::GlobalLifetimeScope::Current()->Resolve<kinloom::ProgressService>();
        const int level = progress.LevelNumber();
        // A changed level number is the sign of the win. When a move cannot be played, 30 frames
        // pass before the next try, and 100 rounds bound the loop.
        for (int moves = 0; moves < 100 && progress.LevelNumber() == level; ++moves)
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        won = progress.LevelNumber();
        ASSERT_EQ(won, level + 1) << "the level is won";
        // Progress the run holds only in memory until it quits.
        engine::Prefs::Current().SetInt("UnsavedUntilQuit", 7);

        engine::Engine& engine = run.GetEngine();
        // raise returns only after the handler has run on this thread, so the signal arrives in
        // the middle of an Update phase.
        engine.AddPhaseHook(engine::FramePhase::Update, engine.GetLifetime(), [] { ::raise(SIGTERM); });
        engine::LogCapture log;
        EXPECT_EQ(engine.GetApplication().Run(600), 0);
        EXPECT_TRUE(log.Contains("[App] quitting on SIGTERM")) << "the signal, not the frame limit, ended the run";
    }
    menutest::OldRoadRun again(data, "", "540x960", kSeed);
    again.Step(10);
    EXPECT_EQ(kinloom::GlobalLifetimeScope::Current()->Resolve<kinloom::ProgressService>().LevelNumber(), won);
    EXPECT_EQ(engine::Prefs::Current().GetInt("UnsavedUntilQuit"), 7);
}

TEST(QuitSignalsDeathTest, ASecondSignalDuringTheQuitEndsAtOnce) {
    // This style starts the test program anew for the child instead of only forking it, so the
    // child does not inherit a half copied set of threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // SIGINT is 2, so the expected code is 130. A quit that ran to its end would give 0 through
    // _Exit, which keeps the two outcomes apart.
    EXPECT_EXIT(
        {
            engine::Engine engine(engine::Engine::Options{.fixedStep = true});
            auto& app = engine.GetApplication();
            // The quit step is slow (a save on a busy disk): a second Ctrl-C must not wait for it.
            app.AddQuitListener(engine.GetLifetime(), [] {
                ::raise(SIGINT);
                // Reached only if the second signal did not end the process.
                std::this_thread::sleep_for(60s);
            });
            engine.AddPhaseHook(engine::FramePhase::Update, engine.GetLifetime(), [] { ::raise(SIGINT); });
            app.Run(10);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
}
