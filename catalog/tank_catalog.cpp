// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "catalog/tank_catalog.h"

#include "catalog/catalogue_line.h"
#include "runtime/number_text.h"
#include "runtime/text_pool.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int kNumberFields = 4;

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// The separator that ends the field starting at field, or null when there is none. A comma
// in the line's last place is no separator; it is also the line's last comma.
const char* NextSeparator(const char* field)
{
    // After a number the separator is most often the very next character.
    const char* const comma = *field == ',' ? field : std::strchr(field, ',');
    return comma && comma[1] != '\0' ? comma : nullptr;
}

// A record line: the name runs to the first separator; each number field is converted where
// it starts, and since a number never contains a comma, its field's separator is the first
// one from where the number ends. After the fourth separator the fifth field runs to the end
// of the line, further commas included. A line with fewer than five fields is refused.
void AddRecordLine(const char* line, CTankArray& tanks, CTank& scratch, runtime::TextPool& names)
{
    while (IsLeadingBlank(*line))
        ++line;
    if (*line == '\0' || *line == '#')
        return;
    const char* separator = NextSeparator(line);
    if (!separator)
        return;
    // strchr stops at a NUL, so the name holds none: it is exactly the characters before
    // its separator.
    const std::string_view name(line, static_cast<std::size_t>(separator - line));
    double numbers[kNumberFields] = {};
    for (int i = 0; i < kNumberFields; ++i) {
        const char* numberEnd = nullptr;
        numbers[i] = runtime::StrToD(separator + 1, &numberEnd);
        if (i + 1 < kNumberFields && !(separator = NextSeparator(numberEnd)))
            return;
    }
    // Set refuses what no record holds; sizes the window could not show in centimetres are
    // the catalogue's own refusal, and leave scratch as it was too.
    const bool showable = IsCatalogueSize(numbers[0]) && IsCatalogueSize(numbers[1]) && IsCatalogueSize(numbers[2]);
    if (showable && scratch.Set(name, numbers[0], numbers[1], numbers[2], numbers[3], names))
        tanks.Add(scratch);
}

} // namespace

void LoadTankCatalogLines(runtime::LineReader& reader, CTankArray& tanks, CTank& scratch)
{
    runtime::TextPool names; // the kept names, packed
    // The mark is no part of the first tank's name, and it does not count toward the first
    // line's length; anywhere else its bytes are ordinary characters.
    reader.SkipIfNext(kUtf8ByteOrderMark);
    for (std::string_view line; reader.ReadLine(line, kCatalogueLineLength);)
        AddRecordLine(line.data(), tanks, scratch, names);
}

BOOL LoadTankCatalogFile(const char* path, CTankArray& tanks, CTank& scratch)
{
    runtime::LineReader reader;
    if (!reader.Open(path))
        return FALSE;
    LoadTankCatalogLines(reader, tanks, scratch);
    return TRUE;
}
