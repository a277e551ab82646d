// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include "common/xpm_image.h"

#include <QIcon>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <span>

namespace platform::qt {

bool QtWorkings::Paint(WindowHandle dialog, QWidget* widget)
{
    if (const Window* window = FindDialog(dialog); window && window->native.iconsPending)
        ApplyIconsSoon(dialog); // the first picture goes out first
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

// Every picture is read once for the run: the program's own images by the shared XPM
// reading, the images for scaled displays from their PNG bytes.
const QPixmap& QtWorkings::Picture(const IconImage& image)
{
    auto it = m_pictures.find(&image);
    if (it != m_pictures.end())
        return it->second;
    QPixmap picture;
    if (!image.png.empty()) {
        picture.loadFromData(image.png.data(), static_cast<uint>(image.png.size()), "PNG");
    } else if (const std::optional<RgbaImage> pixels = DecodeIconImage(image)) {
        // A deep copy: the decoded pixels go when this returns, and a pixmap may share its image.
        picture = QPixmap::fromImage(
            QImage(pixels->rgba.data(), pixels->width, pixels->height, pixels->width * 4, QImage::Format_RGBA8888)
                .copy());
    }
    return m_pictures.emplace(&image, picture).first->second;
}

// All the images of the icons, each once: the toolkit picks the one that fits a place at
// the display's scale, so the program's own 32-pixel image at scale 1, a larger one above.
QIcon QtWorkings::IconOf(std::initializer_list<const IconResource*> resources)
{
    QIcon icon;
    std::vector<const IconImage*> added;
    for (const IconResource* resource : resources) {
        if (!resource)
            continue;
        for (const std::span<const IconImage> images : {resource->images, resource->scaled}) {
            for (const IconImage& image : images) {
                if (std::find(added.begin(), added.end(), &image) != added.end())
                    continue;
                added.push_back(&image);
                if (const QPixmap& picture = Picture(image); !picture.isNull())
                    icon.addPixmap(picture);
            }
        }
    }
    return icon;
}

// The icon for a place of size x size, as sharp as the display's scale allows.
QPixmap QtWorkings::IconPixmap(const IconResource* icon, int size, qreal scale)
{
    return IconOf({icon}).pixmap(QSize(size, size), scale);
}

void QtWorkings::ApplyIcons(Window& dialog)
{
    dialog.native.iconsPending = false;
    dialog.native.widget->setWindowIcon(IconOf({dialog.bigIcon, dialog.smallIcon}));
}

// However the window is first shown (ShowWindow, RunModal, Restore, Minimize), its icons
// follow from the event loop: decoding the larger pictures and handing them all to the
// window manager took a millisecond before the window's first picture. A window on the
// screen gets them once its first paint is under way, so after that picture; a minimised
// one, which is not painted, once the request to map it has gone out.
void QtWorkings::Shown(WindowHandle dialog)
{
    const Window* window = FindDialog(dialog);
    if (window && window->native.iconsPending && window->native.widget->isMinimized())
        ApplyIconsSoon(dialog);
}

void QtWorkings::ApplyIconsSoon(WindowHandle dialog)
{
    QTimer::singleShot(0, FindDialog(dialog)->native.widget.data(), [this, dialog] {
        if (Window* still = FindDialog(dialog); still && still->native.iconsPending)
            ApplyIcons(*still);
    });
}

void QtWorkings::SetIcon(WindowHandle window, bool big, const IconResource* icon)
{
    auto* entry = FindDialog(window);
    if (!entry)
        return;
    (big ? entry->bigIcon : entry->smallIcon) = icon;
    // Decoding the pictures and handing them to the window manager is no part of putting
    // the window on the screen: a window not yet shown gets them just after it first is.
    if (entry->native.widget->isVisible())
        ApplyIcons(*entry);
    else
        entry->native.iconsPending = true;
}

Size QtWorkings::GetIconSize() { return {kStandardIconSize, kStandardIconSize}; }

PaintHandle QtWorkings::BeginPaint(WindowHandle window)
{
    // A painter works only inside the window's own paint event.
    if (window != m_paintingDialog || !m_paintingWidget || m_painter)
        return 0;
    m_painter.emplace(m_paintingWidget);
    return 1;
}

void QtWorkings::EraseIconBackground(PaintHandle paint)
{
    if (paint == 1 && m_painter)
        m_painter->fillRect(m_paintingWidget->rect(), m_paintingWidget->palette().window());
}

void QtWorkings::DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon)
{
    if (paint == 1 && m_painter && icon)
        m_painter->drawPixmap(x, y, IconPixmap(icon, kStandardIconSize, m_paintingWidget->devicePixelRatioF()));
}

void QtWorkings::EndPaint(PaintHandle paint)
{
    if (paint == 1)
        m_painter.reset();
}

} // namespace platform::qt
