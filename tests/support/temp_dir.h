// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ampworks::test {

// A fresh, empty folder under the system's temporary folder, named after the running test and
// this process so that tests run side by side never share one; removed with what is in it.
struct TempDir {
    std::filesystem::path path;

    explicit TempDir(const std::string& what) {
        path =
            std::filesystem::temp_directory_path() / ("ampworks-" + what + "-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    int files() const {
        return int(std::distance(std::filesystem::directory_iterator(path), std::filesystem::directory_iterator()));
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

}  // namespace ampworks::test
