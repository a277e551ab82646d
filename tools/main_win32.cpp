// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report's entry on Windows. The system holds a command line in UTF-16; the
// single-byte arguments the C library would give are in the ANSI code page, where a letter
// outside it arrives as '?', so a catalogue in a folder named in another script could not
// be named at all. The arguments are read wide and handed to the tool as UTF-8, the text
// the rest of the tool and the runtime's file opening take.
#include "runtime/utf_conversion.h"
#include "tools/shell.h"

#include <string>
#include <string_view>
#include <vector>

extern "C" int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        const std::wstring_view argument(argv[i]);
        arguments.push_back(runtime::Utf8FromUtf16(std::u16string(argument.begin(), argument.end())));
    }
    // As a C entry's argv: one pointer an argument, then a null one.
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return tool::Main(argc, pointers.data());
}
