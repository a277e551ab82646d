// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/edge_text.h"
#include "runtime/utf_conversion.h"
#include "win32/win32_impl.h"

// The system's wide characters are UTF-16, as the edge's are.
namespace platform::win32 {

// Carries text between the framework's single-byte strings and the system's wide ones, and reads
// it back from windows. Each conversion copies code units one for one between char16_t and
// wchar_t, hence the equal sizes required here. TextOf prefers bytes already kept to converting
// back.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring ToWide(std::string_view bytes)
{
    const std::u16string text = DecodeSingleByte(bytes);
    return {text.begin(), text.end()};
}

std::wstring ToWideListItem(std::string_view bytes)
{
    const std::u16string text = DecodeListItem(bytes);
    return {text.begin(), text.end()};
}

std::string FromWide(std::wstring_view text) { return EncodeWindows1252(std::u16string(text.begin(), text.end())); }

std::wstring WindowTextOf(HWND window)
{
    // The extra unit is for the terminating null: for "abc", length 3, a buffer of 4, then cut to
    // the 3 copied.
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// The text as the framework last set it while the window still shows that, else what it
// shows.
std::string Win32WindowSystem::Impl::TextOf(HWND window, const Window& entry)
{
    if (!entry.IsDialog() && entry.control->kind == ControlKind::DropDownList) {
        const std::vector<std::string>& items = entry.native.items;
        const LRESULT selection = SendMessageW(window, CB_GETCURSEL, 0, 0);
        // With nothing selected the list answers CB_ERR, which is -1, and the result is an empty
        // string.
        const bool inRange = selection >= 0 && selection < static_cast<LRESULT>(items.size());
        return inRange ? items[static_cast<std::size_t>(selection)] : std::string();
    }
    const std::wstring now = WindowTextOf(window);
    return now == entry.native.shown ? entry.text : FromWide(now);
}

std::string ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path returns the full buffer size, so 260 of 260 means another try with 520;
        // a failure returns 0 and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return runtime::Utf8FromUtf16(std::u16string(path.begin(), path.end()));
}

} // namespace platform::win32
