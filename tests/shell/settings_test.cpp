#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/settings.h"

using namespace ampworks;
namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("ampworks-settings-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Settings, ContentsThatLoad) {
    struct Case { const char* contents; ColourScheme scheme; };
    const Case cases[] = {
        {"7,1,0,7,4,8,15,0,12\r\n", colourPreset},
        {"7,0,0,7,15,8,7,0,15\r\n", monoPreset},
        {"7, 1, 0, 7, 4, 8, 15, 0, 12", colourPreset},
        {"7\n1\n0\n7\n4\n8\n15\n0\n12\n", colourPreset},
        {"  7 1 0 7 4 8 15 0 12  \r\n\r\n", colourPreset},
        {"15,7,15,0,0,0,0,7,0", ColourScheme{15, 7, 15, 0, 0, 0, 0, 7, 0}},
        // Only the first nine values are read.
        {"7,1,0,7,4,8,15,0,12,3", colourPreset},
        {"7,1,0,7,4,8,15,0,12\r\n7,0,0,7,15,8,7,0,15\r\n", colourPreset},
        {"7,1,0,7,4,8,15,0,12\r\nsaved by hand\r\n", colourPreset},
    };
    for (const Case& c : cases) {
        auto s = parseSettings(c.contents);
        ASSERT_TRUE(s.has_value()) << c.contents;
        EXPECT_EQ(*s, c.scheme) << c.contents;
    }
}

TEST(Settings, ContentsThatAreRefused) {
    const char* cases[] = {
        "",
        "7,1,0,7,4,8,15,0",             // eight values
        "7,1,0,7,4,8,15,0,x",
        "7,9,0,7,4,8,15,0,12",          // background above 7
        "16,1,0,7,4,8,15,0,12",         // foreground above 15
        "-1,1,0,7,4,8,15,0,12",
        "7.5,1,0,7,4,8,15,0,12",
        "7;1;0;7;4;8;15;0;12",
        "99999999999999999999,1,0,7,4,8,15,0,12",
        "\x01\x02\xff",
    };
    for (const char* c : cases) EXPECT_FALSE(parseSettings(c).has_value()) << c;
}

TEST(Settings, SaveWritesExactlyOneLine) {
    fs::path dir = freshDir("save");
    fs::path file = dir / settingsFileName;
    {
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

TEST(Settings, ALinkIsReplacedNotFollowed) {
    fs::path dir = freshDir("link");
    fs::path target = dir / "elsewhere.txt";
    { std::ofstream t(target); t << "keep me"; }
    fs::create_symlink(target, dir / settingsFileName);
    ASSERT_TRUE(saveSettings(dir / settingsFileName, colourPreset));
    EXPECT_EQ(slurp(target), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir / settingsFileName));
    EXPECT_EQ(slurp(dir / settingsFileName), "7,1,0,7,4,8,15,0,12\r\n");
    fs::remove_all(dir);
}

TEST(Settings, FailedWritesReportAndKeepTheOldFile) {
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

TEST(Settings, LoadOfMissingOrOddFiles) {
    fs::path dir = freshDir("load");
    EXPECT_FALSE(loadSettings(dir / settingsFileName).has_value());
    fs::create_directory(dir / settingsFileName);
    EXPECT_FALSE(loadSettings(dir / settingsFileName).has_value());
    fs::remove(dir / settingsFileName);
    { std::ofstream big(dir / settingsFileName); big << std::string(100000, ' ') << "7,1,0,7,4,8,15,0,12"; }
    EXPECT_FALSE(loadSettings(dir / settingsFileName).has_value());
    fs::remove_all(dir);
}
