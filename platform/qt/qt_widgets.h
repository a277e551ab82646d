// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "qt/qt_accessible.h"
#include "qt/qt_text.h"
#include "qt/qt_workings.h"
#include "runtime/cstring.h"
#include "runtime/fresh_pages.h"

#include <QAbstractListModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListView>
#include <QValidator>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The widgets of our own that a dialog is built of.
namespace platform::qt {

// A drop-down list's items, owned by its widget. Each item shares the characters of the
// string it was added with (a count, no copy: a catalogue's names stay where the
// catalogue keeps them) and becomes text only when the widget asks for one, to draw or
// measure it: a list of many thousand names costs one pointer each, no toolkit item and
// no string. Items are added out of the widget's sight and shown to it in one batch
// (ShowAdded), so it hears of many thousand new rows once. The pages of room made ahead
// are asked for in runs as the adding reaches them, not faulted in one at a time. A name
// is shown with its bidirectional controls isolated; the bytes stay as they came.
class ItemListModel final : public QAbstractListModel {
public:
    explicit ItemListModel(QObject* parent) : QAbstractListModel(parent) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    std::string_view At(int index) const { return m_items[static_cast<std::size_t>(index)].view(); }
    void Add(const CString& text)
    {
        if (m_items.size() == m_readyUpTo)
            PrepareAhead();
        m_items.push_back(text);
    }
    void Reserve(int items) { m_items.reserve(m_items.size() + static_cast<std::size_t>(items)); }
    bool HasUnshown() const { return m_shown < Count(); }
    void ShowAdded()
    {
        if (!HasUnshown())
            return;
        beginInsertRows(QModelIndex(), m_shown, Count() - 1);
        m_shown = Count();
        endInsertRows();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_shown; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_shown || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return ToQtIsolated(At(index.row())); // a name cannot reorder what stands beside it
    }

private:
    // Asks for the pages of the room already made ahead of the next item, as far as the
    // runtime's fill takes them; where none is left, the next item grows the storage, and
    // its room is asked for at the item after.
    void PrepareAhead()
    {
        char* const next = reinterpret_cast<char*>(m_items.data() + m_items.size());
        char* const end = reinterpret_cast<char*>(m_items.data() + m_items.capacity());
        const std::size_t ready =
            next == end
                ? 0
                : static_cast<std::size_t>(runtime::PrepareFill(next, end, m_items.size() * sizeof(CString)) - next);
        m_readyUpTo = m_items.size() + std::max<std::size_t>(ready / sizeof(CString), 1);
    }

    std::vector<CString> m_items;
    std::size_t m_readyUpTo = 0; // the item at which the next run of room is asked for
    int m_shown = 0;             // the first items the widget knows of
};

// A dialog window: fixed size, and it hands painting, closing and its context menu to the
// window system.
class DialogWidget final : public QWidget {
public:
    DialogWidget(QtWorkings& workings, WindowHandle handle, QWidget* owner, Qt::WindowFlags flags)
        : QWidget(owner, flags),
          m_workings(workings),
          m_handle(handle)
    {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        m_workings.Shown(m_handle);
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_workings.Paint(m_handle, this))
            QWidget::paintEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The close box and the window manager's close both become SC_CLOSE; the framework
        // decides what closing means, and destroys the window itself.
        event->ignore();
        const auto* dialog = m_workings.FindDialog(m_handle);
        if (dialog && dialog->native.enabled)
            m_workings.SysCommand(m_handle, kSysCommandClose);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (event->reason() == QContextMenuEvent::Mouse)
            m_workings.OpenSystemMenu(m_handle, event->globalPos(), false);
    }

private:
    QtWorkings& m_workings;
    WindowHandle m_handle;
};

// A drop-down list, whose size the dialog template fixes. Its size hints are those of an
// empty list, taken once when it is made, so no measuring ever reads the items (a list
// can hold many thousand, each made into text to be measured); its popup lays the rows out
// as one height, for the same reason. The popup is a list of the toolkit's usual few rows
// (the session's style keeps it from growing as tall as the screen), with a scroll bar when
// the template asks for one, so a mouse reaches any item of a long list.
// A single-line box takes no text from the person beyond the system edit control's limit:
// a paste or a key that would go beyond it changes nothing.
class EditLimit final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return input.size() <= kEditTextLimit ? Acceptable : Invalid;
    }
};

class ListBox final : public QComboBox {
public:
    ListBox(QWidget* parent, bool scrollBar)
        : QComboBox(parent),
          m_emptyHint(QComboBox::sizeHint()),
          m_scrollBar(scrollBar)
    {
        connect(this, &QComboBox::currentIndexChanged, this, [this] {
            DescribeSelection();
            TellListSelection(this);
        });
    }

    // A screen reader reads the selection of a list that takes the focus from its
    // description, not from its name. The framework's own changes of selection are made
    // without signals, and call this themselves; each of its pushes sets every list again.
    void DescribeSelection()
    {
        if (const QString selection = currentText(); selection != accessibleDescription())
            setAccessibleDescription(selection);
    }

    QSize sizeHint() const override { return m_emptyHint; }
    QSize minimumSizeHint() const override { return m_emptyHint; }
    void showPopup() override
    {
        if (auto* rows = qobject_cast<QListView*>(view())) {
            rows->setUniformItemSizes(true);
            rows->setVerticalScrollBarPolicy(m_scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        }
        QComboBox::showPopup();
    }

protected:
    // The wheel turned over a list on the way to somewhere else must not change its selection: only
    // the list with the focus takes it.
    void wheelEvent(QWheelEvent* event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }

private:
    QSize m_emptyHint;
    bool m_scrollBar;
};

} // namespace platform::qt
