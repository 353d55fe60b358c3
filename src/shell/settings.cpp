#include "shell/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ampworks {

namespace {

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool inRange(int index, long v) {
    // Roles 2, 4 and 8 (textBack, menuBack, cursorBack) are backgrounds.
    const bool background = index == 1 || index == 3 || index == 7;
    return v >= 0 && v <= (background ? 7 : 15);
}

}  // namespace

std::optional<ColourScheme> parseSettings(const std::string& contents) {
    // The first nine values are the scheme; whatever follows them is not read.
    std::array<int, 9> values{};
    int count = 0;
    // Editors on Windows start a UTF-8 file with a byte order mark.
    size_t i = contents.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < contents.size() && count < 9) {
        if (isSeparator(contents[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        if (contents[j] == '-' || contents[j] == '+') ++j;
        size_t digitsStart = j;
        while (j < contents.size() && contents[j] >= '0' && contents[j] <= '9') ++j;
        if (j == digitsStart || (j < contents.size() && !isSeparator(contents[j]))) return std::nullopt;
        std::string token = contents.substr(i, j - i);
        errno = 0;
        long v = std::strtol(token.c_str(), nullptr, 10);
        if (errno != 0 || !inRange(count, v)) return std::nullopt;
        values[size_t(count++)] = int(v);
        i = j;
    }
    if (count != 9) return std::nullopt;
    return ColourScheme::fromValues(values);
}

std::optional<ColourScheme> loadSettings(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // A settings file is one short line: its values are looked for at the start only.
    std::string contents(64 * 1024, '\0');
    in.read(contents.data(), std::streamsize(contents.size()));
    contents.resize(size_t(in.gcount()));
    return parseSettings(contents);
}

std::string settingsLine(const ColourScheme& scheme) {
    std::string line;
    for (int v : scheme.values()) {
        if (!line.empty()) line += ',';
        line += std::to_string(v);
    }
    return line + "\r\n";
}

bool saveSettings(const std::filesystem::path& file, const ColourScheme& scheme) {
    // A file the user has made read-only stays as it is; one we replace keeps its owner and
    // permission bits.
    struct stat old {};
    const bool haveOld = ::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (haveOld && ((old.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0)) return false;
    mode_t mode = old.st_mode & 0777;
    if (!haveOld) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    const std::string line = settingsLine(scheme);
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmpl = (dir / (file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < line.size();) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;  // full disk (ENOSPC), over the file-size limit (EFBIG), ...
    }
    if (ok && haveOld && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only root may give a file away; for anyone else the new file is simply theirs.
        [[maybe_unused]] int given = ::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmpl.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(tmpl.c_str());
    return ok;
}

}  // namespace ampworks
