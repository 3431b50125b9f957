#pragma once
#include <filesystem>

// An exclusive advisory lock (flock) on a folder, held for the object's life: writers of a
// file in that folder that read it, change it and write it back take it, so that none of them
// works from a copy another one is replacing. The lock goes with the process, so a killed
// writer leaves no lock (and no lock file) behind.
class CFolderLock {
public:
    // Waits up to waitMs milliseconds for another holder to let go. Where the folder cannot be
    // opened or its file system has no locks, nobody can hold the lock and it counts as taken.
    CFolderLock(const std::filesystem::path& folder, int waitMs);
    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    // False only when another holder kept it for the whole wait.
    bool Locked() const { return !m_bTimedOut; }

private:
    int m_fd = -1;
    bool m_bTimedOut = false;
};
