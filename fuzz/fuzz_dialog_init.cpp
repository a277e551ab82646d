// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The list-initialisation resource parser on any bytes. It must not crash or read outside
// them, and every record it gives must be one the layout allows: a control id other than 0,
// a text inside the record's own data with no zero byte in it, records in order and never
// overlapping, each after its 8-byte header.
#include "framework/dialog_init.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto* const begin = reinterpret_cast<const char*>(data);
    constexpr std::size_t kHeader = 8;
    std::size_t next = 0; // where the next record's header may start at the earliest
    for (const DialogInitRecord& record : ParseDialogInit(bytes)) {
        Check(record.controlId > 0 && record.controlId <= 0xFFFF, "a record's control id is 1 to 65535");
        const std::size_t at = static_cast<std::size_t>(record.text.data() - begin);
        Check(record.text.data() >= begin && at >= next + kHeader, "a text follows its record's header");
        Check(at + record.text.size() <= size, "a text lies inside the bytes");
        Check(std::memchr(record.text.data(), 0, record.text.size()) == nullptr, "a text holds no zero byte");
        std::uint16_t id = 0;
        std::memcpy(&id, data + at - kHeader, sizeof id); // little-endian hosts only
        Check(id == record.controlId, "the control id is the header's");
        std::uint32_t length = 0;
        std::memcpy(&length, data + at - 4, sizeof length);
        Check(record.text.size() <= length && at + length <= size, "a text lies inside its record's data");
        next = at + length;
    }
    return 0;
}
