// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_impl.h"

#include <algorithm>
#include <cstring>

// A dialog is built by the system from a template in memory, laid out as an extended dialog
// template resource: dialog units, the template's font and the system's own controls.
namespace platform::win32 {

namespace {

// The predefined control classes, by their ordinals in a template.
constexpr WORD kClassButton = 0x0080;
constexpr WORD kClassEdit = 0x0081;
constexpr WORD kClassStatic = 0x0082;
constexpr WORD kClassComboBox = 0x0085;

class TemplateWriter {
public:
    void Word(WORD value) { Bytes(&value, sizeof value); }
    void Dword(DWORD value) { Bytes(&value, sizeof value); }
    void Short(short value) { Bytes(&value, sizeof value); }
    void Byte(BYTE value) { m_bytes.push_back(value); }
    void Text(const std::wstring& text) { Bytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t)); }
    void AlignToDword()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    // The system reads a template from DWORD-aligned memory; a vector of DWORDs is.
    std::vector<DWORD> Finish() const
    {
        std::vector<DWORD> aligned((m_bytes.size() + 3) / 4);
        std::memcpy(aligned.data(), m_bytes.data(), m_bytes.size());
        return aligned;
    }

private:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    std::vector<BYTE> m_bytes;
};

struct ControlClass {
    WORD ordinal;
    DWORD style;
};

ControlClass ClassOf(const ControlTemplate& c)
{
    switch (c.kind) {
    case ControlKind::StaticText:
        return {kClassStatic,
                static_cast<DWORD>((c.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP) | (c.noPrefix ? SS_NOPREFIX : 0))};
    case ControlKind::StaticIcon:
        return {kClassStatic, SS_ICON};
    case ControlKind::GroupBox:
        return {kClassButton, BS_GROUPBOX};
    case ControlKind::Edit:
        return {kClassEdit,
                static_cast<DWORD>(ES_LEFT | (c.autoHScroll ? ES_AUTOHSCROLL : 0) | (c.readOnly ? ES_READONLY : 0))};
    case ControlKind::MultiLineEdit:
        return {kClassEdit, static_cast<DWORD>(ES_LEFT | ES_MULTILINE | (c.autoHScroll ? ES_AUTOHSCROLL : 0) |
                                               (c.readOnly ? ES_READONLY : 0) | (c.wantReturn ? ES_WANTRETURN : 0))};
    case ControlKind::DropDownList:
        return {kClassComboBox, CBS_DROPDOWNLIST};
    case ControlKind::PushButton:
        return {kClassButton, BS_PUSHBUTTON};
    case ControlKind::DefPushButton:
        return {kClassButton, BS_DEFPUSHBUTTON};
    case ControlKind::AutoRadioButton:
        return {kClassButton, BS_AUTORADIOBUTTON};
    }
    return {kClassStatic, SS_LEFT};
}

// The dialog itself is hidden until the framework shows it, whatever its template says.
std::vector<DWORD> BuildTemplate(const DialogTemplate& d)
{
    TemplateWriter w;
    DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;
    if (d.sysMenu)
        style |= WS_SYSMENU;
    if (d.minimizeBox)
        style |= WS_MINIMIZEBOX;
    if (d.centred)
        style |= DS_CENTER;
    w.Word(1);      // version
    w.Word(0xFFFF); // an extended template
    w.Dword(0);     // help id
    w.Dword(d.appWindow ? WS_EX_APPWINDOW : 0);
    w.Dword(style);
    w.Word(static_cast<WORD>(d.controls.size()));
    w.Short(static_cast<short>(d.x));
    w.Short(static_cast<short>(d.y));
    w.Short(static_cast<short>(d.cx));
    w.Short(static_cast<short>(d.cy));
    w.Word(0); // no menu
    w.Word(0); // the standard dialog class
    w.Text(ToWide(d.caption));
    w.Word(static_cast<WORD>(d.pointSize));
    w.Word(0); // weight: the default
    w.Byte(0); // not italic
    w.Byte(DEFAULT_CHARSET);
    w.Text(ToWide(d.fontName));
    for (const ControlTemplate& c : d.controls) {
        w.AlignToDword();
        const ControlClass kind = ClassOf(c);
        DWORD controlStyle = WS_CHILD | kind.style;
        if (c.visible)
            controlStyle |= WS_VISIBLE;
        if (c.disabled)
            controlStyle |= WS_DISABLED;
        if (c.tabStop)
            controlStyle |= WS_TABSTOP;
        if (c.group)
            controlStyle |= WS_GROUP;
        if (c.border)
            controlStyle |= WS_BORDER;
        if (c.vscroll)
            controlStyle |= WS_VSCROLL;
        w.Dword(0); // help id
        w.Dword(0); // extended style
        w.Dword(controlStyle);
        w.Short(static_cast<short>(c.x));
        w.Short(static_cast<short>(c.y));
        w.Short(static_cast<short>(c.cx));
        w.Short(static_cast<short>(c.cy));
        w.Dword(static_cast<DWORD>(c.id));
        w.Word(0xFFFF);
        w.Word(kind.ordinal);
        // A drop-down list shows its selection, and an icon gets its picture once made.
        const bool textless = c.kind == ControlKind::DropDownList || c.kind == ControlKind::StaticIcon;
        w.Text(textless ? std::wstring() : ToWide(c.text));
        w.Word(0); // no creation data
    }
    return w.Finish();
}

} // namespace

HWND Win32WindowSystem::Impl::Create(const DialogTemplate& dialog, HWND owner)
{
    if (owner && !IsWindow(owner))
        return nullptr;
    const std::vector<DWORD> bytes = BuildTemplate(dialog);
    HWND hwnd = nullptr;
    {
        const QuietScope quietWhileBuilt(*this);
        hwnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                          owner, &Impl::DialogProcedure, reinterpret_cast<LPARAM>(this));
    }
    if (!hwnd)
        return nullptr;
    const WindowHandle handle = FromHwnd(hwnd);
    windows.AddDialog(handle, dialog, FromHwnd(owner)).native.shown = WindowTextOf(hwnd);
    // The system makes the controls in template order, each below the one before, or fails
    // to make the dialog at all.
    HWND child = GetWindow(hwnd, GW_CHILD);
    for (std::size_t i = 0; i < dialog.controls.size() && child; ++i) {
        Window& control = windows.AddControl(FromHwnd(child), handle);
        control.native.shown = WindowTextOf(child);
        control.native.reportedText = control.native.shown;
        child = GetWindow(child, GW_HWNDNEXT);
    }
    const QuietScope quiet(*this);
    for (const WindowHandle made : windows.FindDialog(handle)->controls) {
        const HWND c = ToHwnd(made);
        const ControlTemplate& t = *windows.Find(made)->control;
        if (t.kind == ControlKind::StaticIcon) {
            if (const IconResource* icon = IconById(t.iconId))
                SendMessageW(c, STM_SETICON, reinterpret_cast<WPARAM>(Icon(icon, GetSystemMetrics(SM_CXICON))), 0);
        }
        if (t.kind == ControlKind::Edit) {
            SendMessageW(c, EM_SETLIMITTEXT, kEditTextLimit, 0); // the system's own default, kept everywhere
            SetWindowSubclass(c, &RefuseOverlongPaste, 0, 0);
        }
        if (t.kind == ControlKind::DefPushButton)
            SendMessageW(hwnd, DM_SETDEFID, static_cast<WPARAM>(t.id), 0);
    }
    // A window of fixed size that cannot be maximised offers neither in its system menu.
    if (HMENU menu = GetSystemMenu(hwnd, FALSE)) {
        DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
        if (!dialog.minimizeBox) {
            DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
            DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
        }
    }
    return hwnd;
}

void Win32WindowSystem::Impl::Destroy(HWND window)
{
    if (!IsWindow(window))
        return;
    if (FindControl(window)) {
        ::DestroyWindow(window);
        windows.Remove(FromHwnd(window));
        return;
    }
    if (!FindDialog(window)) {
        ::DestroyWindow(window);
        return;
    }
    if (events)
        events->OnDestroy(FromHwnd(window));
    // Windows it owns go first, as the system would take them anyway.
    std::vector<HWND> owned;
    for (const auto& [handle, entry] : windows) {
        const HWND hwnd = ToHwnd(handle);
        if (entry.IsDialog() && hwnd != window && GetWindow(hwnd, GW_OWNER) == window)
            owned.push_back(hwnd);
    }
    for (HWND hwnd : owned)
        Destroy(hwnd);
    {
        const QuietScope quiet(*this);
        ::DestroyWindow(window);
    }
    windows.Remove(FromHwnd(window));
    std::erase(modalRuns, window);
}

std::vector<dialog_manager::ControlState> Win32WindowSystem::Impl::ControlStates(HWND dialog) const
{
    return windows.ControlStates(FromHwnd(dialog), [](WindowHandle handle, const Window&) {
        const HWND control = ToHwnd(handle);
        return Presence{(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0, IsWindowEnabled(control) != FALSE};
    });
}

} // namespace platform::win32
