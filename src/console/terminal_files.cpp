// SPDX-License-Identifier: MIT
#include "console/terminal_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

#include "console/console.h"

namespace ampworks {

bool writeAll(int fd, std::string_view data, bool (*stop)()) {
    for (size_t done = 0; done < data.size();) {
        if (stop && stop()) return false;
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd p = {fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            return false;
        }
    }
    return true;
}

namespace {

std::string directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A file with no name in dir, or -1 with errno set.
int openUnnamed(const std::string& dir) {
#ifdef O_TMPFILE
    return ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)dir;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// What open gives where the file system (or an older kernel, which takes O_TMPFILE for
// O_DIRECTORY) cannot make a file without a name.
bool noUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

enum class Linked { yes, nameTaken, cannot, failed };

// Gives the unnamed file open on fd the name target; never replaces anything.
Linked linkUnnamed(int fd, const std::string& target) {
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return Linked::yes;
    int error = errno;
#ifdef AT_EMPTY_PATH
    if (error == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
        // No /proc: the descriptor itself, which needs a capability on older kernels.
        if (::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return Linked::yes;
        error = errno;
        if (error == ENOENT || error == EPERM) return Linked::cannot;
    }
#endif
    if (error == EEXIST) return Linked::nameTaken;
    // A file system without hard links.
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) return Linked::cannot;
    return Linked::failed;
}

std::string randomLetters(int count) {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, int(sizeof letters) - 2);
    std::string out;
    for (int i = 0; i < count; ++i) out += letters[pick(random)];
    return out;
}

// --- New numbered files -----------------------------------------------------------------

std::optional<std::filesystem::path> numberedUnnamed(int fd, const std::filesystem::path& dir,
                                                     const std::string& contents, std::string (*nameFor)(int), int last,
                                                     bool& cannot) {
    if (!writeAll(fd, contents)) return std::nullopt;
    for (int n = 1; n <= last; ++n) {
        const std::filesystem::path target = dir / nameFor(n);
        switch (linkUnnamed(fd, target.string())) {
        case Linked::yes: return target;
        case Linked::nameTaken: continue;
        case Linked::cannot: cannot = true; return std::nullopt;
        case Linked::failed: return std::nullopt;
        }
    }
    return std::nullopt;
}

// A hidden file of its own (exclusive create), so nothing of that name is ever overwritten.
std::optional<std::string> writeTemporary(const std::filesystem::path& dir, const std::string& contents) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, ".ampworks-%08x.tmp", unsigned(random()));
        const std::string tmp = (dir / name).string();
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        const bool written = writeAll(fd, contents);
        const bool closed = ::close(fd) == 0;
        if (written && closed) return tmp;
        ::unlink(tmp.c_str());
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> numberedThroughTemporary(const std::filesystem::path& dir,
                                                              const std::string& contents, std::string (*nameFor)(int),
                                                              int last) {
    const auto tmp = writeTemporary(dir, contents);
    if (!tmp) return std::nullopt;
    std::optional<std::filesystem::path> saved;
    for (int n = 1; n <= last; ++n) {
        const std::filesystem::path target = dir / nameFor(n);
        if (::link(tmp->c_str(), target.c_str()) == 0) {
            saved = target;
            break;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: rename, once the name is seen free; a name
        // already taken passes on to the next number, as a link would.
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) continue;
        if (errno == ENOENT && ::rename(tmp->c_str(), target.c_str()) == 0) return target;
        break;
    }
    ::unlink(tmp->c_str());
    return saved;
}

// --- Replacing a file -------------------------------------------------------------------

struct Replacement {
    bool haveOld = false;
    struct stat old {};
    mode_t mode = 0;
};

// The owner, the permission bits and the data on the disk, before the file takes a name.
bool finishReplacement(int fd, const std::string& contents, const Replacement& r) {
    bool ok = writeAll(fd, contents);
    if (ok && r.haveOld && (r.old.st_uid != ::geteuid() || r.old.st_gid != ::getegid())) {
        // Only root may give a file away; for anyone else the new file is simply theirs.
        [[maybe_unused]] int given = ::fchown(fd, r.old.st_uid, r.old.st_gid);
    }
    ok = ok && ::fchmod(fd, r.mode) == 0;
    return ok && ::fsync(fd) == 0;
}

enum class Replaced { yes, no, cannot };

// Links the unnamed file to a temporary name and renames that over file.
Replaced linkAndRename(int fd, const std::string& file) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string tmp = file + "." + randomLetters(6);
        switch (linkUnnamed(fd, tmp)) {
        case Linked::yes:
            if (::rename(tmp.c_str(), file.c_str()) == 0) return Replaced::yes;
            ::unlink(tmp.c_str());
            return Replaced::no;
        case Linked::nameTaken: continue;
        case Linked::cannot: return Replaced::cannot;
        case Linked::failed: return Replaced::no;
        }
    }
    return Replaced::no;
}

// There is no call that links an unnamed file over a name, and a kill between the link and
// the rename would leave the temporary name: a child process of its own session takes the
// two steps, which a kill of this process or its group cannot stop half-way. Where no child
// can be made, this process takes them.
Replaced linkAndRenameUnstoppably(int fd, const std::string& file) {
    // An inherited SIG_IGN would leave no exit status to wait for.
    struct sigaction byDefault {
    }, before{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, &before);
    Replaced result = Replaced::no;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        ::_exit(int(linkAndRename(fd, file)));
    }
    if (child < 0) {
        result = linkAndRename(fd, file);
    } else {
        int status = 0;
        pid_t waited;
        do waited = ::waitpid(child, &status, 0);
        while (waited < 0 && errno == EINTR);
        if (waited == child && WIFEXITED(status) && WEXITSTATUS(status) <= int(Replaced::cannot))
            result = Replaced(WEXITSTATUS(status));
    }
    ::sigaction(SIGCHLD, &before, nullptr);
    return result;
}

Replaced replaceUnnamed(int fd, const std::string& file, const std::string& contents, const Replacement& r) {
    if (!finishReplacement(fd, contents, r)) return Replaced::no;
    if (!r.haveOld) {
        // Nothing to replace: the name itself, at once.
        switch (linkUnnamed(fd, file)) {
        case Linked::yes: return Replaced::yes;
        case Linked::nameTaken: break;  // a link of that name, or a file made meanwhile
        case Linked::cannot: return Replaced::cannot;
        case Linked::failed: return Replaced::no;
        }
    }
    return linkAndRenameUnstoppably(fd, file);
}

bool replaceThroughTemporary(const std::string& file, const std::string& contents, const Replacement& r) {
    std::string tmp = file + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    bool ok = finishReplacement(fd, contents, r);
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t limit) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Non-blocking in case a FIFO took the file's place since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> contents;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes(limit, '\0');
        size_t got = 0;
        bool failed = false;
        while (got < limit) {
            const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
            if (n > 0)
                got += size_t(n);
            else if (n == 0)
                break;
            else if (errno != EINTR) {
                failed = true;
                break;
            }
        }
        bytes.resize(got);
        if (!failed) contents = std::move(bytes);
    }
    ::close(fd);
    return contents;
}

std::optional<std::filesystem::path> writeNumberedFile(const std::filesystem::path& dir, const std::string& contents,
                                                       std::string (*nameFor)(int), int last, WriteWay way) {
    if (way == WriteWay::unnamedWhereItCan) {
        const int fd = openUnnamed(dir.empty() ? std::string(".") : dir.string());
        if (fd >= 0) {
            bool cannot = false;
            auto saved = numberedUnnamed(fd, dir, contents, nameFor, last, cannot);
            ::close(fd);
            if (!cannot) return saved;
        } else if (!noUnnamedFiles(errno)) {
            return std::nullopt;
        }
    }
    return numberedThroughTemporary(dir, contents, nameFor, last);
}

bool replaceFile(const std::filesystem::path& name, const std::string& contents, WriteWay way) {
    std::filesystem::path file = name;
    Replacement r;
    if (::lstat(file.c_str(), &r.old) == 0 && S_ISLNK(r.old.st_mode)) {
        // A link (a dotfile manager's, say) is written through: the file it leads to is
        // replaced where it is, and the link stays. Leading nowhere, or to a folder, FIFO,
        // device or socket, it is left as it is.
        std::error_code ec;
        file = std::filesystem::canonical(name, ec);
        if (ec || ::lstat(file.c_str(), &r.old) != 0 || !S_ISREG(r.old.st_mode)) return false;
    }
    if (::lstat(file.c_str(), &r.old) == 0) {
        // A FIFO, device or socket of that name is not ours to replace, no more than a folder.
        if (!S_ISREG(r.old.st_mode)) return false;
        r.haveOld = true;
    } else if (errno != ENOENT) {
        return false;
    }
    // A file the user has made read-only stays as it is.
    if (r.haveOld && ((r.old.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0)) return false;
    r.mode = r.haveOld ? (r.old.st_mode & 0777) : (0666 & ~currentUmask());

    if (way == WriteWay::unnamedWhereItCan) {
        const int fd = openUnnamed(directoryOf(file));
        if (fd >= 0) {
            const Replaced done = replaceUnnamed(fd, file.string(), contents, r);
            ::close(fd);
            if (done != Replaced::cannot) return done == Replaced::yes;
        } else if (!noUnnamedFiles(errno)) {
            return false;
        }
    }
    return replaceThroughTemporary(file.string(), contents, r);
}

std::optional<std::filesystem::path> FileStore::saveText(const std::string& text) const {
    return writeNumberedFile(saveDir, text, screenFileName, lastScreenFileNumber);
}

std::optional<std::string> FileStore::loadSettings(std::size_t limit) const {
    if (settingsFile.empty()) return std::nullopt;
    return readFileStart(settingsFile, limit);
}

bool FileStore::keepSettings(const std::string& text) const {
    return !settingsFile.empty() && replaceFile(settingsFile, text);
}

}  // namespace ampworks
