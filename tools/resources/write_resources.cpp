// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-resources: the program's own resources written as the files other builds take
// them in, so the program file's icon, its Properties and the desktop's icons show what the
// running program shows. It runs on the machine that builds, whichever system the build is
// for.
#include "common/xpm_image.h"
#include "res/reefwise_resources.h"
#include "tools/resources/ico_file.h"
#include "tools/resources/png_file.h"
#include "tools/resources/resource_script.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Turns the program's built-in resources into files, in one of two modes picked by the first
// argument and the number of arguments. Both modes take icons from the same resource module,
// decode them through Decoded and hand the finished bytes to WriteFile. Helpers report trouble by
// throwing; main alone turns that into a message and an exit status. Files are written one after
// another, so a failure leaves those already written in place.
constexpr char kUsage[] = "Usage: reefwise-resources windows MANIFEST FOLDER\n"
                          "       reefwise-resources png ICON SIZE FILE\n"
                          "\n"
                          "windows: writes FOLDER/reefwise.rc, the resource script of the program file, and\n"
                          "         FOLDER/icon<id>.ico for each icon group it names; MANIFEST is the\n"
                          "         application manifest the script names.\n"
                          "png:     writes the SIZE-pixel image of icon group ICON as a PNG file.\n";
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Replaces whatever the file held. Binary mode keeps a byte 0x0A in an image from becoming two
// bytes on Windows.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check comes after it; a full disk may show
    // only here. A failed open or write also leaves the stream in a failed state, so one check
    // covers all three.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

platform::RgbaImage Decoded(const platform::IconResource& icon, const platform::IconImage& image)
{
    auto decoded = platform::DecodeIconImage(image);
    if (!decoded)
        throw std::runtime_error("icon " + std::to_string(icon.id) + ": its " + std::to_string(image.width) +
                                 "-pixel image is no readable picture of that size");
    // Moves the pixels out of the optional; returning *decoded would copy them.
    return std::move(*decoded);
}

// Compares the id as text, so there is no number to parse or overflow: "1" finds group 1, but "01"
// and "+1" find nothing. The result refers into the module and must not outlive it.
const platform::IconResource& IconGroup(const platform::ResourceModule& module, std::string_view id)
{
    for (const platform::IconResource& icon : module.icons) {
        if (std::to_string(icon.id) == id)
            return icon;
    }
    throw std::runtime_error("the resources hold no icon group " + std::string(id));
}

void WriteWindowsResources(const platform::ResourceModule& module, const std::string& manifest,
                           const std::string& folder)
{
    for (const platform::IconResource& icon : module.icons) {
        std::vector<platform::RgbaImage> images;
        for (const platform::IconImage& image : icon.images)
            images.push_back(Decoded(icon, image));
        // The name must match the one ResourceScript writes for this icon, folder included, or the
        // script would point at a file that is not there. The folder must exist already, as
        // opening a file does not create it.
        WriteFile(folder + "/icon" + std::to_string(icon.id) + ".ico", tool::IcoFile(images));
    }
    WriteFile(folder + "/reefwise.rc", tool::ResourceScript(module, folder, manifest));
}

void WriteIconPng(const platform::ResourceModule& module, std::string_view id, std::string_view size,
                  const std::string& path)
{
    const platform::IconResource& icon = IconGroup(module, id);
    for (const platform::IconImage& image : icon.images) {
        // Only an image stored at this width will do, and none is scaled to fit. The first match
        // is the only one decoded.
        if (std::to_string(image.width) == size) {
            WriteFile(path, tool::PngFile(Decoded(icon, image)));
            return;
        }
    }
    throw std::runtime_error("icon " + std::string(id) + " has no " + std::string(size) + "-pixel picture of its own");
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const platform::ResourceModule& module = res::ReefwiseResources();
        if (args.size() == 3 && args[0] == "windows") {
            WriteWindowsResources(module, args[1], args[2]);
            return 0;
        }
        if (args.size() == 4 && args[0] == "png") {
            WriteIconPng(module, args[1], args[2], args[3]);
            return 0;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "reefwise-resources: %s\n", failure.what());
        return kExitFailure;
    }
    // Reached when the arguments fit neither mode, including a known word with the wrong number of
    // values. Nothing has been written by then.
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
