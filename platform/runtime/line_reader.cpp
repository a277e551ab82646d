// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/line_reader.h"

#include "runtime/library_fallbacks.h"
#include "runtime/regular_file.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace runtime {

namespace {

constexpr std::size_t kFileBufferSize = 64 * 1024;
static_assert(kFileBufferSize > LineReader::kMaxLineBufferSize + 1);
constexpr char kCtrlZ = 26;

// The first Ctrl-Z in [from, end), or end when there is none.
const char* FindCtrlZ(const char* from, const char* end)
{
    if (from == end)
        return end;
    const void* const found = std::memchr(from, kCtrlZ, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

} // namespace

LineReader::LineReader() = default;

LineReader::LineReader(std::string_view bytes)
    : m_inMemory(true),
      m_next(bytes.data()),
      m_end(bytes.data() + bytes.size()),
      m_ctrlZ(FindCtrlZ(m_next, m_end))
{}

LineReader::~LineReader() { Close(); }

void LineReader::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_fileEnded = true;
}

bool LineReader::Open(const char* path)
{
    Close();
    m_next = m_end = m_ctrlZ = nullptr;
    m_textEnded = false;
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    // One byte more than is read at once: room for the terminator after a piece that ends
    // the buffer. No need to zero it.
    if (!m_buffer)
        m_buffer = MakeUniqueForOverwrite<char[]>(kFileBufferSize + 1);
    m_terminated = nullptr;
    m_inMemory = false;
    m_fd = fd;
    m_fileEnded = false;
    m_next = m_end = m_ctrlZ = m_buffer.get();
    return true;
}

void LineReader::FillAtLeast(std::size_t count)
{
    std::size_t available = static_cast<std::size_t>(m_end - m_next);
    if (m_fileEnded || available >= count)
        return;
    // Only a file source gets here, so m_next points into m_buffer.
    const std::size_t ctrlZOffset = static_cast<std::size_t>(m_ctrlZ - m_next);
    const bool ctrlZInView = ctrlZOffset < available;
    std::memmove(m_buffer.get(), m_next, available);
    m_next = m_buffer.get();
    while (available < count && !m_fileEnded) {
        const ssize_t got = ::read(m_fd, m_buffer.get() + available, kFileBufferSize - available);
        if (got > 0)
            available += static_cast<std::size_t>(got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            Close(); // the end of the file, or a read error, which counts as the end
    }
    m_end = m_next + available;
    // Only the bytes just read can hold the first Ctrl-Z, unless one was in view already.
    m_ctrlZ = ctrlZInView ? m_next + ctrlZOffset : FindCtrlZ(m_next + ctrlZOffset, m_end);
}

bool LineReader::ReadPiece(std::string_view& piece, std::size_t limit)
{
    assert(limit >= 1 && limit < kMaxLineBufferSize);
    if (m_textEnded)
        return false;
    // A full piece and a CR LF after it decide the piece; unless the file ends first, they
    // are all in the window now.
    if (static_cast<std::size_t>(m_end - m_next) < limit + 2)
        FillAtLeast(limit + 2);
    const char* const start = m_next;
    const std::size_t available = static_cast<std::size_t>(m_end - start);
    if (available == 0) {
        m_textEnded = true;
        return false;
    }
    std::size_t window = std::min(available, limit + 2);
    const std::size_t ctrlZOffset = static_cast<std::size_t>(m_ctrlZ - start);
    const bool ctrlZ = ctrlZOffset < window;
    if (ctrlZ)
        window = ctrlZOffset;
    std::size_t taken = 0;    // characters of the piece
    std::size_t consumed = 0; // bytes the piece uses up, its line end included
    const void* const lineFeed = std::memchr(start, '\n', window);
    if (lineFeed) {
        consumed = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - start) + 1;
        taken = LineLength(start, consumed);
    }
    if (!lineFeed || taken > limit) {
        // No line end belongs to this piece: it runs to the Ctrl-Z or the end of the file,
        // or is a full piece of a longer line.
        taken = consumed = std::min(window, limit);
        if (ctrlZ && window <= limit)
            m_textEnded = true; // the Ctrl-Z ends the text right after this piece
        if (taken == 0)
            return false;
    }
    Take(piece, taken, consumed);
    return true;
}

bool LineReader::SkipIfNext(std::string_view bytes)
{
    PutBackTerminatedByte();
    if (m_textEnded)
        return false;
    if (static_cast<std::size_t>(m_end - m_next) < bytes.size())
        FillAtLeast(bytes.size());
    // Before the first Ctrl-Z, which is m_end when there is none, so too few bytes fail here.
    if (static_cast<std::size_t>(m_ctrlZ - m_next) < bytes.size() ||
        (!bytes.empty() && std::memcmp(m_next, bytes.data(), bytes.size()) != 0))
        return false;
    m_next += bytes.size();
    return true;
}

void LineReader::TakeCopy(std::string_view& piece, std::size_t taken, std::size_t consumed)
{
    // The caller's bytes stay as they are: the piece is copied to be terminated.
    if (!m_line)
        m_line = MakeUniqueForOverwrite<char[]>(kMaxLineBufferSize);
    std::memcpy(m_line.get(), m_next, taken);
    m_line[taken] = '\0';
    piece = {m_line.get(), taken};
    m_next += consumed;
}

bool LineReader::GetLine(char* buffer, std::size_t size)
{
    assert(buffer && size >= 2 && size <= kMaxLineBufferSize);
    std::string_view piece;
    const bool read = ReadLine(piece, size - 1);
    if (read)
        std::memcpy(buffer, piece.data(), piece.size());
    buffer[piece.size()] = '\0';
    return read;
}

} // namespace runtime
