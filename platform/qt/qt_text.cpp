// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_text.h"

#include "common/edge_text.h"

namespace platform::qt {

// Converts between single-byte text and QString by way of UTF-16, and separately strips mnemonic
// marks and reduces CR LF or a lone CR to LF.
QString ToQt(std::string_view bytes)
{
    const std::u16string text = DecodeSingleByte(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString ToQtIsolated(std::string_view bytes)
{
    const std::u16string text = DecodeListItem(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text)
{
    return EncodeWindows1252(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

std::string WithoutMnemonic(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character after a mark is copied unexamined, so "&&x" gives "&x"; a final lone "&"
        // marks nothing and stays.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain.push_back(text[i]);
    }
    return plain;
}

QString ToEditorLines(QString text)
{
    // Pairs go first: were lone CRs replaced before them, each CR LF would become two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace platform::qt
