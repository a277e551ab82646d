// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "help_file.h"

#include <fstream>

namespace platform {

HelpParseResult ReadHelpFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt, "the help file cannot be opened"};
    // One byte more than the parser takes, so a larger file is refused and never read whole.
    std::string bytes(kMaxHelpFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return {std::nullopt, "the help file cannot be read"};
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ParseHelpFile(bytes);
}

} // namespace platform
