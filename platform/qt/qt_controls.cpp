// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include "qt/qt_accessible.h"
#include "qt/qt_text.h"
#include "qt/qt_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace platform::qt {

namespace {

bool IsList(const QtWorkings::Window* entry)
{
    return entry && entry->control && entry->control->kind == ControlKind::DropDownList;
}

} // namespace

void QtWorkings::SetTextOf(Window& window, std::string_view bytes)
{
    QWidget* widget = window.native.widget;
    const QString text = ToQt(bytes);
    if (window.IsDialog()) {
        widget->setWindowTitle(text);
    } else {
        switch (window.control->kind) {
        case ControlKind::StaticText: {
            auto* label = static_cast<QLabel*>(widget);
            // Without a buddy the toolkit shows "&" as it stands, so the marks go here.
            const bool marks = !window.control->noPrefix && label->buddy() == nullptr;
            label->setText(marks ? ToQt(WithoutMnemonic(bytes)) : text);
            break;
        }
        case ControlKind::GroupBox:
            static_cast<QGroupBox*>(widget)->setTitle(text);
            // Its own name: a box inside another would be read by the outer one's title.
            widget->setAccessibleName(ToQt(WithoutMnemonic(bytes)));
            break;
        case ControlKind::Edit: {
            auto* edit = static_cast<QLineEdit*>(widget);
            edit->setText(text);
            edit->setCursorPosition(0); // a text longer than the box shows from its start
            break;
        }
        case ControlKind::MultiLineEdit: {
            auto* lines = static_cast<QPlainTextEdit*>(widget);
            const QString shown = ToEditorLines(text);
            const bool changed = shown != lines->toPlainText();
            {
                const QSignalBlocker quiet(widget);
                lines->setPlainText(shown);
            }
            // A read-only box shows what the program has to say, written there while the
            // focus is elsewhere (a report after a button): said as it changes.
            if (changed && window.control->readOnly && widget->isVisible())
                Announce(widget->window(), shown);
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoRadioButton:
            static_cast<QAbstractButton*>(widget)->setText(text);
            break;
        case ControlKind::DropDownList: // a drop-down list shows its selection only
        case ControlKind::StaticIcon:
            return;
        }
    }
    window.text = bytes;
    window.native.shown = CurrentText(window);
}

QString QtWorkings::CurrentText(const Window& window) const
{
    const QWidget* widget = window.native.widget;
    if (window.IsDialog())
        return widget->windowTitle();
    switch (window.control->kind) {
    case ControlKind::StaticText:
        return static_cast<const QLabel*>(widget)->text();
    case ControlKind::GroupBox:
        return static_cast<const QGroupBox*>(widget)->title();
    case ControlKind::Edit:
        return static_cast<const QLineEdit*>(widget)->text();
    case ControlKind::MultiLineEdit:
        return static_cast<const QPlainTextEdit*>(widget)->toPlainText();
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoRadioButton:
        return static_cast<const QAbstractButton*>(widget)->text();
    case ControlKind::DropDownList:
        return static_cast<const QComboBox*>(widget)->currentText();
    case ControlKind::StaticIcon:
        break;
    }
    return {};
}

std::string QtWorkings::TextOf(const Window& window) const
{
    if (!window.IsDialog() && window.control->kind == ControlKind::DropDownList) {
        const int selection = static_cast<const QComboBox*>(window.native.widget.data())->currentIndex();
        return selection >= 0 && selection < window.native.items->Count()
                   ? std::string(window.native.items->At(selection))
                   : "";
    }
    const QString now = CurrentText(window);
    if (now == window.native.shown)
        return window.text;
    if (!window.IsDialog() && window.control->kind == ControlKind::MultiLineEdit) {
        QString lines = now;
        lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return FromQt(lines);
    }
    return FromQt(now);
}

std::string QtWorkings::GetText(WindowHandle control)
{
    const auto* entry = Find(control);
    return entry ? TextOf(*entry) : std::string();
}

void QtWorkings::SetText(WindowHandle control, std::string_view text)
{
    if (auto* entry = Find(control))
        SetTextOf(*entry, text);
}

void QtWorkings::SelectAllText(WindowHandle control)
{
    const auto* entry = FindControl(control);
    if (!entry)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(entry->native.widget.data())) {
        edit->selectAll();
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(entry->native.widget.data())) {
        // From the end back to the start: the caret stands on the first line, which a
        // screen reader reads as the box takes the focus, and Down moves on to the next.
        QTextCursor all = lines->textCursor();
        all.movePosition(QTextCursor::End);
        all.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        lines->setTextCursor(all);
    }
}

// Items reach the widget in batches: a list of many thousand names is handed over in
// one step when the window shows, instead of one insertion each.
void QtWorkings::FlushItems(Window& list)
{
    if (!list.native.items->HasUnshown())
        return;
    auto* box = static_cast<QComboBox*>(list.native.widget.data());
    const QSignalBlocker quiet(box);
    const int selection = box->currentIndex();
    list.native.items->ShowAdded();
    box->setCurrentIndex(selection); // adding never changes the selection
}

void QtWorkings::FlushAllItems(Window& dialog)
{
    for (const WindowHandle control : dialog.controls) {
        Window* window = FindControl(control);
        if (window && window->control->kind == ControlKind::DropDownList)
            FlushItems(*window);
    }
}

int QtWorkings::ListAddString(WindowHandle list, const CString& text)
{
    auto* entry = FindControl(list);
    if (!IsList(entry))
        return -1;
    entry->native.items->Add(text);
    if (entry->native.dialogWidget->isVisible()) // else the dialog hands them over as it shows
        FlushItems(*entry);
    return entry->native.items->Count() - 1;
}

int QtWorkings::ListGetCount(WindowHandle list)
{
    const auto* entry = FindControl(list);
    return IsList(entry) ? entry->native.items->Count() : 0;
}

std::string QtWorkings::ListGetText(WindowHandle list, int index)
{
    const auto* entry = FindControl(list);
    if (!IsList(entry) || index < 0 || index >= entry->native.items->Count())
        return {};
    return std::string(entry->native.items->At(index));
}

int QtWorkings::ListGetSelection(WindowHandle list)
{
    const auto* entry = FindControl(list);
    return IsList(entry) ? static_cast<QComboBox*>(entry->native.widget.data())->currentIndex() : -1;
}

void QtWorkings::ListSetSelection(WindowHandle list, int index)
{
    auto* entry = FindControl(list);
    if (!IsList(entry))
        return;
    FlushItems(*entry);
    auto* box = static_cast<ListBox*>(entry->native.widget.data());
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    box->DescribeSelection();
}

void QtWorkings::ListReserve(WindowHandle list, int items, int /*bytes*/)
{
    auto* entry = FindControl(list);
    if (IsList(entry) && items > 0)
        entry->native.items->Reserve(items);
}

bool QtWorkings::IsChecked(WindowHandle button)
{
    const auto* entry = FindControl(button);
    const auto* widget = entry ? qobject_cast<const QAbstractButton*>(entry->native.widget.data()) : nullptr;
    return widget && widget->isChecked();
}

void QtWorkings::SetChecked(WindowHandle button, bool checked)
{
    const auto* entry = FindControl(button);
    auto* widget = entry ? qobject_cast<QRadioButton*>(entry->native.widget.data()) : nullptr;
    if (!widget)
        return;
    const QSignalBlocker quiet(widget);
    widget->setChecked(checked);
}

} // namespace platform::qt
