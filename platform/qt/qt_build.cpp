// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include "qt/qt_text.h"
#include "qt/qt_widgets.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string_view>

namespace platform::qt {

using dialog_manager::TakesFocus;

namespace {

// Controls without a text of their own, which the label before them names.
bool IsNamedByLabel(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit || kind == ControlKind::DropDownList;
}

// The program's pictures show the program: a screen reader reads one by the name the
// program's version resource describes it with (its first table's).
QString PictureName(const VersionInfo* version)
{
    if (!version || version->stringTables.empty())
        return {};
    for (const VersionString& entry : version->stringTables.front().strings) {
        if (std::string_view(entry.key) == "FileDescription")
            return ToQt(entry.value).trimmed();
    }
    return {};
}

} // namespace

WindowHandle QtWorkings::CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner)
{
    Window* ownerWindow = owner ? FindDialog(owner) : nullptr;
    if (owner && !ownerWindow)
        return 0;
    const WindowHandle handle = m_nextHandle++;
    Qt::WindowFlags flags =
        (dialog.appWindow || !ownerWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.sysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    // An owned dialog is a child window of its owner: it stays above the owner, has no
    // task-bar entry of its own, and the owner takes no input while it is open.
    QWidget* ownerWidget = ownerWindow ? ownerWindow->native.widget.data() : nullptr;
    auto* widget = new DialogWidget(*this, handle, ownerWidget, flags);
    if (ownerWidget)
        widget->setWindowModality(Qt::WindowModal);
    Window& entry = m_table.AddDialog(handle, dialog, ownerWidget ? owner : 0);
    entry.native.baseX = m_baseX;
    entry.native.baseY = m_baseY;
    entry.native.widget = widget;
    m_handles[widget] = handle;
    SetTextOf(entry, dialog.caption);
    for (std::size_t i = 0; i < dialog.controls.size(); ++i)
        CreateControl(dialog, i, widget, handle);
    PutIntoGroupBoxes(*Find(handle));
    LinkLabels(*Find(handle));
    LayOut(*Find(handle));
    AskForFixedSize(widget, dialog.minimizeBox);
    // Shown or hidden once placed: a control shown before it has a size is first sized to
    // its contents by the toolkit, a measuring whose result the layout throws away.
    for (const WindowHandle control : entry.controls) {
        const Window& placed = *Find(control);
        placed.native.widget->setVisible(placed.control->visible);
    }
    return handle;
}

QWidget* QtWorkings::CreateControl(const DialogTemplate& dialog, std::size_t index, QWidget* parent,
                                   WindowHandle dialogHandle)
{
    const ControlTemplate& control = dialog.controls[index];
    const WindowHandle handle = m_nextHandle++;
    QWidget* widget = nullptr;
    ItemListModel* items = nullptr;
    switch (control.kind) {
    case ControlKind::StaticText: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(control.wordWrap);
        widget = label;
        break;
    }
    case ControlKind::StaticIcon: {
        auto* picture = new QLabel(parent);
        for (const IconResource& icon : m_resources.icons) {
            if (icon.id == control.iconId)
                picture->setPixmap(IconPixmap(&icon, kStandardIconSize, picture->devicePixelRatioF()));
        }
        picture->setAccessibleName(PictureName(m_resources.version));
        widget = picture;
        break;
    }
    case ControlKind::GroupBox:
        widget = new QGroupBox(parent);
        break;
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(control.border);
        // The system edit control's default: an edit that would go beyond it is refused
        // whole (the validator), not cut, so the toolkit's own cut must leave it one over.
        // A line of millions of characters kept the toolkit busy relaying it out at every
        // caret blink.
        edit->setMaxLength(kEditTextLimit + 1);
        edit->setValidator(new EditLimit(edit));
        edit->setReadOnly(control.readOnly);
        connect(edit, &QLineEdit::textEdited, this,
                [this, dialogHandle, id = control.id] { Command(dialogHandle, id, kNotifyEditChange); });
        widget = edit;
        break;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(control.readOnly);
        if (control.readOnly)
            edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(control.autoHScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(control.vscroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (!control.border)
            edit->setFrameShape(QFrame::NoFrame);
        // textChanged fires for SetText as well; only a change the user made is reported.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, dialogHandle, id = control.id] {
            if (!edit->signalsBlocked() && !edit->isReadOnly() && edit->hasFocus())
                Command(dialogHandle, id, kNotifyEditChange);
        });
        widget = edit;
        break;
    }
    case ControlKind::DropDownList: {
        auto* list = new ListBox(parent, control.vscroll);
        list->setEditable(false);
        items = new ItemListModel(list);
        list->setModel(items);
        // A change of selection, not any pick: choosing the item already selected sends nothing.
        // The framework's own changes are made with the list's signals blocked.
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, dialogHandle, id = control.id] { Command(dialogHandle, id, kNotifySelChange); });
        widget = list;
        break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(parent);
        // Enter belongs to the dialog manager, not to whichever button has the focus.
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        connect(button, &QPushButton::clicked, this,
                [this, dialogHandle, id = control.id] { Command(dialogHandle, id, kNotifyClicked); });
        widget = button;
        break;
    }
    case ControlKind::AutoRadioButton: {
        auto* radio = new QRadioButton(parent);
        // The group is the template's, which the dialog manager keeps, not every radio
        // button of the parent widget: the toolkit's group of the dialog's radio buttons
        // never checks or unchecks one by itself. Still exclusive to the toolkit's eyes,
        // they are read as radio buttons, not as check boxes.
        auto* group = parent->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
        if (!group) {
            group = new QButtonGroup(parent);
            group->setExclusive(false);
        }
        group->addButton(radio);
        connect(radio, &QRadioButton::clicked, this, [this, handle] { ClickRadio(handle); });
        widget = radio;
        break;
    }
    }

    // The arrow keys of its group reach a frame as they reach any control; with no focus
    // policy the toolkit would hand that focus on to the first control inside. Tab is the
    // dialog manager's, which passes frames over.
    const Qt::FocusPolicy policy = control.kind == ControlKind::GroupBox ? Qt::TabFocus : Qt::NoFocus;
    widget->setFocusPolicy(TakesFocus(control.kind) ? Qt::StrongFocus : policy);
    widget->setEnabled(!control.disabled);

    Window& entry = m_table.AddControl(handle, dialogHandle);
    entry.native.widget = widget;
    entry.native.items = items;
    entry.native.dialogWidget = parent;
    m_handles[widget] = handle;
    return widget;
}

// A label names the control that follows it when that control has no text of its own (a
// box or a list): for the mnemonic's underline and for screen readers, which read a box
// by its label. A line before a button or another label names nothing. A group box names
// what it holds (PutIntoGroupBoxes).
void QtWorkings::LinkLabels(Window& dialog)
{
    const auto& controls = dialog.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Window& control = *Find(controls[i]);
        const ControlKind kind = control.control->kind;
        if (kind == ControlKind::StaticText && !control.control->noPrefix && i + 1 < controls.size()) {
            const Window& next = *Find(controls[i + 1]);
            if (IsNamedByLabel(next.control->kind))
                static_cast<QLabel*>(control.native.widget.data())->setBuddy(next.native.widget);
        }
        SetTextOf(control, control.control->text);
        if (IsNamedByLabel(kind) && i > 0) {
            const Window& previous = *Find(controls[i - 1]);
            const ControlKind previousKind = previous.control->kind;
            if (previousKind == ControlKind::StaticText || previousKind == ControlKind::GroupBox) {
                QString name = ToQt(WithoutMnemonic(previous.text)).trimmed();
                if (name.endsWith(QLatin1Char(':')))
                    name.chop(1);
                control.native.widget->setAccessibleName(name);
            }
        }
    }
}

// A group box holds the controls that lie inside its frame, the innermost box a control
// lies in: a screen reader reads them as a group, named by the box. They stay in template
// order, which is the order a reader walks them in.
void QtWorkings::PutIntoGroupBoxes(Window& dialog)
{
    // A drop-down list's height holds its dropped list, which may reach past the box.
    const auto rectOf = [](const ControlTemplate& t) {
        return QRect(t.x, t.y, t.cx, t.kind == ControlKind::DropDownList ? 1 : t.cy);
    };
    for (const WindowHandle handle : dialog.controls) {
        Window& control = *Find(handle);
        const QRect place = rectOf(*control.control);
        const Window* holder = nullptr;
        for (const WindowHandle other : dialog.controls) {
            const Window& box = *Find(other);
            if (other == handle || box.control->kind != ControlKind::GroupBox || !rectOf(*box.control).contains(place))
                continue;
            if (!holder || rectOf(*holder->control).contains(rectOf(*box.control)))
                holder = &box;
        }
        if (holder)
            control.native.widget->setParent(holder->native.widget);
    }
}

// Dialog units follow the desktop's font. Where that font runs wider than the template was
// drawn for, the whole dialog widens in proportion until no caption is cut off, so the
// layout keeps its shape at any font and scale.
void QtWorkings::LayOut(Window& dialog)
{
    constexpr int kMostWidening = 3; // in halves: at most one and a half times as wide
    // Measured as they will be drawn: the style may change a control's font or margins as
    // it polishes it, which it does to the dialog and all its controls at once.
    dialog.native.widget->ensurePolished();
    int baseX = dialog.native.baseX;
    for (const WindowHandle handle : dialog.controls) {
        const Window& control = *Find(handle);
        const ControlKind kind = control.control->kind;
        const bool oneLine =
            (kind == ControlKind::StaticText && !control.control->wordWrap) || kind == ControlKind::AutoRadioButton;
        const int units = control.control->cx;
        if (!oneLine || units <= 0)
            continue;
        const int needed = control.native.widget->sizeHint().width();
        baseX = std::max(baseX, (4 * needed - 2 + units - 1) / units);
    }
    dialog.native.baseX = std::min(baseX, dialog.native.baseX * kMostWidening / 2);

    for (const WindowHandle handle : dialog.controls) {
        const Window& control = *Find(handle);
        const ControlTemplate& t = *control.control;
        QRect geometry(PixelsX(dialog, t.x), PixelsY(dialog, t.y), PixelsX(dialog, t.cx), PixelsY(dialog, t.cy));
        if (t.kind == ControlKind::DropDownList)
            geometry.setHeight(
                control.native.widget->sizeHint().height()); // the template's height holds the dropped list
        if (t.kind == ControlKind::StaticIcon) {
            // An icon control takes its icon's size as laid out, not the pixels behind it at a scale.
            const auto* picture = static_cast<QLabel*>(control.native.widget.data());
            if (!picture->pixmap().isNull())
                geometry.setSize(picture->pixmap().deviceIndependentSize().toSize());
        }
        // Inside a group box, a place is counted from the box's own corner.
        if (const QWidget* holder = control.native.widget->parentWidget(); holder != dialog.native.widget) {
            const ControlTemplate& box = *Find(HandleOf(holder))->control;
            geometry.translate(-PixelsX(dialog, box.x), -PixelsY(dialog, box.y));
        }
        control.native.widget->setGeometry(geometry);
    }
    const DialogTemplate& t = *dialog.dialog;
    dialog.native.widget->setFixedSize(PixelsX(dialog, t.cx), PixelsY(dialog, t.cy));
    dialog.native.widget->move(PixelsX(dialog, t.x), PixelsY(dialog, t.y));
}

void QtWorkings::DestroyWindow(WindowHandle handle)
{
    Window* window = Find(handle);
    if (!window)
        return;
    if (!window->IsDialog()) {
        QWidget* widget = window->native.widget;
        m_handles.erase(widget);
        m_table.Remove(handle);
        delete widget;
        return;
    }
    // Owned windows go before their owner, as on any desktop.
    std::vector<WindowHandle> owned;
    for (const auto& [other, entry] : m_table) {
        if (entry.IsDialog() && entry.parentOrOwner == handle)
            owned.push_back(other);
    }
    for (const WindowHandle other : owned)
        DestroyWindow(other);
    if (m_events)
        m_events->OnDestroy(handle);
    window = Find(handle);
    if (!window)
        return;
    if (window->native.run)
        window->native.run->loop.exit();
    for (const WindowHandle control : window->controls) {
        if (const Window* entry = Find(control))
            m_handles.erase(entry->native.widget.data());
    }
    QWidget* widget = window->native.widget;
    m_handles.erase(widget);
    m_table.Remove(handle);
    delete widget;
}

} // namespace platform::qt
