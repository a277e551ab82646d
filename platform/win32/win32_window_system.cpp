// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_window_system.h"

#include "win32/win32_help_window.h"
#include "win32/win32_impl.h"

// The seam's adapter: each call of the framework as the system's own call on the window.
namespace platform::win32 {

// Carries out the framework's window calls with Win32 ones, turning handles of the seam into HWNDs
// on the way in and back again on the way out. Work that needs state goes to the Impl, whose
// entries tell its dialogs from its controls and keep text, list items and last reported values
// beside the real windows. Many of the calls that change a window hold a QuietScope on that Impl
// while they do so. The control classes and the message filter are set up before any dialog is
// built; teardown closes help, then the dialogs, and frees the icons last.
Win32WindowSystem::Impl::Impl(const ResourceModule& module) : resources(module)
{
    // The first member must hold the structure's own size, or InitCommonControlsEx rejects the
    // call.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    FilterDialogMessages(true);
}

Win32WindowSystem::Impl::~Impl()
{
    FilterDialogMessages(false);
    help.reset();
    // Destroying a dialog destroys those it owns first, so some of these are gone already.
    std::vector<HWND> left;
    // The handles are copied out before anything is destroyed, so this loop never walks a
    // container that destruction is changing.
    for (const auto& [handle, entry] : windows) {
        if (entry.IsDialog())
            left.push_back(ToHwnd(handle));
    }
    for (const HWND dialog : left) {
        if (FindDialog(dialog))
            Destroy(dialog);
    }
    // Icons go after the dialogs, since a window does not own the icon it shows and may use it
    // until it is destroyed. An entry can be null and is then skipped.
    for (const auto& [key, icon] : icons) {
        if (icon)
            DestroyIcon(icon);
    }
}

namespace {

bool IsList(const Win32WindowSystem::Impl::Window* control)
{
    // Null is accepted, so callers can pass a lookup's result straight in. A non-null entry must
    // be a control's, because its control pointer is followed unchecked; SetText rules out dialogs
    // first for that reason.
    return control && control->control->kind == ControlKind::DropDownList;
}

} // namespace

Win32WindowSystem::Win32WindowSystem(const ResourceModule& resources) : m(std::make_unique<Impl>(resources)) {}
Win32WindowSystem::~Win32WindowSystem() = default;

void Win32WindowSystem::SetEvents(WindowEvents* events) { m->events = events; }

WindowHandle Win32WindowSystem::CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner)
{
    return FromHwnd(m->Create(dialog, ToHwnd(owner)));
}

WindowHandle Win32WindowSystem::ControlAt(WindowHandle dialog, int index)
{
    return m->windows.ControlAt(dialog, index);
}

void Win32WindowSystem::DestroyWindow(WindowHandle window) { m->Destroy(ToHwnd(window)); }

WindowHandle Win32WindowSystem::ParentOrOwner(WindowHandle window)
{
    const HWND hwnd = ToHwnd(window);
    if (!IsWindow(hwnd))
        return 0;
    const bool child = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
    // A child window has a parent and a top-level one has at most an owner, so the style picks the
    // call. A result of 0 ends a climb such as the one in CWinApp::OnHelp.
    return FromHwnd(child ? GetParent(hwnd) : GetWindow(hwnd, GW_OWNER));
}

int Win32WindowSystem::RunModal(WindowHandle dialog) { return m->RunModal(ToHwnd(dialog)); }
void Win32WindowSystem::EndModal(WindowHandle dialog, int result) { m->EndModal(ToHwnd(dialog), result); }

void Win32WindowSystem::ShowWindow(WindowHandle window, bool visible)
{
    const HWND hwnd = ToHwnd(window);
    // The Impl's own dialogs are shown by its ShowDialog; the plain system call below is for
    // controls and other windows.
    if (m->FindDialog(hwnd)) {
        m->ShowDialog(hwnd, visible);
        return;
    }
    const QuietScope quiet(*m);
    ::ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
}

bool Win32WindowSystem::IsVisible(WindowHandle window)
{
    const HWND hwnd = ToHwnd(window);
    // Reads the window's own style bit. IsWindowVisible would also ask its parents, so a shown
    // control in a hidden dialog counts as visible here but not there.
    return IsWindow(hwnd) && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32WindowSystem::EnableWindow(WindowHandle window, bool enabled)
{
    const QuietScope quiet(*m);
    m->EnableWindow(ToHwnd(window), enabled);
}

bool Win32WindowSystem::IsEnabled(WindowHandle window)
{
    const HWND hwnd = ToHwnd(window);
    return IsWindow(hwnd) && IsWindowEnabled(hwnd);
}

void Win32WindowSystem::SetFocus(WindowHandle window)
{
    const QuietScope quiet(*m);
    m->SetFocus(ToHwnd(window));
}

WindowHandle Win32WindowSystem::GetFocus() { return FromHwnd(m->GetFocus()); }
WindowHandle Win32WindowSystem::GetCapture() { return FromHwnd(::GetCapture()); }
void Win32WindowSystem::ReleaseCapture() { ::ReleaseCapture(); }

void Win32WindowSystem::SetActiveWindow(WindowHandle window)
{
    const QuietScope quiet(*m);
    const HWND hwnd = ToHwnd(window);
    // SetForegroundWindow can bring the program in front of others, while SetActiveWindow acts
    // only among the calling thread's windows. A hidden window gets just the second.
    if (IsWindow(hwnd) && IsWindowVisible(hwnd))
        SetForegroundWindow(hwnd);
    ::SetActiveWindow(hwnd);
}

Rect Win32WindowSystem::GetWindowRect(WindowHandle window)
{
    // Zeroed first, so the result has defined values even if the handle is no window.
    RECT r{};
    ::GetWindowRect(ToHwnd(window), &r);
    return {r.left, r.top, r.right, r.bottom};
}

Rect Win32WindowSystem::GetClientRect(WindowHandle window)
{
    // Client coordinates start at the window's own corner: left and top are 0, and right and
    // bottom are the width and height.
    RECT r{};
    ::GetClientRect(ToHwnd(window), &r);
    return {r.left, r.top, r.right, r.bottom};
}

Rect Win32WindowSystem::GetWorkArea()
{
    RECT r{};
    // This is the primary monitor's area without the taskbar, in screen coordinates.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return {r.left, r.top, r.right, r.bottom};
}

void Win32WindowSystem::MoveWindow(WindowHandle window, int x, int y)
{
    // The flags make the system ignore the null insert-after window and the zero width and height,
    // so only the position changes and the focus stays where it is.
    SetWindowPos(ToHwnd(window), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32WindowSystem::IsMinimized(WindowHandle window) { return IsIconic(ToHwnd(window)) != FALSE; }

void Win32WindowSystem::Minimize(WindowHandle window)
{
    const QuietScope quiet(*m);
    ::ShowWindow(ToHwnd(window), SW_MINIMIZE);
}

void Win32WindowSystem::Restore(WindowHandle window)
{
    const QuietScope quiet(*m);
    ::ShowWindow(ToHwnd(window), SW_RESTORE);
}

void Win32WindowSystem::SetIcon(WindowHandle window, bool big, const IconResource* icon)
{
    m->SetIcon(ToHwnd(window), big, icon);
}

void Win32WindowSystem::AppendSystemMenuSeparator(WindowHandle window)
{
    // FALSE asks for the window's own copy of the menu, which may be changed; TRUE would reset it
    // and drop items added earlier. A window without a system menu gives null and nothing is
    // added.
    if (HMENU menu = GetSystemMenu(ToHwnd(window), FALSE))
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void Win32WindowSystem::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    if (HMENU menu = GetSystemMenu(ToHwnd(window), FALSE))
        AppendMenuW(menu, MF_STRING, command, ToWide(text).c_str());
}

Size Win32WindowSystem::GetIconSize() { return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}; }

PaintHandle Win32WindowSystem::BeginPaint(WindowHandle window) { return m->BeginPaint(ToHwnd(window)); }

void Win32WindowSystem::EraseIconBackground(PaintHandle paint)
{
    // The default procedure takes the device context as this message's WPARAM. The context is
    // checked first because the next line follows m->painting.
    if (HDC context = m->PaintContext(paint))
        DefWindowProcW(m->painting->window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(context), 0);
}

void Win32WindowSystem::DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon)
{
    // The system call draws at the standard icon size, so the picture is requested at that width,
    // SM_CXICON.
    if (HDC context = m->PaintContext(paint))
        ::DrawIcon(context, x, y, m->Icon(icon, GetSystemMetrics(SM_CXICON)));
}

void Win32WindowSystem::EndPaint(PaintHandle paint) { m->EndPaint(paint); }
void Win32WindowSystem::SetWaitCursor(bool on) { m->SetWaitCursor(on); }

std::string Win32WindowSystem::GetText(WindowHandle control)
{
    const HWND hwnd = ToHwnd(control);
    // Windows with an entry answer through TextOf. Another live window, which the Impl has no
    // entry for, is read directly, and a dead handle gives an empty string.
    if (const Impl::Window* entry = m->Find(hwnd))
        return m->TextOf(hwnd, *entry);
    return IsWindow(hwnd) ? FromWide(WindowTextOf(hwnd)) : std::string();
}

void Win32WindowSystem::SetText(WindowHandle control, std::string_view text)
{
    const HWND hwnd = ToHwnd(control);
    Impl::Window* entry = m->Find(hwnd);
    if (!entry)
        return;
    // Dialogs are told apart first, since only a control's entry may be passed to IsList or asked
    // for its kind.
    const bool isControl = !entry->IsDialog();
    if (isControl && (IsList(entry) || entry->control->kind == ControlKind::StaticIcon))
        return; // a drop-down list shows its selection only
    const QuietScope quiet(*m);
    SetWindowTextW(hwnd, ToWide(text).c_str());
    entry->text = text;
    // Read back from the window instead of reusing the converted text, so it records what the
    // window really took. For a control, reportedText is then made equal, and comparing the two
    // finds no change left over from this call.
    entry->native.shown = WindowTextOf(hwnd);
    if (isControl)
        entry->native.reportedText = entry->native.shown;
}

void Win32WindowSystem::SelectAllText(WindowHandle control)
{
    const Impl::Window* entry = m->FindControl(ToHwnd(control));
    if (!entry || (entry->control->kind != ControlKind::Edit && entry->control->kind != ControlKind::MultiLineEdit))
        return;
    const QuietScope quiet(*m);
    // From 0 to -1 means the whole text, whatever its length.
    SendMessageW(ToHwnd(control), EM_SETSEL, 0, -1);
}

int Win32WindowSystem::ListAddString(WindowHandle list, const CString& name)
{
    Impl::Window* entry = m->FindControl(ToHwnd(list));
    if (!IsList(entry))
        return -1;
    const std::string_view text = name.view();
    const QuietScope quiet(*m);
    const LRESULT index =
        SendMessageW(ToHwnd(list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWideListItem(text).c_str()));
    // The new item must land at the end, so that positions in the system's list and in
    // native.items stay the same. With two items held the index has to be 2; a negative error code
    // or any other position returns -1 and leaves native.items alone.
    if (index < 0 || index != static_cast<LRESULT>(entry->native.items.size()))
        return -1;
    // The caller's bytes are kept, so ListGetText returns exactly what was added and not a
    // conversion back from UTF-16.
    entry->native.items.emplace_back(text);
    return static_cast<int>(index);
}

int Win32WindowSystem::ListGetCount(WindowHandle list)
{
    const Impl::Window* entry = m->FindControl(ToHwnd(list));
    return IsList(entry) ? static_cast<int>(entry->native.items.size()) : 0;
}

std::string Win32WindowSystem::ListGetText(WindowHandle list, int index)
{
    const Impl::Window* entry = m->FindControl(ToHwnd(list));
    if (!IsList(entry) || index < 0 || index >= static_cast<int>(entry->native.items.size()))
        return {};
    return entry->native.items[static_cast<std::size_t>(index)];
}

int Win32WindowSystem::ListGetSelection(WindowHandle list)
{
    const Impl::Window* entry = m->FindControl(ToHwnd(list));
    if (!IsList(entry))
        return -1;
    const LRESULT selection = SendMessageW(ToHwnd(list), CB_GETCURSEL, 0, 0);
    // With nothing selected the system answers -1. The upper bound makes any other result a valid
    // index into native.items.
    return selection < 0 || selection >= static_cast<LRESULT>(entry->native.items.size()) ? -1
                                                                                          : static_cast<int>(selection);
}

void Win32WindowSystem::ListSetSelection(WindowHandle list, int index)
{
    Impl::Window* entry = m->FindControl(ToHwnd(list));
    if (!IsList(entry))
        return;
    const bool inRange = index >= 0 && index < static_cast<int>(entry->native.items.size());
    const QuietScope quiet(*m);
    // An index out of range clears the selection: with three items, 3 is sent as -1, and
    // reportedSelection records the same -1.
    SendMessageW(ToHwnd(list), CB_SETCURSEL, inRange ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
    entry->native.reportedSelection = inRange ? index : -1;
}

void Win32WindowSystem::ListReserve(WindowHandle list, int items, int bytes)
{
    const Impl::Window* entry = m->FindControl(ToHwnd(list));
    // A count of zero or less returns before redraw is suspended, as there would be no fill to
    // follow.
    if (!IsList(entry) || items <= 0)
        return;
    SendMessageW(ToHwnd(list), CB_INITSTORAGE, static_cast<WPARAM>(items), bytes);
    m->SuspendRedrawForFill(ToHwnd(list)); // the items to come are added without a redraw each
}

bool Win32WindowSystem::IsChecked(WindowHandle button)
{
    return SendMessageW(ToHwnd(button), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32WindowSystem::SetChecked(WindowHandle button, bool checked)
{
    const Impl::Window* entry = m->FindControl(ToHwnd(button));
    if (!entry || entry->control->kind != ControlKind::AutoRadioButton)
        return;
    const QuietScope quiet(*m);
    SendMessageW(ToHwnd(button), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // Setting the check of a radio button also changes its WS_TABSTOP style, so the dialog's tab
    // stops are put back to the template's afterwards. The other buttons of the group keep their
    // checks; the caller clears them.
    m->KeepTemplateTabStops(GetParent(ToHwnd(button)));
}

int Win32WindowSystem::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                                  MessageBoxIcon icon, MessageBoxButtons buttons)
{
    return m->MessageBox(ToHwnd(owner), text, caption, icon, buttons);
}

bool Win32WindowSystem::WinHelp(WindowHandle owner, std::string_view helpFile, HelpCommand command, std::uint32_t data)
{
    // Quit succeeds whether or not help is open. Any other command is treated alike: ShowHelp gets
    // the file and data but not the command.
    if (command == HelpCommand::Quit) {
        m->CloseHelp();
        return true;
    }
    return m->ShowHelp(helpFile, data, ToHwnd(owner));
}

WindowHandle Win32WindowSystem::OpenMessageBox() const { return FromHwnd(m->OpenMessageBox()); }

WindowHandle Win32WindowSystem::HelpWindow() const { return FromHwnd(m->OpenHelpWindow()); }

// The open test comes first because m->help is followed only when there is a help window.
WindowHandle Win32WindowSystem::HelpView() const { return m->OpenHelpWindow() ? FromHwnd(m->help->View()) : 0; }

} // namespace platform::win32
