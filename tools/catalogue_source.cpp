// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/catalogue_source.h"

#include "catalog/tank_catalog.h"
#include "runtime/line_reader.h"
#include "runtime/regular_file.h"
#include "tools/failures.h"
#include "tools/output_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef _WIN32
#include "runtime/utf_conversion.h"

#include <stdlib.h> // _wpgmptr
#include <string_view>
#else
#include <filesystem>
#include <system_error>
#endif

namespace tool {

namespace {

#ifdef _WIN32
// The folder the program file lies in, from the C runtime's record of its path: the wide
// one, since the single-byte one turns a letter outside the code page into '?'.
std::optional<std::string> ProgramFolder()
{
    const std::wstring_view wide = _wpgmptr ? _wpgmptr : L"";
    const std::string path = runtime::Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return std::nullopt;
    return path.substr(0, slash);
}
#else
// A folder named by the environment, or none: only an absolute path counts, as the base
// directory rules of the desktop say, so no relative name depends on where the tool runs.
std::optional<std::string> AbsoluteFolder(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/')
        return std::nullopt;
    return std::string(value);
}

// The installed catalogue's folder: share/reefwise beside the bin folder the tool runs
// from, wherever the install put the two.
std::optional<std::string> InstalledFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty())
        return std::nullopt;
    return (self.parent_path().parent_path() / "share" / "reefwise").string();
}
#endif

#ifdef _WIN32
constexpr char kFolderSeparator = '\\';
#else
constexpr char kFolderSeparator = '/';
#endif

std::string InFolder(const std::string& folder) { return folder + kFolderSeparator + kTankCatalogFileName; }

CTankArray ReadInput(std::FILE* input)
{
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, input)) > 0)
        bytes.append(buffer, count);
    if (std::ferror(input))
        throw InputError{"Can't read the catalogue from standard input: " + std::string(std::strerror(errno))};
    CTankArray tanks;
    CTank scratch;
    runtime::LineReader reader(bytes);
    LoadTankCatalogLines(reader, tanks, scratch);
    return tanks;
}

} // namespace

std::vector<std::string> CatalogueCandidates()
{
    std::vector<std::string> candidates{kTankCatalogFileName};
#ifdef _WIN32
    if (const auto folder = ProgramFolder())
        candidates.push_back(InFolder(*folder));
#else
    if (const auto data = AbsoluteFolder("XDG_DATA_HOME"))
        candidates.push_back(InFolder(*data + "/reefwise"));
    else if (const auto home = AbsoluteFolder("HOME"))
        candidates.push_back(InFolder(*home + "/.local/share/reefwise"));
    if (const auto installed = InstalledFolder())
        candidates.push_back(InFolder(*installed));
#endif
    return candidates;
}

Catalogue LoadCatalogue(const std::optional<std::string>& given, std::FILE* input)
{
    Catalogue catalogue;
    try {
        if (given == "-") {
            catalogue.name = "standard input";
            catalogue.tanks = ReadInput(input);
            return catalogue;
        }
        if (given) {
            catalogue.name = *given;
        } else {
            for (const std::string& candidate : CatalogueCandidates()) {
                if (runtime::IsRegularFile(candidate.c_str())) {
                    catalogue.name = candidate;
                    break;
                }
            }
            // Found nowhere: the window's own words, for the file it reads.
            if (catalogue.name.empty())
                catalogue.name = kTankCatalogFileName;
        }
        CTank scratch;
        if (!LoadTankCatalogFile(catalogue.name.c_str(), catalogue.tanks, scratch))
            throw InputError{"Can't open " + EscapedText(catalogue.name) + "!"};
    } catch (const std::bad_alloc&) {
        throw InputError{"not enough memory to read the catalogue from " + EscapedText(catalogue.name)};
    }
    return catalogue;
}

} // namespace tool
