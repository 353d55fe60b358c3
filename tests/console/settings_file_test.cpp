// SPDX-License-Identifier: MIT
// The settings file as the terminal keeps it: read, replaced, refused.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/terminal_files.h"
#include "shell/settings.h"

using namespace ampworks;
namespace fs = std::filesystem;

namespace {

// The settings kept in a file, as the terminal keeps them.
struct FileConsole : Console {
    FileStore files;
    explicit FileConsole(const fs::path& file) : files{.settingsFile = file} {}
    void present(const Screen&) override {}
    // There is no keyboard here: a load or save that asked for a key would end the test with this
    // exception instead of waiting.
    Key readKey() override { throw InputClosed{}; }
    void beep() override {}
    std::optional<std::string> loadSettings(std::size_t limit) override { return files.loadSettings(limit); }
    bool keepSettings(const std::string& text) override { return files.keepSettings(text); }
};

// Each call makes its own console, so nothing a console holds can pass from a save to the load
// that checks it. The result has to come through the file.
std::optional<ColourScheme> loadSettings(const fs::path& file) {
    FileConsole console(file);
    return ampworks::loadSettings(console);
}

bool saveSettings(const fs::path& file, const ColourScheme& scheme) {
    FileConsole console(file);
    return ampworks::saveSettings(console, scheme);
}

// The process id keeps test runs going on at the same time apart. remove_all clears what an
// earlier process with the same id may have left, as a failed ASSERT returns before a test's own
// clean-up.
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("ampworks-settings-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode, so the tests see the CR LF as it is on disk. A file that cannot be opened reads as
// an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The iterator gives entries in no set order, hence the sort before a comparison. It leaves out
// only "." and "..", so a temporary file with a leading dot would show up too.
std::vector<std::string> entriesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows links, so for a link this is the target's mode. If stat fails the test is marked
// failed but goes on, with 0 as the mode.
mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

void writeFile(const fs::path& p, const std::string& contents, mode_t mode) {
    {
        // The inner block closes the stream before the chmod, so the contents are on file before a
        // mode such as 0444 takes write permission away. The chmod also makes the mode exact,
        // whatever the umask.
        std::ofstream out(p, std::ios::binary);
        out << contents;
    }
    ::chmod(p.c_str(), mode);
}

}  // namespace

TEST(SettingsFile, SaveWritesExactlyOneLine) {
    fs::path dir = freshDir("save");
    fs::path file = dir / settingsFileName;
    {
        // Longer than any line saved below: writing over it without cutting the file short would
        // leave its tail behind, and slurp would show it.
        std::ofstream old(file);
        old << "a much longer earlier content that must go away entirely\n";
    }
    ASSERT_TRUE(saveSettings(file, colourPreset));
    EXPECT_EQ(slurp(file), "7,1,0,7,4,8,15,0,12\r\n");
    ASSERT_TRUE(saveSettings(file, monoPreset));
    EXPECT_EQ(slurp(file), "7,0,0,7,15,8,7,0,15\r\n");
    EXPECT_EQ(*loadSettings(file), monoPreset);
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(SettingsFile, ALinkIsWrittenThrough) {
    fs::path dir = freshDir("link");
    fs::path target = dir / "elsewhere.txt";
    {
        std::ofstream t(target);
        t << "7,0,0,7,15,8,7,0,15\r\n";
    }
    fs::create_symlink(target, dir / settingsFileName);
    ASSERT_TRUE(saveSettings(dir / settingsFileName, colourPreset));
    EXPECT_TRUE(fs::is_symlink(dir / settingsFileName));
    EXPECT_EQ(slurp(target), "7,1,0,7,4,8,15,0,12\r\n");
    EXPECT_EQ(loadSettings(dir / settingsFileName), colourPreset);
    // The list is in the byte order entriesIn() sorts by, so settingsFileName has to come before
    // "elsewhere.txt". Two entries also mean that no temporary file stayed next to the link or its
    // target.
    EXPECT_EQ(entriesIn(dir), (std::vector<std::string>{settingsFileName, "elsewhere.txt"}));
    fs::remove_all(dir);
}

TEST(SettingsFile, FailedWritesReportAndKeepTheOldFile) {
    fs::path dir = freshDir("fail");
    // A folder of that name cannot be replaced by a file.
    fs::create_directory(dir / settingsFileName);
    EXPECT_FALSE(saveSettings(dir / settingsFileName, colourPreset));
    EXPECT_TRUE(fs::is_directory(dir / settingsFileName));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // A folder that does not exist.
    EXPECT_FALSE(saveSettings(dir / "missing" / settingsFileName, colourPreset));
    fs::remove_all(dir);
}

TEST(SettingsFile, LoadOfMissingOrOddFiles) {
    fs::path dir = freshDir("load");
    EXPECT_FALSE(loadSettings(dir / settingsFileName).has_value());
    fs::create_directory(dir / settingsFileName);
    EXPECT_FALSE(loadSettings(dir / settingsFileName).has_value());
    fs::remove(dir / settingsFileName);
    {
        std::ofstream big(dir / settingsFileName);
        // The blanks alone go past the 64 KiB that is read, so the good line after them is never
        // reached and the load gives nothing.
        big << std::string(100000, ' ') << "7,1,0,7,4,8,15,0,12";
    }
    EXPECT_FALSE(loadSettings(dir / settingsFileName).has_value());
    fs::remove_all(dir);
}

TEST(SettingsFile, SpecialFilesOfThatNameAreLeftAlone) {
    fs::path dir = freshDir("special");
    fs::path file = dir / settingsFileName;
    // make puts the special file at the path and returns false where the system refuses. type is
    // what must still be there after the load and the save.
    struct Case {
        const char* what;
        std::function<bool()> make;
        fs::file_type type;
    };
    const Case cases[] = {
        {"FIFO", [&] { return ::mkfifo(file.c_str(), 0644) == 0; }, fs::file_type::fifo},
        {"socket",
         [&] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file.c_str());
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             // bind is what creates the socket's entry in the folder. The entry outlives the
             // descriptor, so closing the socket still leaves a file for the test.
             const bool bound = ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
             ::close(s);
             return bound;
         },
         fs::file_type::socket},
        {"device", [&] { return ::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, fs::file_type::character},
    };
    // Neither read (an open FIFO with no writer would wait for ever) nor replaced.
    ::alarm(10);
    // The alarm set above ends the process after ten seconds, so an open that blocks on the FIFO
    // fails the run instead of hanging it. It is cancelled once the last load is done.
    for (const Case& c : cases) {
        fs::remove(file);
        if (!c.make()) {
            // Making a device node takes privileges, so only that case may be passed over, and
            // only when not running as root. A FIFO or socket that cannot be made is a failure.
            EXPECT_TRUE(std::string(c.what) == "device" && ::geteuid() != 0) << c.what;
            continue;
        }
        EXPECT_FALSE(loadSettings(file).has_value()) << c.what;
        EXPECT_FALSE(saveSettings(file, colourPreset)) << c.what;
        // symlink_status looks at the entry itself, so a link put in its place would not pass for
        // the original.
        EXPECT_EQ(fs::symlink_status(file).type(), c.type) << c.what;
        EXPECT_EQ(entriesIn(dir), std::vector<std::string>{settingsFileName}) << c.what;
    }
    // A link is followed when read; to one of these it is not written through.
    fs::remove(file);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // A relative target is looked up from the link's own folder, so this points at dir / "fifo"
    // wherever the test is run from.
    fs::create_symlink("fifo", file);
    EXPECT_FALSE(loadSettings(file).has_value());
    EXPECT_FALSE(saveSettings(file, colourPreset));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    fs::remove(file);
    writeFile(dir / "plain", "7,1,0,7,4,8,15,0,12\r\n", 0644);
    fs::create_symlink("plain", file);
    // The same kind of link to a plain file loads, which shows that the refusal above was due to
    // the FIFO and not to the link.
    EXPECT_EQ(loadSettings(file), colourPreset);
    ::alarm(0);
    fs::remove_all(dir);
}

TEST(SettingsFile, ALongFileGivesItsWholeValuesOrNothing) {
    // 64 KiB is read; a value reaching past that may go on beyond, and is not taken.
    fs::path dir = freshDir("long");
    fs::path file = dir / settingsFileName;
    const std::string line = "7,1,0,7,4,8,15,0,12";
    struct Case {
        size_t blanks;
        std::string after;
        bool loads;
    };
    // The line has 19 characters, so 65536 - 19 blanks put its last digit on the last byte read.
    // With one blank more, the part read ends in "0,1": nine values in range, yet the wrong ones.
    // Both parts end in a digit, so only what follows the limit can tell a whole value from a cut
    // one.
    const Case cases[] = {
        {65536 - 21, "\r\n", true},   // the whole file is 64 KiB
        {65536 - 19, "", true},       // the line ends the file at 64 KiB
        {65536 - 19, "\r\n", true},   // the line ends the 64 KiB, a line break follows
        {65536 - 20, "\r\n", true},   // the CR ends the 64 KiB
        {65536 - 18, "\r\n", false},  // the 12 cut after its 1, which is in range
        {65536 - 17, "\r\n", false},  // the 12 lies beyond
        {100000, "\r\n", false},      // the whole line lies beyond
        {0, std::string(100000, ' '), true},
    };
    for (const Case& c : cases) {
        writeFile(file, std::string(c.blanks, ' ') + line + c.after, 0644);
        const auto loaded = loadSettings(file);
        EXPECT_EQ(loaded.has_value(), c.loads) << c.blanks;
        if (loaded) { EXPECT_EQ(*loaded, colourPreset) << c.blanks; }
    }
    fs::remove_all(dir);
}

TEST(SettingsFile, ReplacingKeepsTheOldFilesPermissionBits) {
    fs::path dir = freshDir("mode");
    fs::path file = dir / settingsFileName;
    // Each of these modes lets the owner write. 0200 has no read permission, so the save must
    // manage without reading the old file.
    for (mode_t mode : {0600, 0640, 0644, 0664, 0666, 0604, 0200}) {
        writeFile(file, "7,0,0,7,15,8,7,0,15\r\n", mode);
        ASSERT_TRUE(saveSettings(file, colourPreset)) << std::oct << mode;
        // Checked before the chmod below, which gives read permission back for slurp and lets the
        // next round's writeFile open the file again.
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(slurp(file), "7,1,0,7,4,8,15,0,12\r\n");
    }
    EXPECT_EQ(entriesIn(dir), std::vector<std::string>{settingsFileName});
    fs::remove_all(dir);
}

TEST(SettingsFile, AFirstFileTakesTheUmask) {
    fs::path dir = freshDir("umask");
    // The file is removed in each round so that there is no old mode to keep. The expected modes
    // are then 0644, 0600 and 0664.
    for (mode_t mask : {022, 077, 002}) {
        fs::remove(dir / settingsFileName);
        // The umask belongs to the whole process. It is put back before the ASSERT, which could
        // otherwise leave the test with the changed mask still set.
        mode_t before = ::umask(mask);
        bool saved = saveSettings(dir / settingsFileName, monoPreset);
        ::umask(before);
        ASSERT_TRUE(saved);
        EXPECT_EQ(modeOf(dir / settingsFileName), 0666 & ~mask) << std::oct << mask;
    }
    fs::remove_all(dir);
}

TEST(SettingsFile, AReadOnlyFileIsNotReplaced) {
    fs::path dir = freshDir("readonly");
    fs::path file = dir / settingsFileName;
    // No mode here has a write bit. The test also runs as root, whom permission bits do not stop
    // from writing, so the save has to go by the mode itself and not by whether a write would
    // succeed.
    for (mode_t mode : {0444, 0400, 0555, 0000}) {
        writeFile(file, "7,0,0,7,15,8,7,0,15\r\n", mode);
        EXPECT_FALSE(saveSettings(file, colourPreset)) << std::oct << mode;
        EXPECT_EQ(modeOf(file), mode);
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(slurp(file), "7,0,0,7,15,8,7,0,15\r\n") << std::oct << mode;
        EXPECT_EQ(entriesIn(dir), std::vector<std::string>{settingsFileName});
    }
    fs::remove_all(dir);
}

TEST(SettingsFile, ReplacingKeepsTheOwnerWhereTheUserMayGiveItAway) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    fs::path dir = freshDir("owner");
    fs::path file = dir / settingsFileName;
    writeFile(file, "7,0,0,7,15,8,7,0,15\r\n", 0644);
    // User and group get different numbers, so that a swapped or forgotten one shows. Neither
    // needs an account, since chown takes bare numbers.
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(saveSettings(file, colourPreset));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    fs::remove_all(dir);
}

TEST(SettingsFile, AReadOnlyFolderFailsTheSave) {
    // Root writes into any folder: as root, the save runs in a child as the user nobody.
    constexpr uid_t nobody = 65534;
    fs::path dir = freshDir("rofolder");
    fs::path file = dir / settingsFileName;
    writeFile(file, "7,0,0,7,15,8,7,0,15\r\n", 0644);
    // Without write permission on the folder no entry can be added, renamed or removed, even
    // though the file inside stays writable for its owner.
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    // True only if both saves are refused: the one over an existing file and the one that would
    // make a new file.
    auto trySaves = [&] {
        // A file the user may write, in a folder where no file can be made or replaced.
        return !saveSettings(file, colourPreset) && !saveSettings(dir / "other.ini", monoPreset);
    };
    bool refused = false;
    if (::geteuid() == 0) {
        // The file is handed to the user the child becomes, so that the folder's mode, and not the
        // file's owner, is what stands in the way.
        ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to change first, because after setuid the process may no longer change
            // it. If either call fails, ok is false and the saves are not tried as root.
            bool ok = ::setgid(nobody) == 0 && ::setuid(nobody) == 0 && trySaves();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal does not count as a refusal, only one that exits with 0.
        refused = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        refused = trySaves();
    }
    EXPECT_TRUE(refused);
    ::chmod(dir.c_str(), 0755);
    // The folder has its write permission back by now, which remove_all needs below when the test
    // is not run as root.
    EXPECT_EQ(slurp(file), "7,0,0,7,15,8,7,0,15\r\n");
    EXPECT_EQ(entriesIn(dir), std::vector<std::string>{settingsFileName});
    fs::remove_all(dir);
}

TEST(SettingsFile, OverTheFileSizeLimitTheSaveFailsAndLeavesNoTemporaryFile) {
    // As the program does in main(): the write then fails with EFBIG instead of the signal
    // ending the process.
    fs::path dir = freshDir("fsize");
    fs::path file = dir / settingsFileName;
    // Returns the save's result with signal handling and limit already restored, so the checks,
    // and any output they write to a file, run outside the limit.
    auto saveUnderLimit = [&](const ColourScheme& scheme) {
        struct sigaction ignore {
        }, before{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &before);
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit none = saved;
        // Only the soft limit drops to 0. The hard limit stays as it was, so an ordinary user may
        // raise the soft one again afterwards.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        bool ok = saveSettings(file, scheme);
        setrlimit(RLIMIT_FSIZE, &saved);
        sigaction(SIGXFSZ, &before, nullptr);
        return ok;
    };
    EXPECT_FALSE(saveUnderLimit(colourPreset));
    // A limit of 0 still lets an empty file be created and stops only the first byte. A save that
    // made a file before failing must therefore have removed it again.
    EXPECT_TRUE(entriesIn(dir).empty());
    writeFile(file, "7,0,0,7,15,8,7,0,15\r\n", 0644);
    // Now with an old file in place: the failed save must leave its contents whole, not cut to
    // nothing.
    EXPECT_FALSE(saveUnderLimit(colourPreset));
    EXPECT_EQ(slurp(file), "7,0,0,7,15,8,7,0,15\r\n");
    EXPECT_EQ(entriesIn(dir), std::vector<std::string>{settingsFileName});
    fs::remove_all(dir);
}
