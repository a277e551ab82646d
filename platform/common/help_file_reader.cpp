// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_file.h"

#include "runtime/regular_file.h"

#include <cerrno>

#include <unistd.h>

namespace platform {

HelpParseResult ReadHelpFile(const std::string& path)
{
    // Only a regular file: a FIFO's open would wait for a writer and freeze the window, and
    // a device's bytes need not end.
    const int fd = runtime::OpenRegularFile(path.c_str());
    if (fd < 0)
        return {std::nullopt, "the help file cannot be opened"};
    // One byte more than the parser takes, so a larger file is refused and never read whole.
    std::string bytes(kMaxHelpFileBytes + 1, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        const auto n = ::read(fd, bytes.data() + got, static_cast<unsigned>(bytes.size() - got));
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else {
            failed = n < 0;
            break;
        }
    }
    ::close(fd);
    if (failed)
        return {std::nullopt, "the help file cannot be read"};
    bytes.resize(got);
    return ParseHelpFile(bytes);
}

} // namespace platform
