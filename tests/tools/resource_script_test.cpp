// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/resources/resource_script.h"

#include "res/reefwise_resources.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The program file's resources as Windows shows them: its two icon groups, the manifest,
// and the version information, every key and value in its table's order.
TEST(ResourceScript, OfTheProgramNamesItsIconsManifestAndVersionData)
{
    const std::string expected = R"(// Made by reefwise-resources from the program's resources: do not edit.
#include <winver.h>

LANGUAGE 0x09, 0x01 // English (United States), 0x0409

128 ICON "/build/resources/icon128.ico"
129 ICON "/build/resources/icon129.ico"

1 24 "/source/reefwise.manifest"

1 VERSIONINFO
FILEVERSION 1,0,1,1
PRODUCTVERSION 1,0,1,1
FILEFLAGSMASK 0x3F
FILEFLAGS 0
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
FILESUBTYPE VFT2_UNKNOWN
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "000004b0"
    BEGIN
      VALUE "CompanyName", "Reefwise developers"
      VALUE "FileDescription", "Reefwise"
      VALUE "FileVersion", "1, 0, 1, 1"
      VALUE "InternalName", "Reefwise"
      VALUE "LegalCopyright", "Copyright (C) Reefwise developers"
      VALUE "OriginalFilename", "Reefwise.exe"
      VALUE "ProductName", "  Reefwise"
      VALUE "ProductVersion", """1.01"""
    END
    BLOCK "040004b0"
    BEGIN
      VALUE "CompanyName", "Reefwise developers"
      VALUE "FileDescription", "Reefwise"
      VALUE "FileVersion", "1, 0, 1, 1"
      VALUE "InternalName", "Reefwise"
      VALUE "LegalCopyright", "Copyright (C) Reefwise developers"
      VALUE "OriginalFilename", "Reefwise.exe"
      VALUE "ProductName", "  Reefwise"
      VALUE "ProductVersion", """1.01"""
    END
    BLOCK "040904b0"
    BEGIN
      VALUE "CompanyName", "Reefwise developers"
      VALUE "FileDescription", "REEFWISE MFC Application"
      VALUE "FileVersion", "1, 0, 1, 1"
      VALUE "InternalName", "REEFWISE"
      VALUE "LegalCopyright", "Copyright (C) Reefwise developers"
      VALUE "OriginalFilename", "REEFWISE.EXE"
      VALUE "ProductName", "REEFWISE Application"
      VALUE "ProductVersion", """1.01"""
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0000, 1200, 0x0400, 1200, 0x0409, 1200
  END
END
)";
    EXPECT_EQ(tool::ResourceScript(res::ReefwiseResources(), "/build/resources", "/source/reefwise.manifest"),
              expected);
}

// A quote inside a string is written twice. The resource compiler reads a backslash as the
// start of an escape and knows no encoding for other bytes: a script that would say
// something else than the data is not written.
TEST(ResourceScript, RefusesTextItWouldChange)
{
    static constexpr platform::IconResource kIcons[] = {{1, {}}};
    platform::ResourceModule module;
    module.icons = kIcons;
    EXPECT_NE(tool::ResourceScript(module, "icons", "a \"quoted\" name").find("1 24 \"a \"\"quoted\"\" name\"\n"),
              std::string::npos);
    for (const char* manifest : {"C:\\reefwise.manifest", "caf\xC3\xA9.manifest", "two\nlines"})
        EXPECT_THROW(tool::ResourceScript(module, "icons", manifest), std::invalid_argument) << manifest;
    EXPECT_THROW(tool::ResourceScript(module, "ico\\ns", "m"), std::invalid_argument);
}

} // namespace
