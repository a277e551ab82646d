// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "dialog.h"

#include "framework_state.h"
#include "number_text.h"
#include "win_app.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Runs modal dialogs and moves data between their controls and members. DoModal creates the
// window, lets OnInitDialog fill it, waits in RunModal until EndDialog supplies a result, and then
// takes the window down. OnInitDialog adds the stored list strings and pushes the members out;
// OnOK pulls them back in and ends the run only if that succeeds. The DDX functions share a
// CDataExchange, which remembers the last control so that Fail can return the user to it. The
// window system comes from the framework state and must be set before these helpers are used.
platform::WindowSystem& Windows() { return *AfxGetState().windows; }

// Low byte first: 0x34, 0x12 reads as 0x1234. The caller must have checked that both bytes exist.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(Read16(bytes, at)) | (static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16);
}

} // namespace

// The texts in the records are views into bytes, so the records must not outlive them.
std::vector<DialogInitRecord> ParseDialogInit(std::span<const std::uint8_t> bytes)
{
    std::vector<DialogInitRecord> records;
    std::size_t at = 0;
    constexpr std::size_t kHeader = 8; // control id, message, data length
    // Two bytes are enough to go on, because the end mark is a bare zero id without the rest of a
    // header.
    while (at + 2 <= bytes.size()) {
        const std::uint16_t controlId = Read16(bytes, at);
        if (controlId == 0 || at + kHeader > bytes.size())
            break;
        const std::uint16_t message = Read16(bytes, at + 2);
        const std::uint32_t length = Read32(bytes, at + 4);
        at += kHeader;
        // Compared with what is left rather than by adding to at, so a huge length cannot overflow
        // the sum.
        if (length > bytes.size() - at)
            break;
        const auto data = bytes.subspan(at, length);
        // Without a zero byte the search stops at the end and the text is the whole data.
        const auto zero = std::find(data.begin(), data.end(), std::uint8_t{0});
        records.push_back({controlId, message,
                           std::string_view(reinterpret_cast<const char*>(data.data()),
                                            static_cast<std::size_t>(zero - data.begin()))});
        // Skips the full data length, not the text's: a first record with 3 bytes of data puts the
        // next one at 8 + 3 = 11.
        at += length;
    }
    return records;
}

// --- CDialog ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, CDialog::OnOK)
    ON_COMMAND(IDCANCEL, CDialog::OnCancel)
    ON_COMMANDHELP(CDialog::OnCommandHelp)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

INT_PTR CDialog::DoModal()
{
    AfxState& state = AfxGetState();
    // A dialog that never gets a window is no main window either: the reference must not
    // outlive the object, which ends with the caller's scope.
    const auto fail = [this, &state] {
        if (state.app && state.app->m_pMainWnd == this)
            state.app->m_pMainWnd = nullptr;
        return -1;
    };
    const platform::DialogTemplate* dialogTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    // The last condition refuses a second run while this object still has a window.
    if (!state.windows || !dialogTemplate || m_hWnd != 0)
        return fail();
    platform::WindowSystem& windows = *state.windows;

    platform::WindowHandle owner = 0;
    if (m_pParentWnd)
        owner = m_pParentWnd->m_hWnd;
    else if (CWnd* popup = AfxGetLastActivePopup())
        owner = popup->m_hWnd;
    // Remembers whether this run did the disabling, so an owner that was already disabled is not
    // enabled at the end.
    const bool disableOwner = owner != 0 && windows.IsEnabled(owner);
    if (disableOwner)
        windows.EnableWindow(owner, false);

    const platform::WindowHandle hWnd = windows.CreateDialogWindow(*dialogTemplate, owner);
    if (hWnd == 0) {
        // Without this a failed creation would leave the owner disabled for good.
        if (disableOwner)
            windows.EnableWindow(owner, true);
        return fail();
    }
    // Set before OnInitDialog, since FocusFirstTabStop reads the controls from it.
    m_pDialogTemplate = dialogTemplate;
    Attach(hWnd);
    // Listed before OnInitDialog runs, so the dialog already counts as an open modal run during
    // its initialisation.
    state.modalDialogs.push_back(this);

    // FALSE from an override leaves the focus wherever the override put it.
    if (OnInitDialog())
        FocusFirstTabStop();
    // A template at (0, 0) with no style that places it is centred by the framework.
    if (dialogTemplate->x == 0 && dialogTemplate->y == 0 && !dialogTemplate->centred)
        CenterWindow();
    windows.ShowWindow(hWnd, true);
    windows.SetActiveWindow(hWnd);

    const int result = windows.RunModal(hWnd);

    std::erase(state.modalDialogs, this);
    windows.ShowWindow(hWnd, false);
    // The owner is enabled before it is activated, so that it can take input again, and both
    // happen before the dialog's window is destroyed.
    if (disableOwner)
        windows.EnableWindow(owner, true);
    if (owner != 0)
        windows.SetActiveWindow(owner);
    DestroyWindow();
    return result;
}

// Only hands the result to the modal run; the window lives on until RunModal returns and DoModal
// destroys it. Without a window this does nothing.
void CDialog::EndDialog(int nResult)
{
    if (m_hWnd != 0)
        Windows().EndModal(m_hWnd, nResult);
}

// Relies on a control having the same index in the template and in ControlAt. Hidden and disabled
// controls are passed over, and if none qualifies the focus is not touched.
void CDialog::FocusFirstTabStop()
{
    platform::WindowSystem& windows = Windows();
    const auto& controls = m_pDialogTemplate->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const platform::WindowHandle control = windows.ControlAt(m_hWnd, static_cast<int>(i));
        if (!controls[i].tabStop || !windows.IsVisible(control) || !windows.IsEnabled(control))
            continue;
        windows.SetFocus(control);
        if (controls[i].kind == platform::ControlKind::Edit)
            windows.SelectAllText(control);
        return;
    }
}

void CDialog::ExecuteDlgInit()
{
    const platform::DialogInitResource* init = AfxFindDialogInit(m_nIDTemplate);
    if (!init)
        return;
    for (const DialogInitRecord& record : ParseDialogInit(init->bytes)) {
        // A record with another message is skipped and the ones after it are still used.
        if (record.message != kDlgInitComboAddString && record.message != kDlgInitListAddString)
            continue;
        if (CWnd* control = GetDlgItem(record.controlId))
            Windows().ListAddString(control->m_hWnd, record.text);
    }
}

BOOL CDialog::OnInitDialog()
{
    // The strings go in before the data is pushed, because DDX_CBIndex can only select an item
    // that the list already has.
    ExecuteDlgInit();
    UpdateData(FALSE);
    if (CWnd* help = GetDlgItem(ID_HELP)) {
        CWnd* main = AfxGetMainWnd();
        CWinApp* app = AfxGetApp();
        // Either the main window or the application may handle the command; with neither, the
        // button would do nothing and is hidden.
        const bool handled = (main && main->HasCommandHandler(ID_HELP, 0)) || (app && app->HasCommandHandler(ID_HELP, 0));
        help->ShowWindow(handled ? SW_SHOW : SW_HIDE);
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return; // the user has seen why, and the focus is on the refused box
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

DWORD CDialog::OnCommandHelp() { return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0; }

// --- data exchange ------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// If an id occurs twice in the template, the first control is the one found.
int CDataExchange::TemplateIndex(int nIDC) const
{
    const platform::DialogTemplate* dialogTemplate = m_pDlgWnd->GetDialogTemplate();
    if (!dialogTemplate)
        return -1;
    const auto& controls = dialogTemplate->controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].id == nIDC)
            return static_cast<int>(i);
    return -1;
}

// An unknown id is a programming error, hence logic_error rather than the CUserException of a
// refused value. The last control is recorded only once the handle is known to exist.
platform::WindowHandle CDataExchange::PrepareCtrl(int nIDC)
{
    const int index = TemplateIndex(nIDC);
    const platform::WindowHandle hWnd = index < 0 ? 0 : Windows().ControlAt(m_pDlgWnd->m_hWnd, index);
    if (hWnd == 0)
        throw std::logic_error("data exchange with a control the dialog does not have");
    m_hWndLastControl = hWnd;
    m_bEditLastControl = false;
    return hWnd;
}

platform::WindowHandle CDataExchange::PrepareEditCtrl(int nIDC)
{
    const platform::WindowHandle hWnd = PrepareCtrl(nIDC);
    // Has to follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = true;
    return hWnd;
}

void CDataExchange::Fail()
{
    if (m_hWndLastControl != 0) {
        Windows().SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            Windows().SelectAllText(m_hWndLastControl);
    }
    throw CUserException();
}

void AfxSetWindowText(platform::WindowHandle hWndCtrl, std::string_view text)
{
    constexpr std::size_t kCompared = 255;
    // The length is tested first, so a longer text is set without reading the old one back.
    if (text.size() <= kCompared && Windows().GetText(hWndCtrl) == text)
        return;
    Windows().SetText(hWndCtrl, text);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Already attached by an earlier exchange, so repeated exchanges in either direction leave the
    // control object alone.
    if (rControl.m_hWnd != 0)
        return;
    // Called for its check: it throws when the dialog has no such control.
    pDX->PrepareCtrl(nIDC);
    rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    const platform::WindowHandle hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = Windows().ListGetSelection(hWnd);
    else
        Windows().ListSetSelection(hWnd, index);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // Throws for an unknown id, so the template and the index used below are known to exist.
    pDX->PrepareCtrl(nIDC);
    const auto& controls = pDX->m_pDlgWnd->GetDialogTemplate()->controls;
    const int first = pDX->TemplateIndex(nIDC);
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int button = 0;
    // The group: the named button and what follows it up to the next control that starts one.
    for (int i = first; i < static_cast<int>(controls.size()); ++i) {
        const platform::ControlTemplate& control = controls[static_cast<std::size_t>(i)];
        // The named button may carry the group flag itself, so it does not end its own group.
        if (i != first && control.group)
            break;
        // Other kinds of control inside the group are not counted: in radio, label, radio the
        // second radio button is number 1.
        if (control.kind != platform::ControlKind::AutoRadioButton)
            continue;
        const platform::WindowHandle hWnd = Windows().ControlAt(pDX->m_pDlgWnd->m_hWnd, i);
        if (pDX->m_bSaveAndValidate) {
            if (Windows().IsChecked(hWnd))
                value = button; // the last checked button wins
        } else {
            Windows().SetChecked(hWnd, button == value);
        }
        ++button;
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const platform::WindowHandle hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = CString(Windows().GetText(hWnd));
    else
        AfxSetWindowText(hWnd, value.view());
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    const platform::WindowHandle hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!runtime::ParseNumberText(Windows().GetText(hWnd), value)) {
            // The message comes before Fail, so the focus is set on the refused box after the
            // message has been shown.
            AfxMessageBox(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    } else {
        std::string text;
        runtime::AppendGeneral15(text, value);
        AfxSetWindowText(hWnd, text);
    }
}
