// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

// Geometry in the toolkit's pixels, which the seam takes for screen pixels.
namespace platform::qt {

Rect QtWorkings::GetWindowRect(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return {};
    QRect outer;
    if (entry->IsDialog()) {
        // Before the window manager frames a window its frame is unknown; the frame of a
        // window already shown is the best guess, so centring comes out right.
        outer = entry->native.widget->isVisible()
                    ? entry->native.widget->frameGeometry()
                    : entry->native.widget->geometry().marginsAdded(EstimatedFrameMargins());
    } else {
        outer = QRect(entry->native.widget->mapToGlobal(QPoint(0, 0)), entry->native.widget->size());
    }
    return {outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
}

Rect QtWorkings::GetClientRect(WindowHandle window)
{
    const auto* entry = Find(window);
    if (!entry)
        return {};
    return {0, 0, entry->native.widget->width(), entry->native.widget->height()};
}

Rect QtWorkings::GetWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void QtWorkings::MoveWindow(WindowHandle window, int x, int y)
{
    if (auto* entry = Find(window))
        entry->native.widget->move(x, y);
}

bool QtWorkings::IsMinimized(WindowHandle window)
{
    const auto* entry = FindDialog(window);
    return entry && entry->native.widget->isMinimized();
}

void QtWorkings::Minimize(WindowHandle window)
{
    if (auto* entry = FindDialog(window))
        entry->native.widget->showMinimized();
}

void QtWorkings::Restore(WindowHandle window)
{
    if (auto* entry = FindDialog(window))
        entry->native.widget->showNormal();
}

QMargins QtWorkings::EstimatedFrameMargins() const
{
    for (const auto& [handle, window] : m_table) {
        if (window.IsDialog() && window.native.widget->isVisible() && window.native.widget->windowHandle())
            return window.native.widget->windowHandle()->frameMargins();
    }
    return {};
}

} // namespace platform::qt
