// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

#ifdef _WIN32
// Binary mode: text mode would drop each CR and end the file at a Ctrl-Z on its own.
constexpr int kOpenFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
// O_NONBLOCK keeps a FIFO's open from waiting; it changes nothing for a regular file's reads.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
#endif

} // namespace

int OpenRegularFile(const char* path)
{
    if (!path)
        return -1;
    const int fd = ::open(path, kOpenFlags);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace runtime
