// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 and UTF-16, the two forms text takes where the program meets a system that names
// files in UTF-16.
namespace runtime {

// Whether bytes are well-formed UTF-8: no overlong form, no encoded surrogate, nothing past
// U+10FFFF, no sequence cut short.
bool IsWellFormedUtf8(std::string_view bytes);

// bytes in UTF-16 when they are well-formed UTF-8; nothing otherwise, so that bytes of
// another encoding are never read as something they do not say.
std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes);

// text in UTF-8. An unpaired surrogate, which UTF-8 cannot carry, becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

} // namespace runtime
