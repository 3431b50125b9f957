#include "core/base/FolderLock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CFolderLock::CFolderLock(const std::filesystem::path& folder, int waitMs) {
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;  // a folder that cannot be opened cannot be locked by others either
    // Polled rather than blocking, so that a holder that never lets go cannot hang the caller.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;  // no locks on this file system: nobody else holds one either
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_bTimedOut = true;
}

CFolderLock::~CFolderLock() {
    if (m_fd >= 0)
        ::close(m_fd);  // closing lets the lock go
}
