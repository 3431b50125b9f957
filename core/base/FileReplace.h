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

// Writes size bytes into a new file beside target (its name, ".tmp" and a random number) and
// renames that over target only when every byte was written, so that a failed save leaves the
// old file as it was.
CFileReplaceResult WriteFileReplacing(const std::filesystem::path& target, const void* data,
                                      std::size_t size);
