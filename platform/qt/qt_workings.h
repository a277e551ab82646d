// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// The Qt window system's workings, private to platform/qt/: QtWindowSystem (the seam's
// adapter) forwards every call of the seam here. The windows are kept in the shared window
// table, each with what the toolkit holds of it. The methods are defined by concern:
//   qt_workings.cpp     the workings' life, handles, modal runs, visibility, focus, activation
//   qt_geometry.cpp     where the windows are, their sizes and minimised state
//   qt_build.cpp        building a dialog from its template, laying it out, destroying it
//   qt_controls.cpp     control contents: text, lists, check marks
//   qt_keyboard.cpp     keys and focus: the toolkit's keys put to the key dispatch
//   qt_paint.cpp        painting inside a dialog's paint event, and icons
//   qt_message_box.cpp  message boxes
//   qt_window_hints.cpp what the window manager is told of a window, and asked of its place
//   qt_accessible.cpp   how a screen reader sees the windows
//   qt_help_window.cpp  the help window
#include "common/dialog_manager.h"
#include "common/key_dispatch.h"
#include "common/window_table.h"
#include "seam/window_system.h"

#include <QEventLoop>
#include <QMargins>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QIcon;
class QKeyEvent;
class QMessageBox;

namespace platform::qt {

class HelpViewer;
class ItemListModel;

inline constexpr int kStandardIconSize = 32;

// Tells the window manager that a top-level window of fixed size can be neither resized
// nor maximised, in the hints window managers read, and whether it can be minimised
// (qt_window_hints.cpp). Does nothing where the windows are not X11 windows.
void AskForFixedSize(QWidget* window, bool minimizeBox);

// Where a top-level window is on the screen now, with the window manager's frame, and that
// frame's width on each side; nothing where that cannot be asked (qt_window_hints.cpp).
std::optional<QRect> FrameOnScreen(QWidget* window, QMargins* frame);

// How screen readers see the windows of our own (qt_accessible.cpp).
void InstallAccessibility();

class QtWorkings final : public QObject {
public:
    struct ModalRun {
        QEventLoop loop;
        int result = 0;
    };
    // What the toolkit holds of a window, beside the table's record of it.
    struct Toolkit {
        QPointer<QWidget> widget;
        // What the record's text became on screen: while the control still shows exactly
        // that, the record's bytes are given back.
        QString shown;
        // A dialog's own.
        int baseX = 6, baseY = 13; // pixels per 4 horizontal, 8 vertical dialog units
        bool enabled = true;       // a dialog keeps its look while disabled
        ModalRun* run = nullptr;
        bool iconsPending = false; // set while not yet shown; handed over just after it is
        // A control's own.
        ItemListModel* items = nullptr; // a list's items; the widget owns them
        // The control's dialog window, asked whether it shows without walking up the
        // widgets for every item a list is given. Its entry goes with the dialog's.
        QWidget* dialogWidget = nullptr;
    };
    using Window = WindowTable<Toolkit>::Entry;

    explicit QtWorkings(const ResourceModule& resources);
    ~QtWorkings() override;
    QtWorkings(const QtWorkings&) = delete;
    QtWorkings& operator=(const QtWorkings&) = delete;

    // --- the seam, as QtWindowSystem forwards it -----------------------------------------
    void SetEvents(WindowEvents* events) { m_events = events; }
    WindowHandle CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner);
    WindowHandle ControlAt(WindowHandle dialog, int index);
    void DestroyWindow(WindowHandle handle);
    WindowHandle ParentOrOwner(WindowHandle window);
    int RunModal(WindowHandle dialog);
    void EndModal(WindowHandle dialog, int result);
    void ShowWindow(WindowHandle window, bool visible);
    bool IsVisible(WindowHandle window);
    void EnableWindow(WindowHandle window, bool enabled);
    bool IsEnabled(WindowHandle window);
    void SetFocus(WindowHandle window);
    WindowHandle GetFocus();
    WindowHandle GetCapture();
    void ReleaseCapture();
    void SetActiveWindow(WindowHandle window);
    Rect GetWindowRect(WindowHandle window);
    Rect GetClientRect(WindowHandle window);
    Rect GetWorkArea();
    void MoveWindow(WindowHandle window, int x, int y);
    bool IsMinimized(WindowHandle window);
    void Minimize(WindowHandle window);
    void Restore(WindowHandle window);
    void SetIcon(WindowHandle window, bool big, const IconResource* icon);
    void AppendSystemMenuSeparator(WindowHandle window);
    void AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text);
    Size GetIconSize();
    PaintHandle BeginPaint(WindowHandle window);
    void EraseIconBackground(PaintHandle paint);
    void DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon);
    void EndPaint(PaintHandle paint);
    void SetWaitCursor(bool on);
    std::string GetText(WindowHandle control);
    void SetText(WindowHandle control, std::string_view text);
    void SelectAllText(WindowHandle control);
    int ListAddString(WindowHandle list, const CString& text);
    int ListGetCount(WindowHandle list);
    std::string ListGetText(WindowHandle list, int index);
    int ListGetSelection(WindowHandle list);
    void ListSetSelection(WindowHandle list, int index);
    void ListReserve(WindowHandle list, int items, int bytes);
    bool IsChecked(WindowHandle button);
    void SetChecked(WindowHandle button, bool checked);
    int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, MessageBoxIcon icon,
                   MessageBoxButtons buttons);
    bool WinHelp(WindowHandle owner, std::string_view helpFile, HelpCommand command, std::uint32_t data);

    // --- for the widgets and the tests -------------------------------------------------
    Window* Find(WindowHandle handle) { return m_table.Find(handle); }
    Window* FindDialog(WindowHandle handle) { return m_table.FindDialog(handle); }
    // A control whose widget is still there.
    Window* FindControl(WindowHandle handle)
    {
        Window* w = m_table.FindControl(handle);
        return w && w->native.widget ? w : nullptr;
    }
    WindowHandle HandleOf(const QObject* object) const; // the object's control or dialog, or 0
    QWidget* OpenMessageBox() const;
    QWidget* HelpWindow() const;
    // The dialog's paint event: true when the framework painted it.
    bool Paint(WindowHandle dialog, QWidget* widget);
    // The dialog was shown: its pending icons follow from the event loop.
    void Shown(WindowHandle dialog);
    void OpenSystemMenu(WindowHandle dialog, const QPoint& where, bool byKeyboard);
    void SysCommand(WindowHandle dialog, unsigned command);

private:
    static int PixelsX(const Window& dialog, int units) { return (units * dialog.native.baseX + 2) / 4; }
    static int PixelsY(const Window& dialog, int units) { return (units * dialog.native.baseY + 4) / 8; }

    // Building.
    QWidget* CreateControl(const DialogTemplate& dialog, std::size_t index, QWidget* parent, WindowHandle dialogHandle);
    void PutIntoGroupBoxes(Window& dialog);
    void LinkLabels(Window& dialog);
    void LayOut(Window& dialog);
    QMargins EstimatedFrameMargins() const;

    // Contents.
    void SetTextOf(Window& window, std::string_view bytes);
    QString CurrentText(const Window& window) const;
    std::string TextOf(const Window& window) const;
    void FlushItems(Window& list);
    void FlushAllItems(Window& dialog);

    // Keys and focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HandleKey(WindowHandle dialog, QKeyEvent* key, bool onlyClaim);
    void CarryOut(WindowHandle dialog, const key_dispatch::KeyPress& key, const key_dispatch::KeyAction& action);
    std::vector<dialog_manager::ControlState> ControlStates(WindowHandle dialog);
    int FocusIndex(WindowHandle dialog);
    void FocusByDialogManager(WindowHandle control, Qt::FocusReason reason);
    static void GiveProgramFocus(QWidget* control);
    void ClickRadio(WindowHandle radio);
    WindowHandle FocusedControl(WindowHandle dialog);
    void NoteFocus(QWidget* now);
    void HideSelection(QWidget* before, QWidget* now);
    void ShowDefaultButton(WindowHandle dialog);

    // Events, sent only when someone listens.
    void Command(WindowHandle dialog, int id, int code);
    void HelpKey(WindowHandle window, KeyModifiers modifiers);

    // Pictures.
    const QPixmap& Picture(const IconImage& image);
    QIcon IconOf(std::initializer_list<const IconResource*> resources);
    QPixmap IconPixmap(const IconResource* icon, int size, qreal scale);
    void ApplyIcons(Window& dialog);
    void ApplyIconsSoon(WindowHandle dialog); // from the event loop, if still pending then

    // Help.
    bool ShowHelp(const std::string& path, std::uint32_t context, WindowHandle owner);

    const ResourceModule& m_resources;
    WindowEvents* m_events = nullptr;
    WindowTable<Toolkit> m_table;
    std::map<const QObject*, WindowHandle> m_handles;
    WindowHandle m_nextHandle = 1;
    std::vector<WindowHandle> m_modalStack; // running modal dialogs, innermost last
    struct OpenBox {
        QMessageBox* box;
        WindowHandle owner;
    };
    std::vector<OpenBox> m_boxes; // innermost last
    std::map<const IconImage*, QPixmap> m_pictures;
    int m_baseX = 6, m_baseY = 13;
    // The painting in progress: the dialog whose paintEvent runs, and the painter once begun.
    WindowHandle m_paintingDialog = 0;
    QWidget* m_paintingWidget = nullptr;
    std::optional<QPainter> m_painter;
    bool m_waitCursor = false;
    QPointer<HelpViewer> m_help;
};

} // namespace platform::qt
