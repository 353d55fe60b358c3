// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ampworks {

// Writes all of data to fd: again after an interrupted write, and after a would-block one
// once fd takes more (a descriptor made non-blocking behind our back). False when a write
// fails (a full disk, the file-size limit, a terminal gone) or stop says to stop first.
bool writeAll(int fd, std::string_view data, bool (*stop)() = nullptr);

// How a new file comes into being. Where the file system can, it is made without a name
// (O_TMPFILE) and given its name only when whole, so a process killed on the way leaves
// nothing behind; elsewhere it is written under a temporary name of its own first. The
// second way can also be asked for, so that it is tried where the first would do.
enum class WriteWay { unnamedWhereItCan, temporaryName };

// Up to limit bytes from the start of file when it is a regular file (a link to one is
// followed); nothing for anything else or a read error. A FIFO or a device is never opened
// in a way that could wait.
std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t limit);

// Writes contents to a new file in dir under the first of nameFor(1) ... nameFor(last) at
// which nothing stands (a file, a folder, a FIFO or a link of that name is passed over) and
// gives its path; nothing when it could not be written. Nothing is ever replaced, and no
// file of a name is ever seen half written.
std::optional<std::filesystem::path> writeNumberedFile(const std::filesystem::path& dir, const std::string& contents,
                                                       std::string (*nameFor)(int), int last,
                                                       WriteWay way = WriteWay::unnamedWhereItCan);

// Replaces file by one holding contents, on the disk (fsync) before it takes the name, so a
// failed write leaves the old file whole. A link of that name is written through: the
// regular file it leads to is replaced, in that file's own folder, and the link stays; a
// dangling link, a link to anything else, and a folder, FIFO, device or socket of that
// name are left alone. The new file keeps
// the old one's permission bits (a first file gets 0666 less the umask) and, where the user
// may give a file away, its owner; a file nobody may write, or this user may not, is left
// alone. False when the contents were not kept; no temporary file stays. Only a kill in the
// moment between the whole file's taking a temporary name and its renaming over the old one
// can leave that name behind (there is no call that links an unnamed file over a name).
bool replaceFile(const std::filesystem::path& file, const std::string& contents,
                 WriteWay way = WriteWay::unnamedWhereItCan);

// The texts a console keeps, as files: the settings file, and saved screens in a folder.
struct FileStore {
    std::filesystem::path settingsFile;
    std::filesystem::path saveDir = ".";

    // A new file in saveDir under the first free screenFileName (see writeNumberedFile).
    std::optional<std::filesystem::path> saveText(const std::string& text) const;
    // The settings file's first bytes (see readFileStart); nothing without a settings file.
    std::optional<std::string> loadSettings(std::size_t limit) const;
    // Replaces the settings file (see replaceFile); false without a settings file.
    bool keepSettings(const std::string& text) const;
};

}  // namespace ampworks
