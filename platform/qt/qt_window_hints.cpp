// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

// The Motif window manager hints, which every X11 window manager reads: the functions a
// window offers and the decorations it wants.
constexpr long kHintsFunctions = 1, kHintsDecorations = 2;
constexpr long kFunctionMove = 4, kFunctionMinimize = 8, kFunctionClose = 32;
constexpr long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;

} // namespace

// The toolkit asks for resizing whenever it asks for anything, and for a resize handle; a
// window of fixed size has neither, and no maximise box. The window is made now, before it
// is first shown, so the window manager reads these hints as it takes the window on; the
// toolkit writes them only as it makes the window.
void AskForFixedSize(QWidget* window, bool minimizeBox)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    const auto id = static_cast<Window>(window->winId());
    Display* display = x11->display();
    long hints[5] = {kHintsFunctions | kHintsDecorations,
                     kFunctionMove | kFunctionClose | (minimizeBox ? kFunctionMinimize : 0),
                     kDecorBorder | kDecorTitle | kDecorMenu | (minimizeBox ? kDecorMinimize : 0), 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, id, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(display);
}

// Asked of the X server, not of the toolkit's copy, which hears of the window manager's
// moves and frames only as its event loop comes round to them.
std::optional<QRect> FrameOnScreen(QWidget* window, QMargins* frame)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display() || !window->isVisible())
        return std::nullopt;
    Display* display = x11->display();
    const auto id = static_cast<Window>(window->winId());
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, id, &attributes) ||
        !XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    long extents[4] = {}; // left, right, top, bottom
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (XGetWindowProperty(display, id, name, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 4)
            std::copy_n(reinterpret_cast<const long*>(data), 4, extents);
        XFree(data);
    }
    // The server counts device pixels; the toolkit's places are device pixels over its scale.
    const qreal scale = window->devicePixelRatioF();
    const auto logical = [scale](long pixels) {
        return static_cast<int>(std::lround(static_cast<double>(pixels) / scale));
    };
    *frame = QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]), logical(extents[3]));
    return QRect(logical(x - extents[0]), logical(y - extents[2]), logical(attributes.width + extents[0] + extents[1]),
                 logical(attributes.height + extents[2] + extents[3]));
}

} // namespace platform::qt
