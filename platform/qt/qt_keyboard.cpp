// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_windows.h"

#include "qt/qt_help_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace platform::qt {

bool QtWindows::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool isKey = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    const bool isInput = isKey || type == QEvent::KeyRelease || type == QEvent::MouseButtonPress ||
                         type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
                         type == QEvent::Wheel || type == QEvent::ContextMenu;
    if (!isInput || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* top = widget->window();
    for (const OpenBox& open : m_boxes) {
        if (top != open.box || !isKey)
            continue;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1)
            return false;
        // F1 in a message box asks for help on it; the box stays open.
        if (type == QEvent::KeyPress)
            HelpKey(open.owner, key->modifiers());
        key->accept();
        return true;
    }
    const WindowHandle dialog = HandleOf(top);
    const Window* entry = FindDialog(dialog);
    if (!entry || entry->widget != top) {
        // A window of its own that is still the program's, as an open drop-down list (owned
        // by its control) or the help window: F1 there asks for help too.
        const bool program = dialog != 0 || (m_help && top == m_help.data());
        auto* key = static_cast<QKeyEvent*>(event);
        if (!program || !isKey || key->key() != Qt::Key_F1)
            return false;
        if (type == QEvent::KeyPress)
            HelpKey(dialog, key->modifiers());
        key->accept();
        return true;
    }
    if (!entry->enabled)
        return true; // a disabled window takes no input
    if (!isKey)
        return false;
    // A key the focused control leaves travels on to its parents; it is the dialog
    // manager's on its first delivery only.
    QWidget* focus = top->focusWidget();
    if (widget != (focus ? focus : top))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool claimed = HandleKey(dialog, key, type == QEvent::ShortcutOverride);
    if (claimed)
        key->accept();
    return claimed;
}

std::vector<dialog_manager::ControlState> QtWindows::ControlStates(const Window& dialog)
{
    std::vector<dialog_manager::ControlState> states;
    states.reserve(dialog.controls.size());
    for (const WindowHandle handle : dialog.controls) {
        const Window* control = FindControl(handle);
        if (control)
            states.push_back(
                {control->control, control->bytes, !control->widget->isHidden(), control->widget->isEnabled()});
        else
            states.push_back({}); // destroyed
    }
    return states;
}

int QtWindows::FocusIndex(WindowHandle dialog)
{
    const std::vector<WindowHandle>& controls = Find(dialog)->controls;
    const auto at = std::find(controls.begin(), controls.end(), FocusedControl(dialog));
    return at == controls.end() ? -1 : static_cast<int>(at - controls.begin());
}

// The toolkit's key, as the dialog manager's rules answer it. With onlyClaim, says only
// whether the key is the dialog manager's (the toolkit asks before it delivers a shortcut).
bool QtWindows::HandleKey(WindowHandle dialog, QKeyEvent* key, bool onlyClaim)
{
    const int code = key->key();
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const Window& entry = *Find(dialog);
    const std::vector<dialog_manager::ControlState> controls = ControlStates(entry);
    const int focus = FocusIndex(dialog);
    const auto control = [&](int index) { return entry.controls[static_cast<std::size_t>(index)]; };
    const bool perform = !onlyClaim;

    if (code == Qt::Key_F1) {
        if (perform)
            HelpKey(focus >= 0 ? control(focus) : dialog, modifiers);
        return true;
    }
    const bool tab = code == Qt::Key_Tab && modifiers == Qt::NoModifier;
    const bool backTab = code == Qt::Key_Backtab && (modifiers == Qt::ShiftModifier || modifiers == Qt::NoModifier);
    if (tab || backTab) {
        const int next = dialog_manager::NextTabStop(controls, focus, backTab);
        if (perform && next >= 0)
            FocusByDialogManager(control(next), backTab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    if (code == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        if (perform)
            Command(dialog, dialog_manager::kEscapeCommand, kNotifyClicked);
        return true;
    }
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        const dialog_manager::EnterAction enter = dialog_manager::Enter(controls, focus);
        if (enter.kind == dialog_manager::EnterAction::Kind::ToControl)
            return false; // the edit keeps Enter
        if (perform && enter.kind == dialog_manager::EnterAction::Kind::Command)
            Command(dialog, enter.command, kNotifyClicked);
        return true;
    }
    if (modifiers == Qt::AltModifier) {
        if (code == Qt::Key_Space) {
            if (perform)
                OpenSystemMenu(dialog, entry.widget->mapToGlobal(QPoint(0, 0)), true);
            return true;
        }
        if (code == Qt::Key_F4) {
            if (perform)
                SysCommand(dialog, kSysCommandClose);
            return true;
        }
        const bool letterOrDigit = (code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9);
        if (!letterOrDigit)
            return false;
        const dialog_manager::MnemonicAction action =
            dialog_manager::Mnemonic(controls, focus, static_cast<char>(code));
        if (action.kind == dialog_manager::MnemonicAction::Kind::Unclaimed)
            return false;
        if (!perform || action.index < 0)
            return true;
        const Window& target = *Find(control(action.index));
        if (action.kind == dialog_manager::MnemonicAction::Kind::Focus) {
            FocusByDialogManager(control(action.index), Qt::ShortcutFocusReason);
        } else if (target.control->kind == ControlKind::AutoRadioButton) {
            FocusByDialogManager(control(action.index), Qt::ShortcutFocusReason);
            ClickRadio(control(action.index));
        } else {
            Command(dialog, target.control->id, kNotifyClicked);
        }
        return true;
    }
    const bool arrow = code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_Left || code == Qt::Key_Right;
    if (arrow && modifiers == Qt::NoModifier && focus >= 0 &&
        controls[static_cast<std::size_t>(focus)].control->kind == ControlKind::AutoRadioButton) {
        const int next = dialog_manager::NextInRadioGroup(controls, focus, code == Qt::Key_Up || code == Qt::Key_Left);
        if (perform && next >= 0) {
            FocusByDialogManager(control(next), Qt::OtherFocusReason);
            ClickRadio(control(next));
        }
        return true;
    }
    return false;
}

WindowHandle QtWindows::FocusedControl(WindowHandle dialog)
{
    const Window* entry = FindDialog(dialog);
    if (!entry)
        return 0;
    const WindowHandle focused = HandleOf(entry->widget->focusWidget());
    return focused != dialog && FindControl(focused) ? focused : 0;
}

void QtWindows::NoteFocus(QWidget* now)
{
    const WindowHandle control = HandleOf(now);
    const Window* window = FindControl(control);
    Window* dialog = window ? Find(window->parentOrOwner) : nullptr;
    if (!dialog)
        return; // the focus went to another window; each dialog keeps its look meanwhile
    dialog->focus = control;
    ShowDefaultButton(*dialog);
}

// An edit box shows its selection only while it has the focus. A one-line box drops it as
// the focus moves to another control, and so does a multi-line one here; while the window
// is not active, neither shows it (the palette, set as the box is made). The focus that
// only leaves the window, or goes to a popup such as the box's own menu, keeps it.
void QtWindows::HideSelection(QWidget* before, QWidget* now)
{
    auto* lines = qobject_cast<QPlainTextEdit*>(before);
    if (!lines || !now || now->window() != before->window() || !FindControl(HandleOf(lines)))
        return;
    QTextCursor cursor = lines->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    lines->setTextCursor(cursor);
}

// The button drawn as the default is the one Enter presses.
void QtWindows::ShowDefaultButton(const Window& dialog)
{
    const std::vector<dialog_manager::ControlState> controls = ControlStates(dialog);
    const auto at = std::find(dialog.controls.begin(), dialog.controls.end(), dialog.focus);
    const int focus = at == dialog.controls.end() ? -1 : static_cast<int>(at - dialog.controls.begin());
    const int pressed = dialog_manager::ButtonEnterPresses(controls, focus);
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const Window* button = FindControl(dialog.controls[i]);
        const ControlKind kind = button ? button->control->kind : ControlKind::StaticText;
        if (kind == ControlKind::PushButton || kind == ControlKind::DefPushButton)
            static_cast<QPushButton*>(button->widget.data())->setDefault(static_cast<int>(i) == pressed);
    }
}

// The focus the program gives, the first one and the one back to a box the user must
// correct, is drawn as a keyboard move's is: the desktop style draws a focus frame only in
// a window marked as worked by keyboard, and the program's own moves never mark it.
void QtWindows::GiveProgramFocus(QWidget* control)
{
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::OtherFocusReason);
    control->update(); // a control that had the focus already gets its frame too
}

// The dialog manager's focus: an edit it moves into has all its text selected.
void QtWindows::FocusByDialogManager(WindowHandle control, Qt::FocusReason reason)
{
    Window& window = *Find(control);
    window.widget->setFocus(reason);
    Find(window.parentOrOwner)->focus = control;
    if (auto* edit = qobject_cast<QLineEdit*>(window.widget.data()))
        edit->selectAll();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(window.widget.data()))
        lines->selectAll();
}

void QtWindows::ClickRadio(WindowHandle radio)
{
    const Window& window = *Find(radio);
    const Window& dialog = *Find(window.parentOrOwner);
    for (const int member : dialog_manager::RadioGroup(ControlStates(dialog), window.index)) {
        const WindowHandle handle = dialog.controls[static_cast<std::size_t>(member)];
        auto* button = static_cast<QAbstractButton*>(Find(handle)->widget.data());
        const QSignalBlocker quiet(button);
        button->setChecked(handle == radio);
    }
    Command(window.parentOrOwner, window.control->id, kNotifyClicked);
}

void QtWindows::Command(WindowHandle dialog, int id, int code)
{
    if (m_events)
        m_events->OnCommand(dialog, id, code);
}

void QtWindows::HelpKey(WindowHandle window, Qt::KeyboardModifiers modifiers)
{
    if (!m_events)
        return;
    KeyModifiers held;
    held.shift = modifiers.testFlag(Qt::ShiftModifier);
    held.control = modifiers.testFlag(Qt::ControlModifier);
    held.alt = modifiers.testFlag(Qt::AltModifier);
    m_events->OnHelpKey(window, held);
}

void QtWindows::OpenSystemMenu(WindowHandle dialog, const QPoint& where, bool byKeyboard)
{
    Window* window = FindDialog(dialog);
    if (!window || !window->dialog->sysMenu)
        return;
    // The window manager owns the title bar's menu, so the dialog brings its own.
    QMenu menu(window->widget);
    if (window->dialog->minimizeBox)
        menu.addAction(QStringLiteral("Mi&nimize"))->setData(kSysCommandMinimize);
    menu.addSeparator();
    QAction* close = menu.addAction(QStringLiteral("&Close"));
    close->setData(kSysCommandClose);
    // Shown beside the item, and read with it; the key itself is the dialog manager's.
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    close->setShortcutContext(Qt::WidgetShortcut);
    for (const SystemMenuEntry& item : window->systemMenu) {
        if (item.command == 0)
            menu.addSeparator();
        else
            menu.addAction(item.text)->setData(item.command);
    }
    const QPointer<QWidget> alive = window->widget.data();
    // Opened from the keyboard, the menu starts on its first item, which takes the focus,
    // so the keys move from there and a screen reader reads the item.
    if (byKeyboard)
        QTimer::singleShot(0, &menu, [&menu] { menu.setActiveAction(menu.actions().value(0)); });
    const QAction* chosen = menu.exec(where);
    if (chosen && alive)
        SysCommand(dialog, chosen->data().toUInt());
}

} // namespace platform::qt
