// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include "qt/qt_help_window.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace platform::qt {

namespace {

using key_dispatch::Key;
using key_dispatch::KeyAction;
using key_dispatch::KeyPress;

KeyModifiers HeldModifiers(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers();
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier)};
}

// The toolkit's key as the dispatch reads it. The toolkit gives Shift+Tab as a key of its
// own, and a keypad key with a modifier of its own, which changes nothing here. A key held
// with a modifier the dialog manager knows nothing of (Meta) is no key of its, F1 apart.
KeyPress Translated(const QKeyEvent& key)
{
    KeyPress press{Key::Other, 0, HeldModifiers(key)};
    const int code = key.key();
    if (code == Qt::Key_F1) {
        press.key = Key::F1;
        return press;
    }
    constexpr Qt::KeyboardModifiers kKnown = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (key.modifiers() & ~(kKnown | Qt::KeypadModifier))
        return press;
    switch (code) {
    case Qt::Key_Backtab:
        press.modifiers.shift = true;
        [[fallthrough]];
    case Qt::Key_Tab:
        press.key = Key::Tab;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.key = Key::Enter;
        break;
    case Qt::Key_Escape:
        press.key = Key::Escape;
        break;
    case Qt::Key_Up:
        press.key = Key::Up;
        break;
    case Qt::Key_Down:
        press.key = Key::Down;
        break;
    case Qt::Key_Left:
        press.key = Key::Left;
        break;
    case Qt::Key_Right:
        press.key = Key::Right;
        break;
    case Qt::Key_Space:
        press.key = Key::Space;
        break;
    case Qt::Key_F4:
        press.key = Key::F4;
        break;
    default:
        if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)) {
            press.key = Key::Character;
            press.character = static_cast<char>(code);
        }
        break;
    }
    return press;
}

// How the dialog manager's move of the focus is told to the widget, which draws it so.
Qt::FocusReason FocusReasonOf(const KeyPress& key)
{
    if (key.key == Key::Tab)
        return key.modifiers.shift ? Qt::BacktabFocusReason : Qt::TabFocusReason;
    return key.modifiers.alt ? Qt::ShortcutFocusReason : Qt::OtherFocusReason;
}

} // namespace

bool QtWorkings::eventFilter(QObject* watched, QEvent* event)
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
            HelpKey(open.owner, HeldModifiers(*key));
        key->accept();
        return true;
    }
    const WindowHandle dialog = HandleOf(top);
    const Window* entry = FindDialog(dialog);
    if (!entry || entry->native.widget != top) {
        // A window of its own that is still the program's, as an open drop-down list (owned
        // by its control) or the help window: F1 there asks for help too.
        const bool program = dialog != 0 || (m_help && top == m_help.data());
        auto* key = static_cast<QKeyEvent*>(event);
        if (!program || !isKey || key->key() != Qt::Key_F1)
            return false;
        if (type == QEvent::KeyPress)
            HelpKey(dialog, HeldModifiers(*key));
        key->accept();
        return true;
    }
    if (!entry->native.enabled)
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

std::vector<dialog_manager::ControlState> QtWorkings::ControlStates(WindowHandle dialog)
{
    return m_table.ControlStates(dialog, [](WindowHandle, const Window& control) {
        const QWidget* widget = control.native.widget;
        return widget ? Presence{!widget->isHidden(), widget->isEnabled()} : Presence{false, false};
    });
}

int QtWorkings::FocusIndex(WindowHandle dialog) { return m_table.IndexIn(dialog, FocusedControl(dialog)); }

// With onlyClaim, says only whether the key is the dialog manager's (the toolkit asks before
// it delivers a shortcut).
bool QtWorkings::HandleKey(WindowHandle dialog, QKeyEvent* key, bool onlyClaim)
{
    const KeyPress press = Translated(*key);
    const KeyAction action = key_dispatch::Dispatch(press, ControlStates(dialog), FocusIndex(dialog));
    if (action.kind == KeyAction::Kind::PassOn)
        return false; // the control has it: an edit keeps Enter, a list its arrows
    if (!onlyClaim)
        CarryOut(dialog, press, action);
    return true;
}

void QtWorkings::CarryOut(WindowHandle dialog, const KeyPress& key, const KeyAction& action)
{
    const WindowHandle control = m_table.ControlAt(dialog, action.index);
    switch (action.kind) {
    case KeyAction::Kind::PassOn:
    case KeyAction::Kind::Nothing:
        return;
    case KeyAction::Kind::Focus:
        return FocusByDialogManager(control, FocusReasonOf(key));
    case KeyAction::Kind::Command:
        if (control != 0)
            FocusByDialogManager(control, FocusReasonOf(key)); // the button pressed by its letter
        return Command(dialog, action.command, kNotifyClicked);
    case KeyAction::Kind::CheckRadio:
        FocusByDialogManager(control, FocusReasonOf(key));
        return ClickRadio(control);
    case KeyAction::Kind::MoveToRadio:
        FocusByDialogManager(control, FocusReasonOf(key));
        if (!static_cast<QAbstractButton*>(Find(control)->native.widget.data())->isChecked())
            ClickRadio(control);
        return;
    case KeyAction::Kind::Help: {
        const WindowHandle focused = FocusedControl(dialog);
        return HelpKey(focused != 0 ? focused : dialog, key.modifiers);
    }
    case KeyAction::Kind::SystemMenu:
        return OpenSystemMenu(dialog, FindDialog(dialog)->native.widget->mapToGlobal(QPoint(0, 0)), true);
    case KeyAction::Kind::Close:
        return SysCommand(dialog, kSysCommandClose);
    }
}

WindowHandle QtWorkings::FocusedControl(WindowHandle dialog)
{
    const Window* entry = FindDialog(dialog);
    if (!entry)
        return 0;
    const WindowHandle focused = HandleOf(entry->native.widget->focusWidget());
    return focused != dialog && FindControl(focused) ? focused : 0;
}

void QtWorkings::NoteFocus(QWidget* now)
{
    const WindowHandle control = HandleOf(now);
    const Window* window = FindControl(control);
    if (!window || !FindDialog(window->parentOrOwner))
        return; // the focus went to another window; each dialog keeps its look meanwhile
    m_table.NoteFocus(control);
    ShowDefaultButton(window->parentOrOwner);
}

// An edit box shows its selection only while it has the focus. A one-line box drops it as
// the focus moves to another control, and so does a multi-line one here; while the window
// is not active, neither shows it: its inactive highlight is its base. The focus that only
// leaves the window, or goes to a popup such as the box's own menu, keeps it.
void QtWorkings::HideSelection(QWidget* before, QWidget* now)
{
    // Those colours are given as a box first takes the focus, the first time it can hold
    // a selection: the toolkit repaints a control whose active and inactive colours differ
    // whenever its window is activated, and given to every box as it is made, they had each
    // drawn twice as the window first came up.
    const bool box = qobject_cast<QLineEdit*>(now) || qobject_cast<QPlainTextEdit*>(now);
    if (box && FindControl(HandleOf(now))) {
        QPalette colours = now->palette();
        const QColor base = colours.color(QPalette::Inactive, QPalette::Base);
        if (colours.color(QPalette::Inactive, QPalette::Highlight) != base) {
            colours.setColor(QPalette::Inactive, QPalette::Highlight, base);
            colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             colours.color(QPalette::Inactive, QPalette::Text));
            now->setPalette(colours);
        }
    }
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
void QtWorkings::ShowDefaultButton(WindowHandle handle)
{
    const Window& dialog = *FindDialog(handle);
    const int focus = m_table.IndexIn(handle, dialog.focus);
    const int pressed = dialog_manager::ButtonEnterPresses(ControlStates(handle), focus);
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const Window* button = FindControl(dialog.controls[i]);
        const ControlKind kind = button ? button->control->kind : ControlKind::StaticText;
        if (kind == ControlKind::PushButton || kind == ControlKind::DefPushButton)
            static_cast<QPushButton*>(button->native.widget.data())->setDefault(static_cast<int>(i) == pressed);
    }
}

// The focus the program gives, the first one and the one back to a box the user must
// correct, is drawn as a keyboard move's is: the desktop style draws a focus frame only in
// a window marked as worked by keyboard, and the program's own moves never mark it.
void QtWorkings::GiveProgramFocus(QWidget* control)
{
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::OtherFocusReason);
    control->update(); // a control that had the focus already gets its frame too
}

// The dialog manager's focus: an edit it moves into has all its text selected, before the
// focus arrives: a screen reader reads a box as its focus event finds it, and says nothing
// for a selection made just after.
void QtWorkings::FocusByDialogManager(WindowHandle control, Qt::FocusReason reason)
{
    Window& window = *Find(control);
    SelectAllText(control);
    window.native.widget->setFocus(reason);
    m_table.NoteFocus(control);
}

void QtWorkings::ClickRadio(WindowHandle radio)
{
    const Window& window = *Find(radio);
    for (const WindowHandle member : m_table.RadioGroupOf(radio)) {
        auto* button = static_cast<QAbstractButton*>(Find(member)->native.widget.data());
        const QSignalBlocker quiet(button);
        button->setChecked(member == radio);
    }
    Command(window.parentOrOwner, window.control->id, kNotifyClicked);
}

void QtWorkings::Command(WindowHandle dialog, int id, int code)
{
    if (m_events)
        m_events->OnCommand(dialog, id, code);
}

void QtWorkings::HelpKey(WindowHandle window, KeyModifiers modifiers)
{
    if (m_events)
        m_events->OnHelpKey(window, modifiers);
}

void QtWorkings::OpenSystemMenu(WindowHandle dialog, const QPoint& where, bool byKeyboard)
{
    Window* window = FindDialog(dialog);
    if (!window || !window->dialog->sysMenu)
        return;
    // The window manager owns the title bar's menu, so the dialog brings its own.
    QMenu menu(window->native.widget);
    if (window->dialog->minimizeBox)
        menu.addAction(QStringLiteral("Mi&nimize"))->setData(kSysCommandMinimize);
    menu.addSeparator();
    QAction* close = menu.addAction(QStringLiteral("&Close"));
    close->setData(kSysCommandClose);
    // Shown beside the item, and read with it; the key itself is the dialog manager's.
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    close->setShortcutContext(Qt::WidgetShortcut);
    for (const SystemMenuItem& item : window->systemMenu) {
        if (item.separator)
            menu.addSeparator();
        else
            menu.addAction(ToQt(item.text))->setData(item.command);
    }
    const QPointer<QWidget> alive = window->native.widget.data();
    // Opened from the keyboard, the menu starts on its first item, which takes the focus,
    // so the keys move from there and a screen reader reads the item.
    if (byKeyboard)
        QTimer::singleShot(0, &menu, [&menu] { menu.setActiveAction(menu.actions().value(0)); });
    const QAction* chosen = menu.exec(where);
    if (chosen && alive)
        SysCommand(dialog, chosen->data().toUInt());
}

} // namespace platform::qt
