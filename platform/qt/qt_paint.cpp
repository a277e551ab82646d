// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_windows.h"

#include <QIcon>
#include <QTimer>

#include <algorithm>

namespace platform::qt {

bool QtWindows::Paint(WindowHandle dialog, QWidget* widget)
{
    if (!m_events || m_paintingWidget)
        return false;
    m_paintingDialog = dialog;
    m_paintingWidget = widget;
    const bool painted = m_events->OnPaint(dialog);
    m_painter.reset();
    m_paintingDialog = 0;
    m_paintingWidget = nullptr;
    return painted;
}

const QPixmap& QtWindows::Picture(const IconImage& image)
{
    auto it = m_pictures.find(&image);
    if (it == m_pictures.end())
        it = m_pictures.emplace(&image, QPixmap(image.xpm.data())).first;
    return it->second;
}

const IconImage* QtWindows::ImageOfSize(const IconResource* icon, int size) const
{
    if (!icon || icon->images.empty())
        return nullptr;
    for (const IconImage& image : icon->images) {
        if (image.width == size)
            return &image;
    }
    return &icon->images.front();
}

QIcon QtWindows::WindowIcon(const Window& dialog)
{
    QIcon icon;
    std::vector<const IconImage*> added;
    for (const IconResource* resource : {dialog.bigIcon, dialog.smallIcon}) {
        if (!resource)
            continue;
        for (const IconImage& image : resource->images) {
            if (std::find(added.begin(), added.end(), &image) != added.end())
                continue;
            added.push_back(&image);
            icon.addPixmap(Picture(image));
        }
    }
    return icon;
}

void QtWindows::ApplyIcons(Window& dialog)
{
    dialog.iconsPending = false;
    dialog.widget->setWindowIcon(WindowIcon(dialog));
}

// However the window is first shown (ShowWindow, RunModal, Restore, Minimize), its icons
// follow from the event loop, once the request to map it has gone out.
void QtWindows::Shown(WindowHandle dialog)
{
    const Window* window = FindDialog(dialog);
    if (!window || !window->iconsPending)
        return;
    QTimer::singleShot(0, window->widget.data(), [this, dialog] {
        if (Window* still = FindDialog(dialog); still && still->iconsPending)
            ApplyIcons(*still);
    });
}

void QtWindows::SetIcon(WindowHandle window, bool big, const IconResource* icon)
{
    auto* entry = FindDialog(window);
    if (!entry)
        return;
    (big ? entry->bigIcon : entry->smallIcon) = icon;
    // Decoding the pictures and handing them to the window manager is no part of putting
    // the window on the screen: a window not yet shown gets them just after it first is.
    if (entry->widget->isVisible())
        ApplyIcons(*entry);
    else
        entry->iconsPending = true;
}

Size QtWindows::GetIconSize() { return {kStandardIconSize, kStandardIconSize}; }

PaintHandle QtWindows::BeginPaint(WindowHandle window)
{
    // A painter works only inside the window's own paint event.
    if (window != m_paintingDialog || !m_paintingWidget || m_painter)
        return 0;
    m_painter.emplace(m_paintingWidget);
    return 1;
}

void QtWindows::EraseIconBackground(PaintHandle paint)
{
    if (paint == 1 && m_painter)
        m_painter->fillRect(m_paintingWidget->rect(), m_paintingWidget->palette().window());
}

void QtWindows::DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon)
{
    const IconImage* image = ImageOfSize(icon, kStandardIconSize);
    if (paint == 1 && m_painter && image)
        m_painter->drawPixmap(x, y, Picture(*image));
}

void QtWindows::EndPaint(PaintHandle paint)
{
    if (paint == 1)
        m_painter.reset();
}

} // namespace platform::qt
