// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The catalogue loader on any bytes. It must not crash, every record it keeps must be one
// that the record rules allow, and a file must load exactly like the same bytes in memory.
// For one input in sixteen (by its first byte), the file holds a long comment line first
// that ends just before the reader's first buffer fill does (64 KiB), so the input's line
// ends and pieces straddle a refill; the comment adds no record. The others are written as
// they are, which keeps the run fast.
#include "catalog/catalogue_line.h"
#include "catalog/tank_catalog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// One scratch file for the whole run, rewritten for each input.
const std::string& ScratchPath()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "reefwise-fuzz-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        Check(fd >= 0, "a scratch file can be created");
        close(fd);
        std::atexit([] { std::remove(ScratchPath().c_str()); });
        return pattern;
    }();
    return path;
}

void WriteScratch(std::string_view bytes)
{
    constexpr std::size_t kFirstFill = 64 * 1024;
    std::string comment;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) % 16 == 0) {
        const std::size_t lead = static_cast<unsigned char>(bytes[1]) % 200;
        comment = "#" + std::string(kFirstFill - lead - 2, 'x') + "\n";
    }
    std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    Check(file != nullptr, "the scratch file opens");
    Check(std::fwrite(comment.data(), 1, comment.size(), file) == comment.size() &&
              std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(),
          "the scratch file takes the input");
    std::fclose(file);
}

void CheckRecord(const CTank& tank)
{
    const CString name = tank.GetName();
    Check(!name.IsEmpty() && static_cast<std::size_t>(name.GetLength()) <= kCatalogueLineLength,
          "a name of 1 to 99 characters");
    Check(std::memchr(name.view().data(), '\0', name.view().size()) == nullptr, "no NUL in a name");
    Check(std::memchr(name.view().data(), '\n', name.view().size()) == nullptr, "no line end in a name");
    Check(std::memchr(name.view().data(), ',', name.view().size()) == nullptr, "no comma in a name");
    Check(std::strchr(" \t\v\f\r#", name[0]) == nullptr, "a name starts with no blank and no '#'");
    Check(IsCatalogueSize(tank.GetLength()) && IsCatalogueSize(tank.GetWidth()) && IsCatalogueSize(tank.GetHeight()),
          "sizes the boxes show under either units");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CTankArray fromMemory;
    CTank memoryScratch;
    runtime::LineReader reader(bytes);
    LoadTankCatalogLines(reader, fromMemory, memoryScratch);
    for (int i = 0; i < fromMemory.GetSize(); ++i)
        CheckRecord(fromMemory[i]);

    WriteScratch(bytes);
    CTankArray fromFile;
    CTank fileScratch;
    Check(LoadTankCatalogFile(ScratchPath().c_str(), fromFile, fileScratch) == TRUE, "the file opens");
    Check(fromFile.GetSize() == fromMemory.GetSize(), "file and memory give as many records");
    for (int i = 0; i < fromFile.GetSize(); ++i) {
        const CTank& a = fromFile[i];
        const CTank& b = fromMemory[i];
        Check(a.GetName() == b.GetName() && a.GetLength() == b.GetLength() && a.GetWidth() == b.GetWidth() &&
                  a.GetHeight() == b.GetHeight(),
              "file and memory give the same records");
    }
    Check(fileScratch.GetName() == memoryScratch.GetName(), "the scratch record ends the same");
    return 0;
}
