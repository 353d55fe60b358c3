#include "ui/screen_text.h"

#include <cstdio>
#include <random>
#include <system_error>

#include "console/cp437.h"

namespace ampworks {

namespace {

bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    // A dangling link or anything else of that name counts as taken.
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found ||
           (ec && ec != std::errc::no_such_file_or_directory);
}

std::string numberedName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "ampworks-%03d.txt", n);
    return name;
}

// A new file of its own (exclusive create), so nothing of that name is ever overwritten.
std::optional<std::filesystem::path> writeTemporary(const std::string& text, const std::filesystem::path& dir) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, ".ampworks-%08x.tmp", unsigned(random()));
        const std::filesystem::path tmp = dir / name;
        std::FILE* f = std::fopen(tmp.c_str(), "wx");
        if (!f) {
            if (taken(tmp)) continue;
            return std::nullopt;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
        const bool closed = std::fclose(f) == 0;
        if (written && closed) return tmp;
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    for (char c : text) appendUtf8(out, cp437ToUnicode(std::uint8_t(c)));
    return out;
}

std::string screenText(const Screen& screen, bool ascii) {
    std::string out;
    for (int r = 1; r <= screenRows; ++r) {
        std::string line;
        int kept = 0;  // bytes up to the last character that is not a blank
        for (int c = 1; c <= screenCols; ++c) {
            const std::uint8_t ch = screen.at(r, c).ch;
            if (ascii)
                line += cp437ToAscii(ch);
            else
                appendUtf8(line, cp437ToUnicode(ch));
            if (line.back() != ' ') kept = int(line.size());
        }
        line.resize(std::size_t(kept));
        out += line;
        out += '\n';
    }
    return out;
}

std::optional<std::filesystem::path> saveScreenFile(const std::string& text, const std::filesystem::path& dir) {
    const auto tmp = writeTemporary(text, dir);
    if (!tmp) return std::nullopt;
    std::optional<std::filesystem::path> saved;
    for (int n = 1; n <= 99999 && !saved; ++n) {
        const std::filesystem::path target = dir / numberedName(n);
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(target, ec).type();
        if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink) continue;
        if (type != std::filesystem::file_type::not_found) break;  // a folder or the like in the way
        std::filesystem::create_hard_link(*tmp, target, ec);
        if (!ec) {
            saved = target;
        } else if (ec != std::errc::file_exists) {
            ec.clear();
            // A file system without hard links: rename, now that the name was seen free.
            std::filesystem::rename(*tmp, target, ec);
            if (!ec) return target;
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove(*tmp, ec);
    return saved;
}

}  // namespace ampworks
