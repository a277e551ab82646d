// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_windows.h"

#include "qt/qt_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace platform::qt {

// Keeps a table of dialogs and controls by handle and carries out window calls on the Qt widgets
// behind them. Most methods look the handle up first and do nothing, or return an empty value,
// when it is unknown; many then part ways for dialogs and controls. RunModal and EndModal meet
// through a ModalRun that the dialog's entry points to while its loop runs. Each dialog also
// remembers the control that should have its focus, which ShowWindow restores and GetFocus falls
// back on. The QApplication must exist before construction, since the event filter and the focus
// connection attach to it.
QtWindows::QtWindows(const ResourceModule& resources) : m_resources(resources)
{
    qApp->installEventFilter(this);
    InstallAccessibility();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        HideSelection(before, now);
        NoteFocus(now);
    });
    // The base units come from the dialog font: the average width of the 52 letters, rounded to
    // the nearest pixel, and the font's height. An alphabet 390 pixels wide gives 390 / 26 = 15,
    // then (15 + 1) / 2 = 8. The floor of 1 keeps both units from being zero.
    const QFontMetrics metrics(QApplication::font());
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = std::max(1, (alphabet / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
}

QtWindows::~QtWindows()
{
    // The filter goes first, so that it sees none of the events sent while the widgets are deleted
    // below.
    qApp->removeEventFilter(this);
    WinHelp(0, {}, HelpCommand::Quit, 0); // the help window goes with the window system
    for (auto& [handle, window] : m_windows) {
        // Only dialogs without an owner are deleted directly. Qt deletes child widgets with their
        // parent, so deleting controls here as well would free them twice.
        if (window.isDialog && window.parentOrOwner == 0)
            delete window.widget;
    }
}

QtWindows::Window* QtWindows::FindAndRemember(WindowHandle handle)
{
    const auto it = m_windows.find(handle);
    if (it == m_windows.end())
        return nullptr;
    // The remembered pointer leads into m_windows, so it holds only while the entry stays there. A
    // failed lookup leaves the earlier memory as it was.
    m_lastFound = {handle, &it->second};
    return &it->second;
}

void QtWindows::Forget(WindowHandle handle)
{
    // Cleared before the erase, or the next lookup of this handle could be answered with a pointer
    // to a removed entry.
    if (handle == m_lastFound.handle)
        m_lastFound = {};
    m_windows.erase(handle);
}

WindowHandle QtWindows::HandleOf(const QObject* object) const
{
    // Qt often puts the focus or the mouse grab on an inner widget, so the search climbs to the
    // nearest ancestor with a handle. A null object skips the loop and gives 0.
    for (; object; object = object->parent()) {
        const auto it = m_handles.find(object);
        if (it != m_handles.end())
            return it->second;
    }
    return 0;
}

WindowHandle QtWindows::DialogOf(WindowHandle handle)
{
    const Window* w = Find(handle);
    if (!w)
        return 0;
    // An owned dialog answers with itself, not with its owner; only a control steps up.
    return w->isDialog ? handle : w->parentOrOwner;
}

void QtWindows::SysCommand(WindowHandle dialog, unsigned command)
{
    if (m_events)
        m_events->OnSysCommand(dialog, command);
}

WindowHandle QtWindows::ControlAt(WindowHandle dialog, int index)
{
    const auto* window = FindDialog(dialog);
    // The sign is checked before the cast, which would turn a negative index into a huge one.
    if (!window || index < 0 || index >= static_cast<int>(window->controls.size()))
        return 0;
    return window->controls[static_cast<std::size_t>(index)];
}

WindowHandle QtWindows::ParentOrOwner(WindowHandle window)
{
    const auto* entry = Find(window);
    return entry ? entry->parentOrOwner : 0;
}

int QtWindows::RunModal(WindowHandle dialog)
{
    auto* window = FindDialog(dialog);
    if (!window)
        return -1;
    // The dialog was ended before it ran. Its result is used up here, so a later run waits as
    // usual.
    if (window->endedEarly) {
        const int result = *window->endedEarly;
        window->endedEarly.reset();
        return result;
    }
    if (!window->widget->isVisible())
        ShowWindow(dialog, true);
    // Lives on this stack frame: the entry may point to it only until this method returns.
    ModalRun run;
    window->run = &run;
    m_modalStack.push_back(dialog);
    run.loop.exec(QEventLoop::DialogExec);
    std::erase(m_modalStack, dialog);
    // Looked up afresh, because the dialog may have been destroyed while the loop ran and the
    // earlier pointer may no longer be good.
    if (auto* still = FindDialog(dialog))
        still->run = nullptr;
    return run.result;
}

void QtWindows::EndModal(WindowHandle dialog, int result)
{
    auto* window = FindDialog(dialog);
    if (!window)
        return;
    if (!window->run) {
        window->endedEarly = result;
        return;
    }
    // The result is stored before the exit. exit only asks the loop to stop, so RunModal returns
    // after the current handler has unwound.
    window->run->result = result;
    window->run->loop.exit();
}

void QtWindows::ShowWindow(WindowHandle window, bool visible)
{
    auto* entry = Find(window);
    if (!entry)
        return;
    if (!entry->isDialog) {
        entry->widget->setVisible(visible);
        return;
    }
    QWidget* widget = entry->widget;
    if (!visible) {
        widget->hide();
        return;
    }
    FlushAllItems(*entry);
    widget->show();
    widget->raise();
    widget->activateWindow();
    // The focus comes last, once the window is shown and activated, and only if the remembered
    // handle still names a control.
    if (const auto* focus = FindControl(entry->focus))
        GiveProgramFocus(focus->widget);
}

bool QtWindows::IsVisible(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return false;
    // A control reports its own hidden flag, so it can count as visible while its dialog is not
    // yet shown.
    return entry->isDialog ? entry->widget->isVisible() : !entry->widget->isHidden();
}

void QtWindows::EnableWindow(WindowHandle window, bool enabled)
{
    auto* entry = Find(window);
    if (!entry)
        return;
    // A dialog keeps its look while disabled: it only stops taking input.
    if (entry->isDialog)
        entry->enabled = enabled;
    else
        entry->widget->setEnabled(enabled);
}

bool QtWindows::IsEnabled(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return false;
    // Disabling a dialog leaves its widget enabled, so the controls in it still report themselves
    // enabled.
    return entry->isDialog ? entry->enabled : entry->widget->isEnabled();
}

void QtWindows::SetFocus(WindowHandle window)
{
    auto* entry = Find(window);
    if (!entry)
        return;
    if (entry->isDialog) {
        entry->widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Remembered even when the dialog is not active, so that ShowWindow can give the control the
    // focus later.
    if (auto* dialog = Find(entry->parentOrOwner))
        dialog->focus = window;
    GiveProgramFocus(entry->widget);
}

WindowHandle QtWindows::GetFocus()
{
    if (const WindowHandle focused = HandleOf(QApplication::focusWidget()))
        return focused;
    // No window of the program is active (another program has the focus, or a test runs
    // offscreen): the control the innermost dialog gives the focus to when it is.
    WindowHandle dialog = m_modalStack.empty() ? 0 : m_modalStack.back();
    if (dialog == 0) {
        // With no modal dialog running, the last visible dialog in table order wins, as the loop
        // does not stop at the first.
        for (const auto& [handle, entry] : m_windows) {
            if (entry.isDialog && entry.widget->isVisible())
                dialog = handle;
        }
    }
    const auto* entry = FindDialog(dialog);
    if (!entry)
        return 0;
    return FindControl(entry->focus) ? entry->focus : dialog;
}

WindowHandle QtWindows::GetCapture() { return HandleOf(QWidget::mouseGrabber()); }

void QtWindows::ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && HandleOf(grabber))
        grabber->releaseMouse();
}

void QtWindows::SetActiveWindow(WindowHandle window)
{
    if (const auto* dialog = FindDialog(DialogOf(window))) {
        dialog->widget->raise();
        dialog->widget->activateWindow();
    }
}

Rect QtWindows::GetWindowRect(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return {};
    QRect outer;
    if (entry->isDialog) {
        // Before the window manager frames a window its frame is unknown; the frame of a
        // window already shown is the best guess, so centring comes out right.
        outer = entry->widget->isVisible() ? entry->widget->frameGeometry()
                                           : entry->widget->geometry().marginsAdded(EstimatedFrameMargins());
    } else {
        outer = QRect(entry->widget->mapToGlobal(QPoint(0, 0)), entry->widget->size());
    }
    // Right and bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 50
    // give 150, not 149.
    return {outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
}

Rect QtWindows::GetClientRect(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return {};
    return {0, 0, entry->widget->width(), entry->widget->height()};
}

Rect QtWindows::GetWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void QtWindows::MoveWindow(WindowHandle window, int x, int y)
{
    // Qt places a dialog by its frame's corner on the screen, but a control relative to its
    // parent, whereas GetWindowRect reports screen coordinates for both.
    if (auto* entry = Find(window))
        entry->widget->move(x, y);
}

bool QtWindows::IsMinimized(WindowHandle window)
{
    const auto* entry = FindDialog(window);
    return entry && entry->widget->isMinimized();
}

void QtWindows::Minimize(WindowHandle window)
{
    if (auto* entry = FindDialog(window))
        entry->widget->showMinimized();
}

void QtWindows::Restore(WindowHandle window)
{
    if (auto* entry = FindDialog(window))
        entry->widget->showNormal();
}

void QtWindows::AppendSystemMenuSeparator(WindowHandle window)
{
    if (auto* entry = FindDialog(window))
        entry->systemMenu.push_back({});
}

void QtWindows::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    if (auto* entry = FindDialog(window); entry && command != 0)
        entry->systemMenu.push_back({command, ToQt(text)});
}

void QtWindows::SetWaitCursor(bool on)
{
    // Qt stacks override cursors. This check keeps at most one pushed from here, so calls are not
    // counted: on, on, off brings the normal cursor back.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QMargins QtWindows::EstimatedFrameMargins() const
{
    for (const auto& [handle, window] : m_windows) {
        // A widget has no window handle until its native window is made, so that is tested before
        // the margins are read.
        if (window.isDialog && window.widget->isVisible() && window.widget->windowHandle())
            return window.widget->windowHandle()->frameMargins();
    }
    return {};
}

} // namespace platform::qt
