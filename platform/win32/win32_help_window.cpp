// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_help_window.h"

#include "common/help_page.h"
#include "common/help_placement.h"
#include "win32/win32_impl.h"

#include <algorithm>
#include <optional>

namespace platform::win32 {

namespace {

// Builds and runs the help window: a row of buttons, a read-only rich-text view and a find bar
// that starts hidden. ShowHelp reads the file, reuses or makes the window and passes the file to
// Show; from there a page change moves the history first and ends in ShowCurrent, which streams
// the page in and replaces m_links to match it. Whether the find box is visible is the only record
// of the bar being open, so LayOut must run after that changes. The object can outlive its window:
// closing only clears the handles, and OpenHelpWindow or CloseHelp frees the rest.
constexpr wchar_t kClassName[] = L"HelpTopicWindow";

// The window's text column in characters of its font and its height in lines, and the
// least it keeps where the screen has less room: as the desktop's help window has them.
constexpr int kColumns = 72, kLines = 34;
constexpr int kLeastColumns = 60, kLeastLines = 16;
// At 96 dots an inch: the margins, the buttons, the find bar's label and box, and the gap
// kept to the window helped with.
constexpr int kMargin = 6, kButtonWidth = 75, kButtonHeight = 23, kLabelWidth = 40, kFindWidth = 200, kGap = 8;

// The rich-text control of the system: the newer library where there is one.
const wchar_t* RichTextClass()
{
    // Loading the library is what registers its window class, so it is never freed. The static
    // runs this once and remembers a failure too: with neither library, Make gives no window and
    // ShowHelp returns false.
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
    // A class name can be registered only once per module, so the outcome is kept and later
    // windows reuse the class.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW; // replaced per window once it exists
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A class brush may be a system colour's index plus one, which keeps index 0 apart from no
        // brush at all.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// MulDiv rounds to nearest: at 120 dots an inch a 75-pixel button becomes 93.75, so 94.
int Scaled(int pixels) { return MulDiv(pixels, ScreenDpi(), 96); }

// The rich text handed to the control in the pieces it asks for.
struct StreamSource {
    const std::string* text = nullptr;
    std::size_t at = 0;
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got)
{
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    // Never more than the control's buffer holds or the text has left. With 10000 bytes and a
    // 4096-byte buffer the calls give 4096, 4096 and 1808; any further call gives 0, which tells
    // the control the text is over.
    const std::size_t count = std::min(static_cast<std::size_t>(size), source->text->size() - source->at);
    std::copy_n(source->text->data() + source->at, count, buffer);
    source->at += count;
    *got = static_cast<LONG>(count);
    // Zero means no error; any other value would make the control stop reading.
    return 0;
}

} // namespace

std::unique_ptr<HelpWindow> HelpWindow::Make()
{
    const wchar_t* richText = RichTextClass();
    if (!richText || !RegisterHelpClass())
        return nullptr;
    std::unique_ptr<HelpWindow> help(new HelpWindow);
    // When Build stops halfway, the unique_ptr runs the destructor, which destroys the window, its
    // children with it, and the font. Build itself therefore cleans nothing up.
    if (!help->Build(richText))
        return nullptr;
    return help;
}

bool HelpWindow::Build(const wchar_t* richTextClass)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    m_font = CreateFontIndirectW(&metrics.lfMessageFont);
    const std::wstring face = metrics.lfMessageFont.lfFaceName;
    // The narrowing copy is right for ASCII only. For any other name the face stays empty, and the
    // RTF writer then puts in its fallback font.
    if (std::all_of(face.begin(), face.end(), [](wchar_t c) { return c < 0x80; }))
        m_fonts.face.assign(face.begin(), face.end());
    // The font's height in half points, as rich text sizes it; 8 points at the least.
    m_fonts.bodyHalfPoints = std::max(16, MulDiv(std::abs(metrics.lfMessageFont.lfHeight), 144, ScreenDpi()));
    HDC screen = GetDC(nullptr);
    // The measurements are of whichever font is selected, so ours goes in first; the old one goes
    // back before the DC is released, as a font still selected cannot be deleted.
    const HGDIOBJ before = SelectObject(screen, m_font);
    SIZE x{};
    GetTextExtentPoint32W(screen, L"x", 1, &x);
    TEXTMETRICW text{};
    GetTextMetricsW(screen, &text);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    // The unit of WindowSize and of the find bar's text lines: the width of an "x" and the full
    // line height. It must be set before the first WindowSize call below.
    m_character = {x.cx, text.tmHeight + text.tmExternalLeading};

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const SIZE size = WindowSize(kColumns, kLines);
    // Made without WS_VISIBLE: the window stays hidden until Show has filled and placed it.
    m_window = CreateWindowExW(0, kClassName, L"Help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                               size.cy, nullptr, nullptr, instance, nullptr);
    if (!m_window)
        return false;
    // The pointer goes in before the procedure that reads it. Messages sent during creation went
    // to DefWindowProcW, so no handler runs before the object is attached.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HelpWindow::Procedure));
    const auto child = [&](DWORD extendedStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id) {
        return CreateWindowExW(extendedStyle, windowClass, text, WS_CHILD | style, 0, 0, 0, 0, m_window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    m_back = child(0, L"BUTTON", L"&Back", button | WS_DISABLED, kBackId);
    // The mnemonic is O because F belongs to the find label.
    m_forward = child(0, L"BUTTON", L"F&orward", button | WS_DISABLED, kForwardId);
    m_contents = child(0, L"BUTTON", L"&Contents", button, kContentsId);
    // The selection stays shown while the find bar has the focus: it is what was found.
    m_view = child(WS_EX_CLIENTEDGE, richTextClass, L"",
                   WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL,
                   kViewId);
    // Made just before the edit box on purpose: a label's mnemonic moves the focus to the next
    // control in creation order. The three find controls lack WS_VISIBLE, so the bar starts
    // closed.
    m_findLabel = child(0, L"STATIC", L"&Find:", SS_LEFT, kFindLabelId);
    m_findText = child(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, kFindTextId);
    m_findResult = child(0, L"STATIC", L"", SS_LEFT, kFindResultId);
    for (const HWND control : {m_back, m_forward, m_contents, m_view, m_findLabel, m_findText, m_findResult}) {
        if (!control)
            return false;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    // Every control that takes the focus hears the window's keys first.
    for (const HWND control : {m_back, m_forward, m_contents, m_view, m_findText})
        SetWindowSubclass(control, &HelpWindow::ChildProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(m_view, EM_SETBKGNDCOLOR, 0, GetSysColor(COLOR_WINDOW));
    LayOut();
    return true;
}

HelpWindow::~HelpWindow()
{
    if (m_window) {
        // With the pointer cleared, the messages of DestroyWindow go to the default procedure and
        // not to an object being destroyed. A window already closed has left m_window null and is
        // skipped.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    // After the window, whose controls were using the font until then.
    if (m_font)
        DeleteObject(m_font);
}

void HelpWindow::Show(HelpFile file, std::uint32_t context, HWND owner)
{
    // Asked before anything is shown. A minimized window still counts as visible, so it keeps its
    // place and icons and is only restored below.
    const bool fresh = !IsWindowVisible(m_window);
    // Must come before Go, which draws the page from m_file.
    m_file = std::move(file);
    const std::wstring title = ToWide(m_file.title.empty() ? std::string("Help") : m_file.title);
    SetWindowTextW(m_window, title.c_str());
    Go(HelpPlace::Topic(context));
    if (fresh) {
        Place(owner);
        for (const WPARAM kind : {ICON_BIG, ICON_SMALL}) {
            // An owner that answers 0 has set no icon of its own, and the help window is then left
            // as it is.
            if (const LRESULT icon = owner ? SendMessageW(owner, WM_GETICON, kind, 0) : 0)
                SendMessageW(m_window, WM_SETICON, kind, icon);
        }
    }
    ShowWindow(m_window, IsIconic(m_window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(m_window);
    SetFocus(m_view);
}

void HelpWindow::Go(const HelpPlace& place)
{
    m_history.Go(place);
    ShowCurrent();
}

void HelpWindow::ShowCurrent()
{
    // Current() is dereferenced unchecked, so the history must hold a place: call this only after
    // Go, or after a Back or Forward that returned true.
    RichTextPage page = PageRichText(PageAt(m_file, *m_history.Current()), m_fonts);
    // Link positions count characters of this very text, so text and links are always replaced
    // together; old positions over new text would make clicks follow the wrong topic.
    m_links = std::move(page.links);
    SendMessageW(m_view, WM_SETREDRAW, FALSE, 0);
    // The source lives on the stack and points into page. That holds because EM_STREAMIN returns
    // only after its last call to ReadStream.
    StreamSource source{&page.rtf, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &ReadStream};
    SendMessageW(m_view, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    CHARRANGE start{0, 0};
    SendMessageW(m_view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    SendMessageW(m_view, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on paints nothing by itself, so the whole control, frame and scroll bar
    // included, is invalidated here.
    RedrawWindow(m_view, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    SendMessageW(m_view, EM_SCROLLCARET, 0, 0);
    // A button that can no longer be pressed gives the focus to the text.
    const HWND focus = GetFocus();
    EnableWindow(m_back, m_history.CanGoBack());
    EnableWindow(m_forward, m_history.CanGoForward());
    // The focus was read before the buttons changed: going back to the first page disables Back
    // while it may hold the focus, and a disabled control receives no keys.
    if ((focus == m_back || focus == m_forward) && !IsWindowEnabled(focus))
        SetFocus(m_view);
    // A "Not found" would be about the page just left.
    SetWindowTextW(m_findResult, L"");
}

void HelpWindow::Escape()
{
    if (!IsWindowVisible(m_findText)) {
        // The first Escape closes an open find bar, the next one the window. WM_DESTROY runs
        // inside this call and clears the handles, so nothing may use them afterwards.
        DestroyWindow(m_window);
        return;
    }
    for (const HWND control : {m_findLabel, m_findText, m_findResult})
        ShowWindow(control, SW_HIDE);
    // After the hiding, since LayOut gives the bar's room back to the text only once the box is no
    // longer visible.
    LayOut();
    SetFocus(m_view);
}

// Beside the window helped with where the work area has room for a readable width there,
// else below it, else over it, as the shared rule has it.
void HelpWindow::Place(HWND owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Without monitor data the window stays where the system put it on creation.
    if (!GetMonitorInfoW(MonitorFromWindow(owner ? owner : m_window, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    std::optional<HelpRect> ownerFrame;
    RECT frame{};
    // A hidden owner gives no frame, and the placement rule then gets an empty optional.
    if (owner && IsWindowVisible(owner) && GetWindowRect(owner, &frame))
        ownerFrame = HelpRect{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
    const SIZE wanted = WindowSize(kColumns, kLines), least = WindowSize(kLeastColumns, kLeastLines);
    const HelpRect placed = PlaceHelpWindow({work.left, work.top, work.right - work.left, work.bottom - work.top},
                                            ownerFrame, {wanted.cx, wanted.cy, least.cx, least.cy}, Scaled(kGap));
    SetWindowPos(m_window, nullptr, placed.x, placed.y, placed.width, placed.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's frame around a text column and a number of lines of its font: the column
// gets room for the text's margins and a scroll bar, as on the desktop.
SIZE HelpWindow::WindowSize(int columns, int lines) const
{
    // With a character of 7 by 15, 72 columns and 34 lines give 72 * 7 + 2 * 15 = 534 by 510
    // pixels of client area. The button row and the find bar take their height out of those lines.
    RECT client{0, 0, columns * m_character.cx + 2 * m_character.cy, lines * m_character.cy};
    AdjustWindowRectEx(&client, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The adjusted rectangle starts left of and above zero, so the size is a difference and not
    // simply right and bottom.
    return {client.right - client.left, client.bottom - client.top};
}

void HelpWindow::LayOut()
{
    RECT client{};
    GetClientRect(m_window, &client);
    const int margin = Scaled(kMargin), buttonWidth = Scaled(kButtonWidth), buttonHeight = Scaled(kButtonHeight);
    int x = margin;
    for (const HWND button : {m_back, m_forward, m_contents}) {
        MoveWindow(button, x, margin, buttonWidth, buttonHeight, TRUE);
        x += buttonWidth + margin;
    }
    // At 96 dpi in a client area of 600 by 500 the text starts at 2 * 6 + 23 = 35 and is 500 - 35
    // - 6 = 459 high, or 430 with the find bar open, whose row then starts at 471.
    const int top = 2 * margin + buttonHeight;
    const int findBar = IsWindowVisible(m_findText) ? buttonHeight + margin : 0;
    // A small or minimized window would make these sizes negative, so they stop at zero.
    MoveWindow(m_view, margin, top, std::max(0L, client.right - 2 * margin),
               std::max(0L, client.bottom - top - margin - findBar), TRUE);
    if (findBar == 0)
        return;
    const int y = client.bottom - margin - buttonHeight, labelWidth = Scaled(kLabelWidth);
    const int findWidth = Scaled(kFindWidth), textTop = y + (buttonHeight - m_character.cy) / 2;
    MoveWindow(m_findLabel, margin, textTop, labelWidth, m_character.cy, TRUE);
    MoveWindow(m_findText, margin + labelWidth, y, findWidth, buttonHeight, TRUE);
    const int resultLeft = margin + labelWidth + findWidth + margin;
    MoveWindow(m_findResult, resultLeft, textTop, std::max(0L, client.right - margin - resultLeft), m_character.cy,
               TRUE);
}

LRESULT CALLBACK HelpWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* help = reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Null before Build attaches the object and again once the destructor has detached it.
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
        switch (LOWORD(wParam)) {
        case kBackId:
            // The Back and Forward keys send this same command even when the button is disabled,
            // so it is the history's answer that decides whether a page is shown.
            if (HIWORD(wParam) == BN_CLICKED && m_history.Back())
                ShowCurrent();
            break;
        case kForwardId:
            if (HIWORD(wParam) == BN_CLICKED && m_history.Forward())
                ShowCurrent();
            break;
        case kContentsId:
            if (HIWORD(wParam) == BN_CLICKED)
                Go(HelpPlace::Contents());
            break;
        case kFindTextId: // typing finds from the start of the page, as the word grows
            if (HIWORD(wParam) == EN_CHANGE && IsWindowVisible(m_findText)) {
                // Find starts after the selection. If "re" is selected and the word grows to
                // "ree", searching on from there would skip the very match being typed, so the
                // selection first returns to the start.
                CHARRANGE start{0, 0};
                SendMessageW(m_view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
                Find(false);
            }
            break;
        case IDCANCEL: // Escape, as the system's dialog manager hands it on
            Escape();
            break;
        default:
            break;
        }
        return 0;
    case WM_SETFOCUS:
        // The frame has no use for keys itself; the text takes the focus whenever the window is
        // given it.
        SetFocus(m_view);
        return 0;
    case WM_DESTROY:
        // The system is already destroying the window and its children. Null handles keep the
        // destructor from destroying it a second time.
        m_window = m_back = m_forward = m_contents = m_view = nullptr;
        m_findLabel = m_findText = m_findResult = nullptr;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// --- the window system's side -------------------------------------------------------------

bool Win32WindowSystem::Impl::ShowHelp(std::string_view path, std::uint32_t context, HWND owner)
{
    HelpParseResult parsed = ReadHelpFile(std::string(path));
    // Checked before any window is touched: an unreadable file or unknown topic leaves an open
    // help window showing what it had.
    if (!parsed.file || !parsed.file->Find(context))
        return false;
    // This call also drops an object whose window was closed, so Make never replaces one that is
    // still open.
    if (!OpenHelpWindow())
        help = HelpWindow::Make();
    if (!help)
        return false;
    help->Show(std::move(*parsed.file), context, owner);
    return true;
}

void Win32WindowSystem::Impl::CloseHelp() { help.reset(); }

HWND Win32WindowSystem::Impl::OpenHelpWindow()
{
    // The object is freed here and not in WM_DESTROY, which can arrive while its own handlers,
    // such as Escape, are still on the stack.
    if (help && !help->IsOpen())
        help.reset(); // closed by the user
    return help ? help->Window() : nullptr;
}

} // namespace platform::win32
