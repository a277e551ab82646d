// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/catalogue_source.h"

#include "catalog/tank_catalog.h"
#include "runtime/line_reader.h"
#include "runtime/regular_file.h"
#include "tools/failures.h"

#include <cerrno>
#include <cstring>

namespace tool {

namespace {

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

std::vector<std::string> CatalogueCandidates() { return {kTankCatalogFileName}; }

Catalogue LoadCatalogue(const std::optional<std::string>& given, std::FILE* input)
{
    Catalogue catalogue;
    {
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
            throw InputError{"Can't open " + catalogue.name + "!"};
    }
    return catalogue;
}

} // namespace tool
