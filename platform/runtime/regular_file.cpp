// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include "runtime/utf_conversion.h"

#include <io.h>
#include <optional>
#include <string>
#endif

namespace runtime {

namespace {

#ifdef _WIN32
// Binary mode: text mode would drop each CR and end the file at a Ctrl-Z on its own.
constexpr int kOpenFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
// O_NONBLOCK keeps a FIFO's open from waiting; it changes nothing for a regular file's reads.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
#endif

int OpenReadOnly(const char* path)
{
#ifdef _WIN32
    // The system names files in UTF-16; the single-byte call would pass the path through the
    // code page, where a letter outside it becomes '?' and names another file or none.
    const std::optional<std::u16string> wide = Utf16FromUtf8(path);
    if (!wide)
        return -1;
    return ::_wopen(std::wstring(wide->begin(), wide->end()).c_str(), kOpenFlags);
#else
    return ::open(path, kOpenFlags);
#endif
}

} // namespace

int OpenRegularFile(const char* path)
{
    if (!path)
        return -1;
    const int fd = OpenReadOnly(path);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool IsRegularFile(const char* path)
{
    if (!path)
        return false;
#ifdef _WIN32
    // As OpenReadOnly: the path is asked of the system in UTF-16.
    const std::optional<std::u16string> wide = Utf16FromUtf8(path);
    struct _stat64 status {};
    return wide && ::_wstat64(std::wstring(wide->begin(), wide->end()).c_str(), &status) == 0 &&
           (status.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
#endif
}

} // namespace runtime
