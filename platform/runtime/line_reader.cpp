// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "line_reader.h"

#include <cassert>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

constexpr std::size_t kFileBufferSize = 64 * 1024;
constexpr char kCtrlZ = 26;

} // namespace

LineReader::LineReader() = default;

LineReader::LineReader(std::string_view bytes)
    : m_next(bytes.data()), m_end(bytes.data() + bytes.size())
{
}

LineReader::~LineReader()
{
    Close();
}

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
    m_next = m_end = nullptr;
    m_textEnded = false;
    if (!path)
        return false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    // A directory opens read-only on this system but holds no text; treat it as a name
    // that cannot be opened, as the file rules require.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!m_buffer)
        m_buffer = std::make_unique<char[]>(kFileBufferSize);
    m_fd = fd;
    m_fileEnded = false;
    m_next = m_end = m_buffer.get();
    return true;
}

void LineReader::FillAtLeast(std::size_t count)
{
    std::size_t available = static_cast<std::size_t>(m_end - m_next);
    if (m_fileEnded || available >= count)
        return;
    // Only a file source gets here, so m_next points into m_buffer.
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
}

bool LineReader::GetLine(char* buffer, std::size_t size)
{
    assert(buffer && size >= 2);
    const std::size_t limit = size - 1;
    std::size_t stored = 0;
    while (!m_textEnded) {
        FillAtLeast(1);
        if (m_next == m_end) {
            m_textEnded = true;
            break;
        }
        const char c = *m_next;
        if (c == kCtrlZ) {
            m_textEnded = true;
            break;
        }
        if (c == '\r') {
            FillAtLeast(2);
            if (m_end - m_next >= 2 && m_next[1] == '\n') {
                m_next += 2;
                buffer[stored] = '\0';
                return true;
            }
        }
        if (c == '\n') {
            ++m_next;
            buffer[stored] = '\0';
            return true;
        }
        if (stored == limit)
            break; // a full piece; this character starts the next one
        buffer[stored++] = c;
        ++m_next;
    }
    buffer[stored] = '\0';
    return stored > 0;
}

} // namespace runtime
