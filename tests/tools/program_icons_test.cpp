// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/xpm_image.h"
#include "res/reefwise_resources.h"
#include "res/resource_ids.h"
#include "tools/resources/ico_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

const platform::IconResource* Group(int id)
{
    for (const platform::IconResource& icon : res::ReefwiseIcons()) {
        if (icon.id == id)
            return &icon;
    }
    return nullptr;
}

// Every image of the program file's icon groups is a picture of the size it declares, and
// one the Windows icon file can hold as it is: the Windows build fails otherwise.
TEST(ProgramIcons, EachGroupIsWhatTheProgramFileHolds)
{
    struct Case {
        int id;
        std::vector<int> sizes;
    };
    const Case cases[] = {{IDR_MAINFRAME, {32, 16}}, {IDI_ABOUT, {32}}};
    for (const Case& c : cases) {
        const platform::IconResource* icon = Group(c.id);
        ASSERT_NE(icon, nullptr) << c.id;
        std::vector<int> sizes;
        std::vector<platform::RgbaImage> images;
        for (const platform::IconImage& image : icon->images) {
            sizes.push_back(image.width);
            const auto decoded = platform::DecodeIconImage(image);
            ASSERT_TRUE(decoded) << c.id << " at " << image.width;
            images.push_back(*decoded);
        }
        EXPECT_EQ(sizes, c.sizes) << c.id;
        EXPECT_NO_THROW(tool::IcoFile(images)) << c.id;
    }
    // The About box's picture is the main icon's 32-pixel image.
    EXPECT_EQ(platform::DecodeIconImage(Group(IDI_ABOUT)->images[0])->rgba,
              platform::DecodeIconImage(Group(IDR_MAINFRAME)->images[0])->rgba);
}

// The images for scaled displays are PNG files of the sizes they declare (the build draws
// them at the sizes res/CMakeLists.txt names), larger than the group's own, smallest first.
TEST(ProgramIcons, ScaledImagesArePngsOfTheirSizes)
{
    for (const platform::IconResource& icon : res::ReefwiseIcons()) {
        int previous = icon.images.front().width;
        ASSERT_FALSE(icon.scaled.empty()) << icon.id;
        for (const platform::IconImage& image : icon.scaled) {
            EXPECT_GT(image.width, previous) << icon.id;
            previous = image.width;
            EXPECT_TRUE(image.xpm.empty());
            ASSERT_GE(image.png.size(), 24u) << icon.id;
            const auto be32 = [&](std::size_t at) {
                return std::uint32_t{image.png[at]} << 24 | std::uint32_t{image.png[at + 1]} << 16 |
                       std::uint32_t{image.png[at + 2]} << 8 | image.png[at + 3];
            };
            EXPECT_EQ(be32(0), 0x89504E47u) << icon.id;  // "\x89PNG"
            EXPECT_EQ(be32(12), 0x49484452u) << icon.id; // "IHDR", the first chunk
            EXPECT_EQ(be32(16), static_cast<std::uint32_t>(image.width)) << icon.id;
            EXPECT_EQ(be32(20), static_cast<std::uint32_t>(image.height)) << icon.id;
        }
    }
}

} // namespace
