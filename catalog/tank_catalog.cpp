// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tank_catalog.h"

#include "number_text.h"

#include <cstring>

namespace {

// One piece of a line: 99 characters and a terminator.
constexpr std::size_t kLineBufferSize = 100;
constexpr int kNumberFields = 4;

bool IsLeadingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Splits a record line in place: each separating comma becomes the terminator of the field
// before it. Scanning stops after the fourth separator, so the fifth field keeps any
// further commas. Returns false, refusing the line, when it has fewer than five fields.
bool SplitRecordLine(char* line, char* (&numberFields)[kNumberFields])
{
    const std::size_t length = std::strlen(line);
    int found = 0;
    // The last character is never a separator: a comma there belongs to the last field.
    for (std::size_t i = 0; i + 1 < length && found < kNumberFields; ++i) {
        if (line[i] == ',') {
            line[i] = '\0';
            numberFields[found++] = line + i + 1;
        }
    }
    return found == kNumberFields;
}

void AddRecordLine(char* line, CTankArray& tanks, CTank& scratch)
{
    while (IsLeadingBlank(*line))
        ++line;
    if (*line == '\0' || *line == '#')
        return;
    char* numberFields[kNumberFields] = {};
    if (!SplitRecordLine(line, numberFields))
        return;
    double numbers[kNumberFields] = {};
    for (int i = 0; i < kNumberFields; ++i)
        numbers[i] = runtime::StrToD(numberFields[i], nullptr);
    // The name is the text before the first separator, now terminated there.
    if (scratch.Set(line, numbers[0], numbers[1], numbers[2], numbers[3]))
        tanks.Add(scratch);
}

} // namespace

void LoadTankCatalogLines(runtime::LineReader& reader, CTankArray& tanks, CTank& scratch)
{
    char line[kLineBufferSize];
    while (reader.GetLine(line, sizeof line))
        AddRecordLine(line, tanks, scratch);
}

BOOL LoadTankCatalogFile(const char* path, CTankArray& tanks, CTank& scratch)
{
    runtime::LineReader reader;
    if (!reader.Open(path))
        return FALSE;
    LoadTankCatalogLines(reader, tanks, scratch);
    return TRUE;
}
