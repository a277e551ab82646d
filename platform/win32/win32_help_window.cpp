// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_help_window.h"

#include "win32/win32_impl.h"

#include <algorithm>

namespace platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"ReefwiseHelpWindow";
constexpr int kBackId = 100;
constexpr int kViewId = 101;
constexpr int kMargin = 6;

// The rich-text control of the system: the newer library where there is one.
const wchar_t* RichTextClass()
{
    static const wchar_t* const name = []() -> const wchar_t* {
        if (LoadLibraryW(L"msftedit.dll"))
            return L"RICHEDIT50W";
        if (LoadLibraryW(L"riched20.dll"))
            return L"RichEdit20W";
        return nullptr;
    }();
    return name;
}

bool RegisterHelpClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW; // replaced per window once it exists
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

} // namespace

std::unique_ptr<HelpWindow> HelpWindow::Make()
{
    const wchar_t* richText = RichTextClass();
    if (!richText || !RegisterHelpClass())
        return nullptr;
    std::unique_ptr<HelpWindow> help(new HelpWindow);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    help->m_buttonFont = CreateFontIndirectW(&metrics.lfMessageFont);
    help->m_face = metrics.lfMessageFont.lfFaceName;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int height = std::abs(metrics.lfMessageFont.lfHeight);
    help->m_bodyTwips = std::max(160, MulDiv(height, 1440, dpi));

    const int width = MulDiv(520, dpi, 96), tall = MulDiv(440, dpi, 96);
    help->m_window = CreateWindowExW(0, kClassName, L"Help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, width,
                                     tall, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!help->m_window)
        return nullptr;
    SetWindowLongPtrW(help->m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(help.get()));
    SetWindowLongPtrW(help->m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HelpWindow::Procedure));
    help->m_back =
        CreateWindowExW(0, L"BUTTON", L"&Back", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, 0,
                        0, 0, help->m_window, reinterpret_cast<HMENU>(kBackId), GetModuleHandleW(nullptr), nullptr);
    help->m_view = CreateWindowExW(
        WS_EX_CLIENTEDGE, richText, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 0,
        help->m_window, reinterpret_cast<HMENU>(kViewId), GetModuleHandleW(nullptr), nullptr);
    if (!help->m_back || !help->m_view)
        return nullptr;
    SendMessageW(help->m_back, WM_SETFONT, reinterpret_cast<WPARAM>(help->m_buttonFont), TRUE);
    SendMessageW(help->m_view, EM_SETEVENTMASK, 0, ENM_LINK);
    SetWindowSubclass(help->m_view, &HelpWindow::ViewProcedure, 0, reinterpret_cast<DWORD_PTR>(help.get()));
    SendMessageW(help->m_view, EM_SETBKGNDCOLOR, 0, GetSysColor(COLOR_WINDOW));
    help->LayOut();
    return help;
}

HelpWindow::~HelpWindow()
{
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_buttonFont)
        DeleteObject(m_buttonFont);
}

void HelpWindow::Show(HelpFile file, std::uint32_t context)
{
    m_file = std::move(file);
    m_way.clear();
    const std::wstring title = ToWide(m_file.title.empty() ? std::string("Help") : m_file.title);
    SetWindowTextW(m_window, title.c_str());
    ShowTopic(context);
    ShowWindow(m_window, IsIconic(m_window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(m_window);
    SetFocus(m_view);
}

void HelpWindow::Append(const std::wstring& text, bool bold, int sizeTwips, bool fixed, bool link)
{
    CHARRANGE end{-1, -1};
    SendMessageW(m_view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BOLD | CFM_SIZE | CFM_FACE | CFM_LINK | CFM_COLOR | CFM_UNDERLINE;
    format.dwEffects = (bold ? CFE_BOLD : 0) | (link ? CFE_LINK | CFE_UNDERLINE : 0);
    format.crTextColor = link ? RGB(0, 0, 192) : GetSysColor(COLOR_WINDOWTEXT);
    format.yHeight = sizeTwips;
    const std::wstring face = fixed ? std::wstring(L"Courier New") : m_face;
    lstrcpynW(format.szFaceName, face.c_str(), LF_FACESIZE);
    SendMessageW(m_view, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    SendMessageW(m_view, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void HelpWindow::ShowTopic(std::uint32_t context)
{
    const HelpTopic* topic = m_file.Find(context);
    if (!topic)
        return;
    m_current = context;
    m_links.clear();
    SendMessageW(m_view, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(m_view, L"");
    Append(ToWide(topic->title) + L"\r", true, m_bodyTwips * 3 / 2, false, false);
    for (const HelpBlock& block : topic->blocks) {
        Append(L"\r", false, m_bodyTwips / 2, false, false); // the space between blocks
        switch (block.kind) {
        case HelpBlock::Kind::Preformatted:
            Append(ToWide(block.text) + L"\r", false, m_bodyTwips, true, false);
            continue;
        case HelpBlock::Kind::Bullet:
            Append(L"  \x2022  ", false, m_bodyTwips, false, false);
            break;
        default:
            break;
        }
        const bool heading = block.kind == HelpBlock::Kind::Heading;
        const int size = heading ? m_bodyTwips * 6 / 5 : m_bodyTwips;
        for (const HelpSpan& span : InlineSpans(block.text)) {
            CHARRANGE at{};
            SendMessageW(m_view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&at));
            const std::wstring text = ToWide(span.text);
            Append(text, heading || span.bold, size, false, span.link.has_value());
            if (span.link)
                m_links.push_back({at.cpMax, at.cpMax + static_cast<LONG>(text.size()), *span.link});
        }
        Append(L"\r", false, size, false, false);
    }
    CHARRANGE start{0, 0};
    SendMessageW(m_view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    SendMessageW(m_view, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_view, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    EnableWindow(m_back, !m_way.empty());
}

void HelpWindow::Follow(std::uint32_t context)
{
    if (!m_file.Find(context))
        return;
    m_way.push_back(m_current);
    ShowTopic(context);
}

void HelpWindow::Back()
{
    if (m_way.empty())
        return;
    const std::uint32_t previous = m_way.back();
    m_way.pop_back();
    ShowTopic(previous);
    if (m_way.empty() && GetFocus() == m_back)
        SetFocus(m_view);
}

// Tab picks the next link of the topic (Shift+Tab the one before), wrapping through none.
void HelpWindow::ChooseLink(bool backward)
{
    if (m_links.empty())
        return;
    CHARRANGE now{};
    SendMessageW(m_view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
    const Link* chosen = nullptr;
    if (!backward) {
        for (const Link& link : m_links) {
            if (link.first > now.cpMin || (link.first == now.cpMin && now.cpMax <= now.cpMin)) {
                chosen = &link;
                break;
            }
        }
    } else {
        for (auto it = m_links.rbegin(); it != m_links.rend(); ++it) {
            if (it->first < now.cpMin || now.cpMax <= now.cpMin) {
                chosen = &*it;
                break;
            }
        }
    }
    if (!chosen)
        chosen = backward ? &m_links.back() : &m_links.front();
    CHARRANGE select{chosen->first, chosen->last};
    SendMessageW(m_view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&select));
    SendMessageW(m_view, EM_SCROLLCARET, 0, 0);
}

// The view takes every key, and the help window's own keys are handled here.
LRESULT CALLBACK HelpWindow::ViewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self)
{
    auto* help = reinterpret_cast<HelpWindow*>(self);
    switch (message) {
    case WM_GETDLGCODE:
        return DefSubclassProc(view, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_SYSKEYDOWN:
        if (wParam == VK_LEFT) {
            help->Back();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE:
            DestroyWindow(help->m_window);
            return 0;
        case VK_BACK:
            help->Back();
            return 0;
        case VK_TAB:
            if (help->m_links.empty() || (GetKeyState(VK_CONTROL) & 0x8000) != 0)
                SetFocus(help->m_back);
            else
                help->ChooseLink((GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return 0;
        case VK_RETURN:
            help->FollowChosen();
            return 0;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\t' || wParam == L'\r' || wParam == 0x1B || wParam == L'\b')
            return 0;
        break;
    default:
        break;
    }
    return DefSubclassProc(view, message, wParam, lParam);
}

void HelpWindow::FollowChosen()
{
    CHARRANGE now{};
    SendMessageW(m_view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
    for (const Link& link : m_links) {
        if (link.first == now.cpMin && link.last == now.cpMax) {
            Follow(link.context);
            return;
        }
    }
}

void HelpWindow::LayOut()
{
    RECT client{};
    GetClientRect(m_window, &client);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int margin = MulDiv(kMargin, dpi, 96);
    const int buttonWidth = MulDiv(75, dpi, 96), buttonHeight = MulDiv(23, dpi, 96);
    MoveWindow(m_back, margin, margin, buttonWidth, buttonHeight, TRUE);
    const int top = 2 * margin + buttonHeight;
    MoveWindow(m_view, margin, top, std::max(0L, client.right - 2 * margin), std::max(0L, client.bottom - top - margin),
               TRUE);
}

LRESULT CALLBACK HelpWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* help = reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!help)
        return DefWindowProcW(window, message, wParam, lParam);
    return help->OnMessage(window, message, wParam, lParam);
}

LRESULT HelpWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kBackId && HIWORD(wParam) == BN_CLICKED)
            Back();
        else if (LOWORD(wParam) == IDCANCEL)
            DestroyWindow(window);
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == m_view && header->code == EN_LINK) {
            const auto* link = reinterpret_cast<const ENLINK*>(lParam);
            if (link->msg == WM_LBUTTONUP) {
                for (const Link& candidate : m_links) {
                    if (link->chrg.cpMin >= candidate.first && link->chrg.cpMin < candidate.last) {
                        Follow(candidate.context);
                        break;
                    }
                }
            }
            return 1;
        }
        return 0;
    }
    case WM_SETFOCUS:
        SetFocus(m_view);
        return 0;
    case WM_DESTROY:
        m_window = m_back = m_view = nullptr;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// --- the window system's side -------------------------------------------------------------

bool Win32WindowSystem::Impl::ShowHelp(std::string_view path, std::uint32_t context)
{
    HelpParseResult parsed = ReadHelpFile(std::string(path));
    if (!parsed.file || !parsed.file->Find(context))
        return false;
    if (!OpenHelpWindow())
        help = HelpWindow::Make();
    if (!help)
        return false;
    help->Show(std::move(*parsed.file), context);
    return true;
}

void Win32WindowSystem::Impl::CloseHelp() { help.reset(); }

HWND Win32WindowSystem::Impl::OpenHelpWindow()
{
    if (help && !help->IsOpen())
        help.reset(); // closed by the user
    return help ? help->Window() : nullptr;
}

} // namespace platform::win32
