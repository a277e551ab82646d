// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_help_rtf.h"

#include "common/help_page.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

// The rich text the help window streams into the system's control: the control shows every
// character of the page as text, and the links' places, counted without the control, are
// where the control has the links' text.
namespace {

using platform::HelpParagraph;
using platform::HelpRun;
using Style = HelpParagraph::Style;

// The control's text and a range of it, as it counts characters.
class RichTextControl {
public:
    RichTextControl()
    {
        LoadLibraryW(L"msftedit.dll");
        m_window = CreateWindowExW(0, L"RICHEDIT50W", L"", ES_MULTILINE | ES_READONLY, 0, 0, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    ~RichTextControl() { DestroyWindow(m_window); }
    RichTextControl(const RichTextControl&) = delete;
    RichTextControl& operator=(const RichTextControl&) = delete;

    bool Made() const { return m_window != nullptr; }

    void Stream(const std::string& rtf)
    {
        Source source{&rtf, 0};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &Read};
        SendMessageW(m_window, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    }

    std::wstring Text(long first, long last) const
    {
        std::wstring text(static_cast<std::size_t>(last - first) + 1, L'\0');
        TEXTRANGEW range{{first, last}, text.data()};
        text.resize(
            static_cast<std::size_t>(SendMessageW(m_window, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
        return text;
    }

private:
    struct Source {
        const std::string* text;
        std::size_t at;
    };
    static DWORD CALLBACK Read(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got)
    {
        auto* from = reinterpret_cast<Source*>(cookie);
        const std::size_t count = std::min(static_cast<std::size_t>(size), from->text->size() - from->at);
        std::copy_n(from->text->data() + from->at, count, buffer);
        from->at += count;
        *got = static_cast<LONG>(count);
        return 0;
    }

    HWND m_window = nullptr;
};

TEST(HelpRichText, EveryCharacterIsTextAndEveryLinkIsInPlace)
{
    const char* const face = "Tahoma";
    platform::HelpPage page{"T", {}};
    page.paragraphs = {
        {Style::Title, {{"Braces {} and \\par, a \\\\ tab\there", false, std::nullopt}}},
        {Style::Body,
         {{"caf\xC3\xA9 ", false, std::nullopt},
          {"\xF0\x9F\x90\xA0 fish", true, 7},
          {" and a CR\r, a NUL", false, std::nullopt},
          {std::string("\0", 1) + "x", false, 8}}},
        {Style::Bullet, {{"an item", false, std::nullopt}, {"{link}", false, 9}}},
        {Style::Bullet, {{"\\u65?", true, 10}}},
        {Style::Heading, {{"Heading ", false, std::nullopt}, {"here", true, 11}}},
        {Style::Preformatted, {{"pre {one}\n\n  [two](1)", false, std::nullopt}}},
        {Style::Body, {{"last", false, 12}}},
    };
    const platform::win32::RichTextPage rich = platform::win32::PageRichText(page, {face, 18});
    for (const char c : rich.rtf)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "rich text is ASCII";
    RichTextControl control;
    ASSERT_TRUE(control.Made());
    control.Stream(rich.rtf);

    const std::wstring shown = control.Text(0, 1000);
    EXPECT_EQ(shown, L"Braces {} and \\par, a \\\\ tab\there\r"
                     L"caf\u00E9 \U0001F420 fish and a CR\uFFFD, a NUL\uFFFDx\r"
                     L"\u2022\tan item{link}\r"
                     L"\u2022\t\\u65?\r"
                     L"Heading here\r"
                     L"pre {one}\r\r  [two](1)\r"
                     L"last"); // the last paragraph's end is the control's own, not in its text
    const std::wstring linked[] = {L"\U0001F420 fish", L"\uFFFDx", L"{link}", L"\\u65?", L"here", L"last"};
    ASSERT_EQ(rich.links.size(), std::size(linked));
    for (std::size_t i = 0; i < rich.links.size(); ++i) {
        EXPECT_EQ(control.Text(rich.links[i].first, rich.links[i].last), linked[i]) << i;
        EXPECT_EQ(rich.links[i].context, 7u + i) << i;
    }
}

// A font's name that RTF would read as its own marks falls back to the dialogs' font, and
// the text after it stays text.
TEST(HelpRichText, AFontNameCannotBreakOutOfTheFontTable)
{
    platform::HelpPage page{"T", {{Style::Body, {{"text", false, std::nullopt}}}}};
    for (const char* face : {"Evil;}}{\\b", "", "Caf\xC3\xA9"}) {
        const platform::win32::RichTextPage rich = platform::win32::PageRichText(page, {face, 18});
        EXPECT_NE(rich.rtf.find("{\\f0\\fnil MS Shell Dlg 2;}"), std::string::npos) << face;
        RichTextControl control;
        ASSERT_TRUE(control.Made());
        control.Stream(rich.rtf);
        EXPECT_EQ(control.Text(0, 100), L"text") << face;
    }
}

} // namespace
