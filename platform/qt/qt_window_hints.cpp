// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt_windows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

} // namespace platform::qt
