// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/resources/resource_script.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace tool {

namespace {

// A quoted string of the script; a quote inside is written twice.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c < ' ' || c > '~' || c == '\\')
            throw std::invalid_argument("a resource script cannot hold \"" + std::string(text) + "\" as it stands");
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string FourPart(const std::uint16_t (&version)[4])
{
    return std::to_string(version[0]) + "," + std::to_string(version[1]) + "," + std::to_string(version[2]) + "," +
           std::to_string(version[3]);
}

std::string Translations(std::span<const std::uint32_t> translations)
{
    std::string out;
    for (const std::uint32_t translation : translations) {
        char pair[32];
        std::snprintf(pair, sizeof pair, "%s0x%04x, %u", out.empty() ? "" : ", ", translation & 0xFFFFu,
                      translation >> 16);
        out += pair;
    }
    return out;
}

} // namespace

std::string ResourceScript(const platform::ResourceModule& module, const std::string& iconFolder,
                           const std::string& manifest)
{
    std::string out = "// Made by reefwise-resources from the program's resources: do not edit.\n"
                      "#include <winver.h>\n"
                      "\n"
                      "LANGUAGE 0x09, 0x01 // English (United States), 0x0409\n"
                      "\n";
    for (const platform::IconResource& icon : module.icons) {
        const std::string id = std::to_string(icon.id);
        out += id + " ICON " + Quoted(iconFolder + "/icon" + id + ".ico") + "\n";
    }
    out += "\n1 24 " + Quoted(manifest) + "\n";
    if (!module.version)
        return out;

    const platform::VersionInfo& version = *module.version;
    // No flags, for 32-bit Windows, an application: the fixed part the program file carries.
    out += "\n1 VERSIONINFO\n"
           "FILEVERSION " +
           FourPart(version.fileVersion) +
           "\n"
           "PRODUCTVERSION " +
           FourPart(version.productVersion) +
           "\n"
           "FILEFLAGSMASK 0x3F\n"
           "FILEFLAGS 0\n"
           "FILEOS VOS_NT_WINDOWS32\n"
           "FILETYPE VFT_APP\n"
           "FILESUBTYPE VFT2_UNKNOWN\n"
           "BEGIN\n"
           "  BLOCK \"StringFileInfo\"\n"
           "  BEGIN\n";
    for (const platform::VersionStringTable& table : version.stringTables) {
        out += "    BLOCK " + Quoted(table.name) + "\n    BEGIN\n";
        for (const platform::VersionString& string : table.strings)
            out += "      VALUE " + Quoted(string.key) + ", " + Quoted(string.value) + "\n";
        out += "    END\n";
    }
    out += "  END\n"
           "  BLOCK \"VarFileInfo\"\n"
           "  BEGIN\n"
           "    VALUE \"Translation\", " +
           Translations(version.translations) +
           "\n"
           "  END\n"
           "END\n";
    return out;
}

} // namespace tool
