// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <string>
#include <string_view>

// The conversion at the edge between the framework's single-byte text and the UTF-16 text a
// toolkit shows. Plain C++, so it is tested without a display.
//
// What holds:
// - Bytes that form valid UTF-8 are shown as UTF-8; any other bytes are Windows-1252, every
//   byte one character (the five bytes 1252 leaves unassigned become U+0081 and so on).
// - Text going back is Windows-1252; a character 1252 cannot hold becomes '?'.
namespace platform {

bool IsValidUtf8(std::string_view bytes);
std::u16string DecodeSingleByte(std::string_view bytes);
std::string EncodeWindows1252(std::u16string_view text);

// Text from outside (a catalogue name) as it may be shown beside other text: each
// bidirectional control (the embeddings, overrides, isolates, their pops and the three
// marks) in a first-strong isolate of its own, so that none reorders what stands beside it.
// An isolate the text opens is closed before the one around it. Nothing else changes.
std::u16string IsolateBidiControls(std::u16string_view text);

// A list item as every window system shows it: decoded, with its bidirectional controls
// isolated, so that a catalogue name such as "Tank \u202Eevil\u202C end" reads as it was
// written. The list gives the item's bytes back as they came.
std::u16string DecodeListItem(std::string_view bytes);

} // namespace platform
