#include "core/base/FileReplace.h"

#include <cerrno>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    std::filesystem::path dir = target.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "<name>.tmp" and digits only: the names this file gives its temporary files.
bool IsTemporaryName(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + 4 || entry.substr(0, name.size()) != name ||
        entry.substr(name.size(), 4) != ".tmp")
        return false;
    for (char c : entry.substr(name.size() + 4))
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The file stays locked for as long as its writer lives, and a file gets its name only when
// it is locked already: an unlocked temporary file is one whose writer was killed.
bool RemoveIfStale(int dirFd, const char* entry) {
    Fd fd(::openat(dirFd, entry, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.fd < 0)
        return false;
    if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0)
        return false;  // a save in progress
    struct stat opened {}, named {};
    if (::fstat(fd.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::fstatat(dirFd, entry, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return false;  // renamed into place or replaced meanwhile
    return ::unlinkat(dirFd, entry, 0) == 0;
}

}  // namespace

int RemoveStaleTemporaryFiles(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    if (name.empty())
        return 0;
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir))
        if (IsTemporaryName(e->d_name, name) && RemoveIfStale(::dirfd(dir), e->d_name))
            ++removed;
    ::closedir(dir);
    return removed;
}

namespace {

// Writes the bytes into a new file beside the target: unnamed (O_TMPFILE) when `unnamed`, so
// that a writer killed while it writes leaves nothing behind, and linked to its temporary name
// only when all of it is on the disk. Leaves the locked descriptor in *fd and the temporary
// name in result.temp; false when a step failed (result says which, nothing is left).
bool WriteTemporary(const std::filesystem::path& target, const void* data, std::size_t size,
                    mode_t mode, bool keepMode, bool unnamed, Fd* fd, CFileReplaceResult& result) {
    std::random_device rd;
    const auto newName = [&] {
        std::filesystem::path p = target;
        p += ".tmp" + std::to_string(rd() & 0xFFFFFFu);
        return p;
    };
    const auto fail = [&](CFileReplaceResult::Step step, int error) {
        result.step = step;
        result.error = error;
        if (!result.temp.empty())
            ::unlink(result.temp.c_str());
        result.temp.clear();
        return false;
    };
    result.temp.clear();
    if (unnamed) {
        fd->fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    } else {
        for (int attempt = 0; attempt < 100 && fd->fd < 0; ++attempt) {
            result.temp = newName();
            fd->fd = ::open(result.temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
            if (fd->fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (fd->fd < 0) {
        const int err = errno;
        result.temp.clear();
        return fail(CFileReplaceResult::Create, err);
    }
    ::flock(fd->fd, LOCK_EX);
    if (keepMode)
        ::fchmod(fd->fd, mode);  // the umask may have taken bits away
    // Every byte reaches the disk before the file takes the target's name.
    if (!WriteAll(fd->fd, data, size) || ::fsync(fd->fd) != 0)
        return fail(CFileReplaceResult::Write, errno);
    if (!unnamed)
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd->fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        result.temp = newName();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, result.temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    result.temp.clear();
    return fail(CFileReplaceResult::Create, err);
}

}  // namespace

CFileReplaceResult WriteFileReplacing(const std::filesystem::path& target, const void* data,
                                      std::size_t size) {
    CFileReplaceResult result;
    RemoveStaleTemporaryFiles(target);
    // The new file keeps the permissions of the one it replaces.
    mode_t mode = 0666;
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing)
        mode = old.st_mode & 07777;
    Fd fd;
    if (!WriteTemporary(target, data, size, mode, replacing, true, &fd, result)) {
        // No unnamed files on this file system (or no /proc to name them by): a named one.
        if (fd.fd >= 0) {
            ::close(fd.fd);
            fd.fd = -1;
        }
        result = CFileReplaceResult{};
        if (!WriteTemporary(target, data, size, mode, replacing, false, &fd, result))
            return result;
    }
    if (::rename(result.temp.c_str(), target.c_str()) != 0) {
        result.step = CFileReplaceResult::Rename;
        result.error = errno;
        ::unlink(result.temp.c_str());
        return result;
    }
    // The rename itself is on the disk once the folder is.
    Fd dirFd(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.fd >= 0)
        ::fsync(dirFd.fd);
    return result;
}
