// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "res/reefwise_resources.h"

#include "res/resource_ids.h"

#include <cstdint>

// The program's pictures as XPM text, 16 colours at most, "None" transparent: a glass tank
// with gravel on its floor, filled by a blue stream from a grey tap at the upper left. These
// are the icon groups the program file holds, and what the program shows at scale 1.
namespace res {

namespace {

constexpr const char* kTank32[] = {
    "32 32 14 1",
    "  c None",
    "k c #000000",
    "d c #505050",
    "g c #909090",
    "l c #C8C8C8",
    "w c #FFFFFF",
    "c c #A8D8F0",
    "b c #2060D0",
    "n c #103080",
    "s c #60A8F8",
    "o c #A06830",
    "t c #D8B070",
    "r c #604020",
    "e c #30A040",
    "   dddd                         ",
    "kkkkggkkkk                      ",
    "llllllllllk                     ",
    "ggggggggggk                     ",
    "ggggggggggk                     ",
    "dddddddlgggdk                   ",
    "kkkkkkklgggdk                   ",
    "      klgggdk                   ",
    "      kdddddk                   ",
    "       kkkkk                    ",
    "        sbs                     ",
    "    ddddsbsddddddddddddddddddddd",
    "    kcccsbscccccccccccccccccccck",
    "    kcccsbscccccccccccccccccwwck",
    "    kcccsbsccccccccccccccccccwck",
    "    kccwsbswcccccccccccccccccwck",
    "    kswssbsswsssssssssssssssswsk",
    "    kbbbsbsbbbbbbbbbbbbbbbbbbwbk",
    "    kbbbbbbbbbbbbbbbbbbbbbbbbwbk",
    "    kbbbbbbbbbbbbbbbbbbbbbeebbbk",
    "    kbbbbbbbbbbbbbbbbbbbbeebbbbk",
    "    kbbbbnbbbbnbbbbnbbbbnbebbnbk",
    "    kbbbnbbbbnbbbbnbbbbnbbeenbbk",
    "    kbbnbbbbnbbbbnbbbbnbbeenbbbk",
    "    kbnbbbbnbbbbnbbbbnbbbbebbbbk",
    "    kntbbtnbtbbtbbtbntbbtnetbbtk",
    "    ktotrototrototrototrototrotk",
    "    kototrototrototrototrototrok",
    "    krototrototrototrototrototrk",
    "    ktrototrototrototrototrototk",
    "    kkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "                                ",
};

// The same scene, reduced.
constexpr const char* kTank16[] = {
    "16 16 12 1",       "  c None",         "k c #000000",      "d c #505050",      "g c #909090",
    "l c #C8C8C8",      "w c #FFFFFF",      "c c #A8D8F0",      "b c #2060D0",      "s c #60A8F8",
    "o c #A06830",      "t c #D8B070",      "r c #604020",      "kddkk           ", "lllll           ",
    "gggggd          ", "kkkggd          ", "   kkk          ", "    s           ", "  kdsddddddddddk",
    "  kcscccccccccwk", "  kwswsssssssswk", "  kbbbbbbbbbbbbk", "  kbbbbbbbbbbbbk", "  kbbbbbbbbbbbbk",
    "  kbbbbbbbbbbbbk", "  kototototototk", "  ktrtrtrtrtrtrk", "  kkkkkkkkkkkkkk",
};

// The scalable picture (packaging/icons/reefwise.svg), drawn by the build at the sizes a
// display scaled by 1.5, 2 and 3 shows the 32-pixel image at, and the 16-pixel one at 3.
constexpr std::uint8_t kTank48Png[] = {
#include "res/reefwise-48.png.inc"
};
constexpr std::uint8_t kTank64Png[] = {
#include "res/reefwise-64.png.inc"
};
constexpr std::uint8_t kTank96Png[] = {
#include "res/reefwise-96.png.inc"
};

constexpr platform::IconImage kMainImages[] = {{32, 32, kTank32}, {16, 16, kTank16}};
constexpr platform::IconImage kAboutImages[] = {{32, 32, kTank32}};
constexpr platform::IconImage kScaledImages[] = {
    {48, 48, {}, kTank48Png},
    {64, 64, {}, kTank64Png},
    {96, 96, {}, kTank96Png},
};

constexpr platform::IconResource kIcons[] = {
    {IDR_MAINFRAME, kMainImages, kScaledImages},
    {IDI_ABOUT, kAboutImages, kScaledImages},
};

} // namespace

std::span<const platform::IconResource> ReefwiseIcons() { return kIcons; }

} // namespace res
