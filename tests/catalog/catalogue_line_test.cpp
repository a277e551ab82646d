// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The rules a writer of catalogue lines asks of the catalogue, held against what the loader
// and the dimension boxes do.
#include "catalog/catalogue_line.h"
#include "catalog/tank_catalog.h"
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace std::string_literals;

// The names one record line "NAME,1,2,3,4" loads, in order, as a file's first line.
std::vector<std::string> LoadedNames(const std::string& name)
{
    const std::string line = name + ",1,2,3,4\n";
    runtime::LineReader reader(line);
    CTankArray tanks;
    CTank scratch;
    LoadTankCatalogLines(reader, tanks, scratch);
    std::vector<std::string> names;
    for (int i = 0; i < tanks.GetSize(); ++i)
        names.push_back(tanks[i].GetName().str());
    return names;
}

// A name the rules pass loads back as itself, alone; any other does not.
TEST(CatalogueLine, NameFaultsAreWhatTheLoaderDoes)
{
    const struct {
        std::string name;
        CatalogueNameFault fault;
    } cases[] = {
        {"20 gal. 24x12x16", CatalogueNameFault::None},
        {"No#1 \xe9t\xe9 \xe2\x82\xac", CatalogueNameFault::None},
        {"trailing blanks  ", CatalogueNameFault::None},
        {"a mark \xEF\xBB\xBF inside", CatalogueNameFault::None},
        {"", CatalogueNameFault::Empty},
        {"20 gal., long", CatalogueNameFault::Comma},
        {"two\nlines", CatalogueNameFault::LineEnd},
        {"two\rlines", CatalogueNameFault::LineEnd},
        {"end\x1a", CatalogueNameFault::CtrlZ},
        {"nul\0inside"s, CatalogueNameFault::Nul},
        {" tank", CatalogueNameFault::LeadingBlank},
        {"\ttank", CatalogueNameFault::LeadingBlank},
        {"\vtank", CatalogueNameFault::LeadingBlank},
        {"\ftank", CatalogueNameFault::LeadingBlank},
        {"#1", CatalogueNameFault::Comment},
        // The first line of a file drops it; on any other line it stays.
        {"\xEF\xBB\xBF"
         "marked",
         CatalogueNameFault::ByteOrderMark},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameFaultOf(c.name), c.fault) << c.name;
        // A carriage return loads back (only CR LF ends a line) but is refused all the same.
        if (c.name.find('\r') == std::string::npos) {
            const bool loadsBack = LoadedNames(c.name) == std::vector<std::string>{c.name};
            EXPECT_EQ(loadsBack, c.fault == CatalogueNameFault::None) << c.name;
        }
    }
}

bool ShowsAsANumber(double value)
{
    std::string text;
    runtime::AppendGeneral15(text, value);
    double readBack = 0.0;
    return runtime::ParseNumberText(text, readBack);
}

// The largest size taken still shows in centimetres, and so in inches, as text the boxes read
// back; the next double is refused. The largest double itself would not read back.
TEST(CatalogueLine, SizesAreThoseTheBoxesShow)
{
    double largest = kLargestShownCentimetres / kCentimetresPerInch;
    while (IsCatalogueSize(std::nextafter(largest, INFINITY)))
        largest = std::nextafter(largest, INFINITY);
    while (!IsCatalogueSize(largest))
        largest = std::nextafter(largest, 0.0);
    EXPECT_TRUE(ShowsAsANumber(largest));
    EXPECT_TRUE(ShowsAsANumber(largest * kCentimetresPerInch));
    EXPECT_FALSE(IsCatalogueSize(std::nextafter(largest, INFINITY)));
    EXPECT_FALSE(ShowsAsANumber(std::numeric_limits<double>::max()));

    const struct {
        double inches;
        bool taken;
    } cases[] = {
        {std::numeric_limits<double>::denorm_min(), true},
        {24, true},
        {7e307, true},
        {0, false},
        {-1, false},
        {1e308, false},
        {std::numeric_limits<double>::max(), false},
        {INFINITY, false},
        {std::nan(""), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCatalogueSize(c.inches), c.taken) << c.inches;
}

} // namespace
