// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_impl.h"

#include "common/xpm_image.h"

#include <cstdlib>
#include <utility>

// Icons made from the program's pictures, and the painting the framework does inside a
// dialog's WM_PAINT: the background behind a minimised window's icon, then the icon.
namespace platform::win32 {

namespace {

HICON MakeIcon(const RgbaImage& pixels)
{
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = pixels.width;
    header.bV5Height = -pixels.height; // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour)
        return nullptr;
    // The section's pixels are blue, green, red, alpha in memory; the picture's are red first.
    auto* out = static_cast<BYTE*>(bits);
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
        out[i] = pixels.rgba[i + 2];
        out[i + 1] = pixels.rgba[i + 1];
        out[i + 2] = pixels.rgba[i];
        out[i + 3] = pixels.rgba[i + 3];
    }
    // The mask: a set bit where the picture is transparent. Rows are padded to 16 bits.
    const int stride = (pixels.width + 15) / 16 * 2;
    std::vector<BYTE> maskBits(static_cast<std::size_t>(stride * pixels.height), 0);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.rgba[static_cast<std::size_t>(y * pixels.width + x) * 4 + 3] == 0)
                maskBits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    HBITMAP mask = CreateBitmap(pixels.width, pixels.height, 1, 1, maskBits.data());
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

} // namespace

const IconResource* Win32WindowSystem::Impl::IconById(int id) const
{
    for (const IconResource& icon : resources.icons) {
        if (icon.id == id)
            return &icon;
    }
    return nullptr;
}

// The image of the icon nearest the size asked for, made once and kept for the run.
HICON Win32WindowSystem::Impl::Icon(const IconResource* icon, int size)
{
    if (!icon || icon->images.empty())
        return nullptr;
    const IconImage* best = &icon->images.front();
    for (const IconImage& image : icon->images) {
        if (std::abs(image.width - size) < std::abs(best->width - size))
            best = &image;
    }
    const auto key = std::make_pair(icon, best->width);
    if (const auto it = icons.find(key); it != icons.end())
        return it->second;
    const std::optional<RgbaImage> pixels = DecodeIconImage(*best);
    HICON made = pixels ? MakeIcon(*pixels) : nullptr;
    icons.emplace(key, made);
    return made;
}

void Win32WindowSystem::Impl::SetIcon(HWND dialog, bool big, const IconResource* icon)
{
    Window* entry = FindDialog(dialog);
    if (!entry)
        return;
    (big ? entry->bigIcon : entry->smallIcon) = icon;
    // Making the pictures and handing them to the display is no part of putting the window
    // on the screen: a window not yet shown gets its icons just after it first is.
    if (!IsWindowVisible(dialog)) {
        entry->native.iconsPending = true;
        return;
    }
    const int size = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
    SendMessageW(dialog, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(Icon(icon, size)));
}

void Win32WindowSystem::Impl::ApplyPendingIcons(HWND dialog)
{
    Window* entry = FindDialog(dialog);
    if (!entry || !std::exchange(entry->native.iconsPending, false))
        return;
    for (const bool big : {false, true}) {
        if (const IconResource* icon = big ? entry->bigIcon : entry->smallIcon)
            SetIcon(dialog, big, icon);
    }
}

// The framework paints inside WM_PAINT only; a painting begun elsewhere has no context.
bool Win32WindowSystem::Impl::Paint(HWND dialog)
{
    if (!events)
        return false;
    const HWND outer = paintWindow;
    paintWindow = dialog;
    const bool painted = events->OnPaint(FromHwnd(dialog));
    paintWindow = outer;
    if (painting && painting->window == dialog)
        EndPaint(1);
    return painted;
}

PaintHandle Win32WindowSystem::Impl::BeginPaint(HWND window)
{
    if (window != paintWindow || painting)
        return 0;
    Painting begun{window, {}, nullptr};
    begun.context = ::BeginPaint(window, &begun.paint);
    if (!begun.context)
        return 0;
    painting = begun;
    return 1;
}

HDC Win32WindowSystem::Impl::PaintContext(PaintHandle paint) const
{
    return paint == 1 && painting ? painting->context : nullptr;
}

void Win32WindowSystem::Impl::EndPaint(PaintHandle paint)
{
    if (paint != 1 || !painting)
        return;
    ::EndPaint(painting->window, &painting->paint);
    painting.reset();
}

void Win32WindowSystem::Impl::SetWaitCursor(bool on)
{
    if (on) {
        cursorBeforeWait = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else {
        SetCursor(cursorBeforeWait ? cursorBeforeWait : LoadCursorW(nullptr, IDC_ARROW));
        cursorBeforeWait = nullptr;
    }
}

} // namespace platform::win32
