// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/terminal_files.h"
#include "support/temp_dir.h"

using namespace ampworks;
using ampworks::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Read in binary so that "\r\n" and a truncated tail compare byte for byte. A file that cannot be
// opened gives an empty string, which then fails the comparison with the expected text.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The naming callback handed to writeNumberedFile: 1 gives "saved-1.txt", with no zero padding.
std::string numbered(int n) { return "saved-" + std::to_string(n) + ".txt"; }

// Runs work in a child over and over and kills it (SIGKILL) at a random moment, rounds
// times; after each kill, and once whatever the child left running has ended, check sees
// the folder.
template <typename Work, typename Check>
void killDuring(int rounds, Work work, Check check) {
    // Processes the child started come to this one when it dies, to be waited for.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The fixed seed gives the same series of delays on each call; where in the work a kill lands
    // still depends on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> micros(0, 3000);
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child must never leave this loop: returning would run the rest of the test a
            // second time in the copied process.
            for (;;) work();
        }
        // The kill comes at least 200 and up to 3200 microseconds after the fork, plus whatever
        // the scheduler adds.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child is reaped by its pid first, so that status is its own and not that of a
        // process it left behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Orphans of the child now belong to this process. Waiting until none is left means that
        // nothing can still be writing to the folder when check looks at it.
        while (::waitpid(-1, nullptr, 0) > 0) {}
        check(round);
        // A failed ASSERT inside check only returns from check, so the failure has to be looked up
        // here to stop the remaining rounds.
        if (::testing::Test::HasFailure()) break;
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace

TEST(Files, AKillDuringASaveLeavesOnlyWholeFiles) {
    // The limit of a million names is far more than a child can use up in a few milliseconds, so
    // it is still saving when the kill arrives.
    TempDir dir("files");
    const std::string text(3000, 'x');
    killDuring(
        200, [&] { writeNumberedFile(dir.path, text, numbered, 1000000); },
        [&](int round) {
            for (const std::string& name : dir.names()) {
                // A temporary name left behind fails the prefix check, and a partly written file
                // fails the comparison after it. Removing each good file lets the next round start
                // with an empty folder.
                ASSERT_EQ(name.rfind("saved-", 0), 0u) << name << " after kill " << round;
                ASSERT_EQ(slurp(dir.path / name), text) << name;
                fs::remove(dir.path / name);
            }
        });
}

TEST(Files, AKillDuringAReplacementLeavesTheOldFileOrTheNew) {
    TempDir dir("files");
    const fs::path file = dir.path / "kept.ini";
    // The texts differ in length, 7 and 20 bytes, so a file overwritten in place or cut short
    // would match neither.
    const std::string first = "first\r\n", second = "the second, longer\r\n";
    struct Case {
        const char* what;
        std::function<void()> work;
    };
    // The first case replaces a file that is normally there already; the second removes it each
    // time, so that the replacement has to create it.
    const Case cases[] = {
        {"over an old file",
         [&] {
             replaceFile(file, first);
             replaceFile(file, second);
         }},
        {"a first file",
         [&] {
             fs::remove(file);
             replaceFile(file, second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        killDuring(200, c.work, [&](int round) {
            const auto names = dir.names();
            ASSERT_LE(names.size(), 1u) << names.back() << " after kill " << round;
            // No file at all is a valid outcome: the kill may fall between the removal and the
            // replacement, or before the very first write.
            if (names.empty()) return;
            ASSERT_EQ(names[0], "kept.ini");
            const std::string now = slurp(file);
            ASSERT_TRUE(now == first || now == second) << now;
        });
    }
}

TEST(Files, BothWaysKeepTheModesAndLeaveNoTemporaryFile) {
    for (WriteWay way : {WriteWay::unnamedWhereItCan, WriteWay::temporaryName}) {
        SCOPED_TRACE(way == WriteWay::temporaryName ? "temporary name" : "unnamed");
        TempDir dir("files");
        const fs::path file = dir.path / "kept.ini";
        // With this mask a new file asked for with 0666 comes out as 0640, the mode expected below
        // for both files. The old mask is put back before the first assertion that could leave the
        // test.
        const mode_t before = ::umask(027);
        ASSERT_TRUE(replaceFile(file, "one\n", way));
        auto saved = writeNumberedFile(dir.path, "screen\n", numbered, 9, way);
        ::umask(before);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->filename(), "saved-1.txt");
        EXPECT_EQ(slurp(*saved), "screen\n");
        struct stat st {};
        ASSERT_EQ(::stat(saved->c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);

        // 0604 is unlike what a usual umask gives a new file, so finding it after the replacement
        // shows that the mode was taken over from the old file.
        ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
        ASSERT_TRUE(replaceFile(file, "two\n", way));
        EXPECT_EQ(slurp(file), "two\n");
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0604u);
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"kept.ini", "saved-1.txt"}));
    }
}

TEST(Files, ANumberedFilePassesOverAnythingOfItsName) {
    for (WriteWay way : {WriteWay::unnamedWhereItCan, WriteWay::temporaryName}) {
        SCOPED_TRACE(way == WriteWay::temporaryName ? "temporary name" : "unnamed");
        TempDir dir("files");
        std::ofstream(dir.path / "saved-1.txt") << "a file";
        fs::create_directory(dir.path / "saved-2.txt");
        ASSERT_EQ(::mkfifo((dir.path / "saved-3.txt").c_str(), 0644), 0);
        // A dangling link still occupies its name, although a check that follows links would
        // report that nothing exists there.
        fs::create_symlink("nowhere", dir.path / "saved-4.txt");
        const auto saved = writeNumberedFile(dir.path, "fifth\n", numbered, 9, way);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->filename(), "saved-5.txt");
        EXPECT_EQ(slurp(dir.path / "saved-1.txt"), "a file");
        EXPECT_TRUE(fs::is_directory(dir.path / "saved-2.txt"));
        EXPECT_TRUE(fs::is_fifo(dir.path / "saved-3.txt"));
        EXPECT_TRUE(fs::is_symlink(dir.path / "saved-4.txt"));
        EXPECT_EQ(dir.names().size(), 5u);

        // With every name taken there is nothing to write to, and nothing stays.
        EXPECT_FALSE(writeNumberedFile(dir.path, "sixth\n", numbered, 5, way));
        // Names 1 to 5 are all taken and the limit is 5, so the call returns no path and the count
        // stays at five.
        EXPECT_EQ(dir.names().size(), 5u);
    }
}

TEST(Files, OnlyARegularFileIsRead) {
    TempDir dir("files");
    std::ofstream(dir.path / "plain") << "0123456789";
    ASSERT_EQ(::mkfifo((dir.path / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir.path / "folder");
    fs::create_symlink("plain", dir.path / "to-plain");
    fs::create_symlink("fifo", dir.path / "to-fifo");
    // A FIFO with no writer would hold an ordinary open for reading for ever.
    ::alarm(10);
    EXPECT_EQ(readFileStart(dir.path / "plain", 100), "0123456789");
    // The second argument caps the bytes returned: 4 of the ten characters give "0123", and a
    // longer file is not an error.
    EXPECT_EQ(readFileStart(dir.path / "plain", 4), "0123");
    EXPECT_EQ(readFileStart(dir.path / "to-plain", 100), "0123456789");
    // Links are judged by what they lead to: "to-plain" was read above, while "to-fifo" is refused
    // like the FIFO itself.
    for (const char* name : {"fifo", "to-fifo", "folder", "missing"})
        EXPECT_FALSE(readFileStart(dir.path / name, 100)) << name;
    // A device that would read as empty at once must still give no value, which is different from
    // an empty text.
    EXPECT_FALSE(readFileStart("/dev/null", 100));
    ::alarm(0);
}

// Saved screens: the next free name from ampworks-001.txt, passing over whatever stands at
// a name, never replacing it, past 999 in names that still sort.
TEST(FileStore, ScreensTakeTheNextFreeName) {
    TempDir dir("store");
    const FileStore store{.saveDir = dir.path};
    std::ofstream(dir.path / "ampworks-001.txt") << "first";
    fs::create_directory(dir.path / "ampworks-002.txt");
    ASSERT_EQ(::mkfifo((dir.path / "ampworks-003.txt").c_str(), 0644), 0);
    const auto saved = store.saveText("fourth\n");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->filename(), "ampworks-004.txt");
    EXPECT_EQ(dir.read("ampworks-001.txt"), "first");
    EXPECT_EQ(dir.read("ampworks-004.txt"), "fourth\n");
    EXPECT_EQ(dir.files(), 4);  // no temporary file left

    // Fills the remaining three-digit names with empty files, so that the next save has to go past
    // 999.
    for (int n = 5; n <= 999; ++n) std::ofstream(dir.path / screenFileName(n));
    // The "x" sorts after the digits, which keeps this name behind "ampworks-999.txt"; a plain
    // "ampworks-1000.txt" would sort before it.
    EXPECT_EQ(store.saveText("one thousandth\n")->filename(), "ampworks-x1000.txt");

    // A save folder that does not exist makes the save fail; it is not created on the way.
    EXPECT_FALSE(FileStore{.saveDir = dir.path / "missing"}.saveText("x\n"));
    EXPECT_FALSE(fs::exists(dir.path / "missing"));
}

// A settings file kept as a link (a dotfile manager's) is written through, in the folder of
// the file it leads to; a link that leads nowhere, or to anything but a regular file, is
// left alone, as a folder is.
TEST(FileStore, SettingsAreWrittenThroughALink) {
    TempDir dir("store");
    fs::create_directories(dir.path / "dotfiles" / "ampworks");
    const fs::path target = dir.path / "dotfiles" / "ampworks" / "ampworks.ini";
    std::ofstream(target) << "old\n";
    ::chmod(target.c_str(), 0640);
    // Together the links form a chain: work/ampworks.ini, dotfiles/link.ini, dotfiles/kept.ini,
    // then the real file. Each relative target counts from the folder holding that link, not from
    // the working directory.
    fs::create_symlink("kept.ini", dir.path / "dotfiles" / "link.ini");
    fs::create_symlink("ampworks/ampworks.ini", dir.path / "dotfiles" / "kept.ini");
    fs::create_directory(dir.path / "work");
    fs::create_symlink("../dotfiles/link.ini", dir.path / "work" / "ampworks.ini");
    const FileStore store{.settingsFile = dir.path / "work" / "ampworks.ini"};

    for (WriteWay way : {WriteWay::unnamedWhereItCan, WriteWay::temporaryName}) {
        // Each way writes its own text, so the second pass cannot succeed on what the first one
        // left.
        const std::string text = way == WriteWay::temporaryName ? "second\n" : "first\n";
        ASSERT_TRUE(replaceFile(store.settingsFile, text, way));
        EXPECT_TRUE(fs::is_symlink(store.settingsFile));
        EXPECT_EQ(slurp(target), text);
        EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
        EXPECT_EQ(store.loadSettings(100), text);
        // Nothing was left beside the link or the file.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "work"), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
    }
    ASSERT_TRUE(store.keepSettings("third\n"));
    EXPECT_EQ(slurp(target), "third\n");

    ASSERT_EQ(::mkfifo((dir.path / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir.path / "folder");
    ::alarm(10);
    for (const char* leadsTo : {"nowhere", "fifo", "folder"}) {
        const fs::path link = dir.path / (std::string("to-") + leadsTo);
        fs::create_symlink(leadsTo, link);
        EXPECT_FALSE(FileStore{.settingsFile = link}.keepSettings("x\n")) << leadsTo;
        // Reading the link itself shows that it was not replaced by a regular file.
        EXPECT_EQ(fs::read_symlink(link), leadsTo);
    }
    ::alarm(0);
    // The targets are untouched too: no file was created at the name that led nowhere.
    EXPECT_FALSE(fs::exists(dir.path / "nowhere"));
    EXPECT_TRUE(fs::is_fifo(dir.path / "fifo"));
    EXPECT_TRUE(fs::is_empty(dir.path / "folder"));
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"dotfiles", "fifo", "folder", "to-fifo", "to-folder", "to-nowhere", "work"}));
}
