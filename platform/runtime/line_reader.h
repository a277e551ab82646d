// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace runtime {

// The runtime library's text-mode input stream, read line by line into a caller's buffer or
// where the reader holds the line.
//
// Text mode: CR LF reads as LF, a CR anywhere else is an ordinary character, and a Ctrl-Z
// (byte 26) ends the text. GetLine stores at most size - 1 characters of a line and a
// terminator; a line that does not fit is read in pieces of size - 1 characters, the last
// piece ending at the line end, and a line end that directly follows a full piece is
// consumed with it. The last line needs no line end. A read error counts as the end of the
// file.
//
// A file is read through a fixed buffer of a few tens of kilobytes, so memory does not grow
// with the file and reading costs a system call per buffer, not per byte.
class LineReader {
public:
    // A reader with nothing open: GetLine reports the end at once.
    LineReader();
    // A reader over bytes held in memory, which must outlive it. The same rules apply, so
    // this reads exactly what a file with these bytes would give.
    explicit LineReader(std::string_view bytes);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens an existing regular file, or a link to one, for reading only; it is never
    // created and the open never waits. Fails (and leaves the reader at its end) for a
    // missing file, a file that may not be read, and anything that is not a regular file:
    // a directory, a FIFO, a socket, a device.
    bool Open(const char* path);

    // The largest line buffer GetLine takes; far below the file buffer, so that a whole
    // piece and its line end are always in view at once.
    static constexpr std::size_t kMaxLineBufferSize = 4096;

    // Reads the next line, or the next piece of a long one, into buffer as a C string; size
    // (2 to kMaxLineBufferSize) is the buffer's size in characters. Returns false, with an empty buffer,
    // when nothing is left to read. A NUL byte in the file is stored like any character, so
    // to the caller the C string ends there; it still counts toward the piece's length.
    bool GetLine(char* buffer, std::size_t size);

    // The same piece rules, for a piece of at most limit characters (1 to
    // kMaxLineBufferSize - 1), without a copy to the caller: piece views the characters in
    // the reader's own memory, where a terminator follows them, and stays valid until the
    // next read. Returns false, with an empty piece, when nothing is left to read.
    bool ReadLine(std::string_view& piece, std::size_t limit)
    {
        piece = {};
        PutBackTerminatedByte();
        // Inline, the usual line of a file: in view with its line end, before any Ctrl-Z.
        const std::size_t window = limit + 2;
        if (!m_inMemory && !m_textEnded && static_cast<std::size_t>(m_ctrlZ - m_next) >= window) {
            if (const void* const lineFeed = std::memchr(m_next, '\n', window)) {
                const std::size_t consumed = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - m_next) + 1;
                const std::size_t taken = LineLength(m_next, consumed);
                if (taken <= limit) {
                    Take(piece, taken, consumed);
                    return true;
                }
            }
        }
        return ReadPiece(piece, limit);
    }

    // Consumes bytes when the unread text starts with them, all before any Ctrl-Z, and says
    // whether it did; otherwise nothing is consumed. A piece read earlier stops being valid.
    bool SkipIfNext(std::string_view bytes);

private:
    void PutBackTerminatedByte()
    {
        if (m_terminated) {
            *m_terminated = m_terminatedByte;
            m_terminated = nullptr;
        }
    }
    // ReadLine for any piece: the end of the text, a long line, a Ctrl-Z, a buffer to fill.
    bool ReadPiece(std::string_view& piece, std::size_t limit);
    // The characters of a line that a line feed ends, consumed bytes from start, the line
    // feed last: a CR right before it is part of the line end.
    static std::size_t LineLength(const char* start, std::size_t consumed)
    {
        return consumed >= 2 && start[consumed - 2] == '\r' ? consumed - 2 : consumed - 1;
    }
    // Hands out the piece of taken characters at m_next and moves past the consumed bytes.
    void Take(std::string_view& piece, std::size_t taken, std::size_t consumed)
    {
        if (m_inMemory)
            return TakeCopy(piece, taken, consumed);
        // Terminated where it lies, over the byte after it, which the next read puts back: a
        // line end already consumed, the next piece of a long line, or the spare byte past
        // the buffer's end.
        char* const characters = m_buffer.get() + (m_next - m_buffer.get());
        m_terminated = characters + taken;
        m_terminatedByte = *m_terminated;
        *m_terminated = '\0';
        piece = {characters, taken};
        m_next += consumed;
    }
    void TakeCopy(std::string_view& piece, std::size_t taken, std::size_t consumed);
    // Makes at least `count` unread bytes available unless the file ends before that.
    void FillAtLeast(std::size_t count);
    void Close();

    bool m_inMemory = false; // reading bytes the caller holds, which stay untouched
    int m_fd = -1;
    bool m_fileEnded = true;  // nothing more will come from the file
    bool m_textEnded = false; // the end of the file or a Ctrl-Z has been consumed
    std::unique_ptr<char[]> m_buffer;
    const char* m_next = nullptr; // first unread byte
    const char* m_end = nullptr;  // one past the last byte read so far
    // The first Ctrl-Z in [m_next, m_end), or m_end when there is none. Found once per
    // buffer fill (once for bytes in memory), not once per line; reading stops at it, so
    // m_next never passes it.
    const char* m_ctrlZ = nullptr;
    // Where the last piece read from the file buffer is terminated, and the byte that the
    // terminator stands in for until the next read.
    char* m_terminated = nullptr;
    char m_terminatedByte = '\0';
    std::unique_ptr<char[]> m_line; // the last piece read from bytes in memory, terminated
};

} // namespace runtime
