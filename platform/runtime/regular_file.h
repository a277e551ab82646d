// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

namespace runtime {

// Opens path for reading only when it names a regular file, following links, in binary mode
// and never inherited by a child. The open never waits: a FIFO would wait for a writer that
// may never come. A directory, a FIFO, a socket or a device (a link to /dev/zero, whose bytes
// never end) is refused as a missing file is. The path is UTF-8 on Windows, where a path
// that is not is refused; elsewhere it is the system's bytes. Returns a descriptor for the
// caller to close, or -1.
int OpenRegularFile(const char* path);

// Whether path names a regular file, following links, whether or not it may be read: the
// test a shell's "[ -f path ]" makes.
bool IsRegularFile(const char* path);

} // namespace runtime
