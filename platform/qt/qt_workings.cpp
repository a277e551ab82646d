// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::qt {

// Runs dialogs and their controls on Qt widgets, with a shared table that holds each window's
// entry and its native part. Calls find their entry by handle and leave quietly when there is
// none. Focus is tracked in two places, the toolkit's own and the table's remembered control for
// each dialog, and the focusChanged connection, SetFocus and EnableWindow keep the table informed.
// RunModal blocks in a nested loop that EndModal stops through the entry's run pointer. The
// QApplication must exist before construction.
QtWorkings::QtWorkings(const ResourceModule& resources) : m_resources(resources)
{
    qApp->installEventFilter(this);
    InstallAccessibility();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        HideSelection(before, now);
        NoteFocus(now);
    });
    const QFontMetrics metrics(QApplication::font());
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average letter width, and adding 1 before halving rounds it:
    // 364 pixels give 14, then 15 / 2 = 7. A font that reports no size still yields 1.
    m_baseX = std::max(1, (alphabet / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
}

QtWorkings::~QtWorkings()
{
    // Taken off before the widgets go, so that their closing events do not reach an object that is
    // being torn down.
    qApp->removeEventFilter(this);
    WinHelp(0, {}, HelpCommand::Quit, 0); // the help window goes with the window system
    for (auto& [handle, window] : m_table) {
        // Controls and owned dialogs are passed over; Qt deletes child widgets along with their
        // parent.
        if (window.IsDialog() && window.parentOrOwner == 0)
            delete window.native.widget;
    }
}

WindowHandle QtWorkings::HandleOf(const QObject* object) const
{
    // Stops at the nearest ancestor that has a handle, so a control is found before the dialog
    // around it.
    for (; object; object = object->parent()) {
        const auto it = m_handles.find(object);
        if (it != m_handles.end())
            return it->second;
    }
    return 0;
}

void QtWorkings::SysCommand(WindowHandle dialog, unsigned command)
{
    if (m_events)
        m_events->OnSysCommand(dialog, command);
}

WindowHandle QtWorkings::ControlAt(WindowHandle dialog, int index) { return m_table.ControlAt(dialog, index); }

WindowHandle QtWorkings::ParentOrOwner(WindowHandle window)
{
    const auto* entry = Find(window);
    return entry ? entry->parentOrOwner : 0;
}

int QtWorkings::RunModal(WindowHandle dialog)
{
    auto* window = FindDialog(dialog);
    if (!window)
        return -1;
    // Takes the early result and empties the field in one step, so the same result cannot end a
    // second run.
    if (window->pendingResult)
        return *std::exchange(window->pendingResult, std::nullopt);
    if (!window->native.widget->isVisible())
        ShowWindow(dialog, true);
    ModalRun run;
    window->native.run = &run;
    // GetFocus reads the back of this stack as the innermost dialog, so the handle must be on it
    // before the loop starts.
    m_modalStack.push_back(dialog);
    run.loop.exec(QEventLoop::DialogExec);
    std::erase(m_modalStack, dialog);
    // The loop may have destroyed the dialog, so its entry is fetched again. If it is still there,
    // the pointer is cleared before run goes out of scope.
    if (auto* still = FindDialog(dialog))
        still->native.run = nullptr;
    return run.result;
}

void QtWorkings::EndModal(WindowHandle dialog, int result)
{
    auto* window = FindDialog(dialog);
    if (!window)
        return;
    // No loop is running yet, so the result waits for RunModal; a second early call overwrites the
    // first.
    if (!window->native.run) {
        window->pendingResult = result;
        return;
    }
    window->native.run->result = result;
    window->native.run->loop.exit();
}

void QtWorkings::ShowWindow(WindowHandle window, bool visible)
{
    auto* entry = Find(window);
    if (!entry)
        return;
    if (!entry->IsDialog()) {
        entry->native.widget->setVisible(visible);
        return;
    }
    QWidget* widget = entry->native.widget;
    if (!visible) {
        widget->hide();
        return;
    }
    FlushAllItems(*entry);
    widget->show();
    widget->raise();
    widget->activateWindow();
    if (const auto* focus = FindControl(entry->focus))
        GiveProgramFocus(focus->native.widget);
}

bool QtWorkings::IsVisible(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return false;
    // isVisible would be false for every control of an unshown dialog, so a control is judged by
    // whether it was itself hidden.
    return entry->IsDialog() ? entry->native.widget->isVisible() : !entry->native.widget->isHidden();
}

void QtWorkings::EnableWindow(WindowHandle window, bool enabled)
{
    auto* entry = Find(window);
    if (!entry)
        return;
    // A dialog keeps its look while disabled: it only stops taking input.
    if (entry->IsDialog()) {
        entry->native.enabled = enabled;
        return;
    }
    const WindowHandle dialog = entry->parentOrOwner;
    // The successor matters only when the control being disabled is the one its dialog remembers;
    // otherwise next stays 0 and the focus is left alone.
    const Window* holder = FindDialog(dialog);
    // The toolkit hands the focus of a disabled widget on along its own chain, and the table
    // hears of that move; the dialog manager's rule takes it instead, chosen before.
    const WindowHandle next =
        !enabled && holder && holder->focus == window ? m_table.FocusAfterDisabling(window, ControlStates(dialog)) : 0;
    entry->native.widget->setEnabled(enabled);
    if (next != 0) {
        Find(next)->native.widget->setFocus(Qt::OtherFocusReason);
        // Noted explicitly, because Qt sends no focusChanged while the dialog's window is
        // inactive, and the table would otherwise keep another control.
        m_table.NoteFocus(next);
    }
}

bool QtWorkings::IsEnabled(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return false;
    return entry->IsDialog() ? entry->native.enabled : entry->native.widget->isEnabled();
}

void QtWorkings::SetFocus(WindowHandle window)
{
    auto* entry = Find(window);
    if (!entry)
        return;
    if (entry->IsDialog()) {
        entry->native.widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The table is told first, so the choice stands even if the window is inactive and the widget
    // cannot take the focus yet.
    m_table.NoteFocus(window);
    GiveProgramFocus(entry->native.widget);
}

WindowHandle QtWorkings::GetFocus()
{
    if (const WindowHandle focused = HandleOf(QApplication::focusWidget()))
        return focused;
    // No window of the program is active (another program has the focus, or a test runs
    // offscreen): the control the innermost dialog gives the focus to when it is.
    WindowHandle dialog = m_modalStack.empty() ? 0 : m_modalStack.back();
    if (dialog == 0) {
        for (const auto& [handle, entry] : m_table) {
            if (entry.IsDialog() && entry.native.widget->isVisible())
                dialog = handle;
        }
    }
    const auto* entry = FindDialog(dialog);
    if (!entry)
        return 0;
    // With no remembered control, the dialog itself is the answer.
    return FindControl(entry->focus) ? entry->focus : dialog;
}

WindowHandle QtWorkings::GetCapture() { return HandleOf(QWidget::mouseGrabber()); }

void QtWorkings::ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && HandleOf(grabber))
        grabber->releaseMouse();
}

void QtWorkings::SetActiveWindow(WindowHandle window)
{
    // DialogOf lets a control's handle stand for the dialog that holds it.
    if (const auto* dialog = FindDialog(m_table.DialogOf(window))) {
        dialog->native.widget->raise();
        dialog->native.widget->activateWindow();
    }
}

void QtWorkings::AppendSystemMenuSeparator(WindowHandle window)
{
    if (auto* entry = FindDialog(window))
        entry->systemMenu.push_back({true, 0, ""});
}

void QtWorkings::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    // Command 0 is refused, the value a separator's entry carries. The text is copied, since the
    // view may not outlive the call.
    if (auto* entry = FindDialog(window); entry && command != 0)
        entry->systemMenu.push_back({false, command, std::string(text)});
}

void QtWorkings::SetWaitCursor(bool on)
{
    // A repeated call changes nothing, so each override pushed on Qt's cursor stack is matched by
    // one restore.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace platform::qt
