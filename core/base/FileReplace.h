#pragma once
#include <cstddef>
#include <filesystem>

// How writing a file through a temporary file beside it ended: the step that failed (Done when
// the target was replaced), its error number (errno or the std::error_code value) and the
// temporary file's path (removed again after a failed write or rename).
struct CFileReplaceResult {
    enum Step { Done, Create, Write, Rename };
    Step step = Done;
    int error = 0;
    std::filesystem::path temp;

    bool Ok() const { return step == Done; }
};

// Writes size bytes into a new file beside target and renames that over target only when every
// byte was written and flushed to the disk (the folder is flushed after the rename), so that a
// failed or killed save leaves the old file as it was. The file is written unnamed where the
// file system allows and gets its temporary name (target's name, ".tmp" and a random number)
// only for the rename; it keeps the replaced file's permissions. Temporary files of target
// left by a killed writer are removed first.
CFileReplaceResult WriteFileReplacing(const std::filesystem::path& target, const void* data,
                                      std::size_t size);

// Removes the temporary files of target ("<name>.tmp" and digits beside it) whose writer is
// gone: a writer holds a lock on its file as long as it lives. Returns how many it removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& target);
