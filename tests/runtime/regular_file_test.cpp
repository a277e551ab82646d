// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/regular_file.h"

#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string ReadAll(int fd)
{
    std::string bytes(64, '\0');
    const auto got = ::read(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
    ::close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

// A folder named outside any single code page: on Windows the path reaches the system as
// UTF-16, or the letters beyond the code page would arrive as '?'.
TEST(RegularFile, OpensAUtf8PathInAnyScript)
{
    TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(u8"Café Рыба 魚");
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / std::filesystem::path(u8"魚.dat");
    std::ofstream(file, std::ios::binary) << "Tank,1,2,3,4\r\n";
    const int fd = runtime::OpenRegularFile(Utf8(file).c_str());
    ASSERT_GE(fd, 0) << Utf8(file);
    EXPECT_EQ(ReadAll(fd), "Tank,1,2,3,4\r\n");
}

} // namespace
