// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_help_rtf.h"

#include "common/edge_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace platform::win32 {

namespace {

// The space after a block, in twips; a list item's indent: its text two steps in, its
// bullet one step back from there, at a tab stop that lines its lines up.
constexpr int kBlockSpace = 120;
constexpr std::string_view kBulletIndent = "\\fi-240\\li480\\tx480";
constexpr int kBodyFont = 0, kFixedFont = 1; // in the font table
constexpr char16_t kReplacement = 0xFFFD;

class Writer {
public:
    explicit Writer(const RichTextFonts& fonts) : m_body(fonts.bodyHalfPoints)
    {
        m_page.rtf = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fnil " + FaceOf(fonts.face) +
                     ";}{\\f1\\fmodern Courier New;}}{\\colortbl ;\\red0\\green0\\blue192;}\n";
    }

    void Paragraph(const HelpParagraph& paragraph, bool tightAfter)
    {
        using Style = HelpParagraph::Style;
        const int spaceAfter = tightAfter ? 0 : kBlockSpace;
        switch (paragraph.style) {
        case Style::Title:
            Start("", spaceAfter, kBodyFont, m_body * 3 / 2, "\\b");
            break;
        case Style::Heading:
            Start("", spaceAfter / 2, kBodyFont, m_body * 6 / 5, "\\b");
            break;
        case Style::Bullet: // the bullet hangs in the margin, a tab before the text
            Start(kBulletIndent, spaceAfter, kBodyFont, m_body, "");
            m_page.rtf += "\\bullet\\tab ";
            m_at += 2;
            break;
        case Style::Preformatted:
            Preformatted(paragraph, spaceAfter);
            return;
        case Style::Body:
            Start("", spaceAfter, kBodyFont, m_body, "");
            break;
        }
        for (const HelpRun& run : paragraph.runs)
            Run(run);
        End();
    }

    RichTextPage Finish()
    {
        m_page.rtf += "}";
        return std::move(m_page);
    }

private:
    // RTF takes a font's name up to its ';' and reads '\', '{' and '}' as its own; such a
    // name, or one beyond ASCII, gives way to the name every system maps to the dialogs' font.
    static std::string FaceOf(const std::string& face)
    {
        const bool plain = !face.empty() && std::all_of(face.begin(), face.end(), [](char c) {
            return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}' && c != ';';
        });
        return plain ? face : "MS Shell Dlg 2";
    }

    void Start(std::string_view indent, int spaceAfter, int font, int halfPoints, std::string_view emphasis)
    {
        m_page.rtf += "\\pard";
        m_page.rtf += indent;
        m_page.rtf += "\\sa" + std::to_string(spaceAfter) + "\\plain\\f" + std::to_string(font) + "\\fs" +
                      std::to_string(halfPoints);
        m_page.rtf += emphasis;
        m_page.rtf += ' ';
    }

    void End()
    {
        m_page.rtf += "\\par\n";
        ++m_at;
    }

    // A line a paragraph, the block's space after its last line only.
    void Preformatted(const HelpParagraph& paragraph, int spaceAfter)
    {
        const std::string_view text = paragraph.runs.empty() ? std::string_view() : paragraph.runs.front().text;
        std::size_t from = 0;
        while (true) {
            const std::size_t end = text.find('\n', from);
            const bool last = end == std::string_view::npos;
            Start("", last ? spaceAfter : 0, kFixedFont, m_body, "");
            Text(text.substr(from, last ? std::string_view::npos : end - from));
            End();
            if (last)
                return;
            from = end + 1;
        }
    }

    void Run(const HelpRun& run)
    {
        // A control word ends at a blank, which is no text; a group's brace needs none.
        std::string_view marks = run.link ? (run.bold ? "\\cf1\\ul\\b " : "\\cf1\\ul ") : (run.bold ? "\\b " : "");
        m_page.rtf += '{';
        m_page.rtf += marks;
        const long first = m_at;
        Text(run.text);
        if (run.link)
            m_page.links.push_back({first, m_at, *run.link});
        m_page.rtf += '}';
    }

    void Text(std::string_view utf8)
    {
        for (const char16_t unit : DecodeSingleByte(utf8)) {
            ++m_at;
            switch (unit) {
            case u'\\':
            case u'{':
            case u'}':
                m_page.rtf += '\\';
                m_page.rtf += static_cast<char>(unit);
                continue;
            case u'\t':
                m_page.rtf += "\\tab ";
                continue;
            default:
                break;
            }
            const char16_t shown = unit < 0x20 ? kReplacement : unit;
            if (shown < 0x7F)
                m_page.rtf += static_cast<char>(shown);
            else // RTF's \u takes a signed 16-bit number
                m_page.rtf += "\\u" + std::to_string(static_cast<std::int16_t>(shown)) + '?';
        }
    }

    RichTextPage m_page;
    int m_body;
    long m_at = 0; // the control's characters written so far
};

} // namespace

RichTextPage PageRichText(const HelpPage& page, const RichTextFonts& fonts)
{
    Writer writer(fonts);
    for (std::size_t i = 0; i < page.paragraphs.size(); ++i) {
        const bool bullet = page.paragraphs[i].style == HelpParagraph::Style::Bullet;
        const bool nextBullet =
            i + 1 < page.paragraphs.size() && page.paragraphs[i + 1].style == HelpParagraph::Style::Bullet;
        writer.Paragraph(page.paragraphs[i], bullet && nextBullet);
    }
    return writer.Finish();
}

} // namespace platform::win32
