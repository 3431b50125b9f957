#include "core/base/FileReplace.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

CFileReplaceResult WriteFileReplacing(const std::filesystem::path& target, const void* data,
                                      std::size_t size) {
    CFileReplaceResult result;
    std::random_device rd;
    result.temp = target;
    result.temp += ".tmp" + std::to_string(rd() & 0xFFFFFFu);
    {
        std::ofstream out(result.temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            result.step = CFileReplaceResult::Create;
            result.error = errno;
            return result;
        }
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing writes what is still buffered; a failure there is a failed write too.
        out.close();
        if (out.fail()) {
            result.step = CFileReplaceResult::Write;
            result.error = errno;
            std::error_code ignored;
            std::filesystem::remove(result.temp, ignored);
            return result;
        }
    }
    std::error_code ec;
    std::filesystem::rename(result.temp, target, ec);
    if (ec) {
        result.step = CFileReplaceResult::Rename;
        result.error = ec.value();
        std::error_code ignored;
        std::filesystem::remove(result.temp, ignored);
    }
    return result;
}
