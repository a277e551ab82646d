// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_accessible.h"

#include "qt/qt_help_window.h"
#include "qt/qt_widgets.h"
#include "qt/qt_workings.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QUrl>

#include <vector>

namespace platform::qt {

namespace {

// A link of the help topic, read as a link that can be followed. It is no widget: the
// topic's document owns it, and it lives as long as the topic is on show.
class HelpLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HelpLinkAccessible(HelpBrowser* browser, int start, int end, QString name, QUrl target)
        : m_browser(browser),
          m_start(start),
          m_end(end),
          m_name(std::move(name)),
          m_target(std::move(target))
    {}

    bool isValid() const override { return m_browser; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_browser ? m_browser->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_browser); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    // The keyboard selects a link as it moves to it (Tab in the topic); that link is the focus.
    bool IsSelected() const
    {
        if (!m_browser || !m_browser->hasFocus())
            return false;
        const QTextCursor cursor = m_browser->textCursor();
        return cursor.selectionStart() == m_start && cursor.selectionEnd() == m_end;
    }
    QRect rect() const override
    {
        if (!m_browser)
            return {};
        QTextCursor cursor(m_browser->document());
        cursor.setPosition(m_start);
        const QRect first = m_browser->cursorRect(cursor);
        cursor.setPosition(m_end);
        const QRect last = m_browser->cursorRect(cursor);
        const QRect area = first.top() == last.top() ? first.united(last) : first;
        return QRect(m_browser->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.linked = true;
        state.focusable = true;
        state.focused = IsSelected();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (m_browser && action == pressAction())
            Q_EMIT m_browser->anchorClicked(m_target);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<HelpBrowser> m_browser;
    int m_start, m_end;
    QString m_name;
    QUrl m_target;
};

// The help topic, read as a document: its text, named by the topic's title, with its links
// as children. The links are made again whenever another topic is shown.
class HelpDocumentAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpDocumentAccessible(HelpBrowser* browser) : QAccessibleWidget(browser, QAccessible::Document) {}
    ~HelpDocumentAccessible() override { DropLinks(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Browser()->Title() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
    int childCount() const override { return static_cast<int>(Links().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto& links = Links();
        return index >= 0 && index < static_cast<int>(links.size())
                   ? QAccessible::accessibleInterface(links[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto& links = Links();
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (QAccessible::accessibleInterface(links[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    int SelectedLink() const
    {
        for (int i = 0; i < childCount(); ++i) {
            if (static_cast<const HelpLinkAccessible*>(child(i))->IsSelected())
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }

    // --- the text ------------------------------------------------------------------------
    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor cursor = Browser()->textCursor();
        *start = index == 0 && cursor.hasSelection() ? cursor.selectionStart() : 0;
        *end = index == 0 && cursor.hasSelection() ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    void setSelection(int, int start, int end) override
    {
        QTextCursor cursor = Browser()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        Browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = Browser()->textCursor();
        cursor.setPosition(position);
        Browser()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override { return PlainText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(PlainText().size()); }
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(Browser()->document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        const QRect at = Browser()->cursorRect(cursor);
        return QRect(Browser()->viewport()->mapToGlobal(at.topLeft()), at.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Browser()->cursorForPosition(Browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int end) override
    {
        setSelection(0, start, end);
        Browser()->ensureCursorVisible();
    }
    // One run without attributes, the whole text: a reader joins the runs it is given into
    // the stretch it reads, and runs of no length would leave out each line's last letter.
    QString attributes(int /*offset*/, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    HelpBrowser* Browser() const { return static_cast<HelpBrowser*>(widget()); }
    // Positions in the document are offsets into this text: a block's end is one "\n".
    QString PlainText() const { return Browser()->document()->toPlainText(); }

    const std::vector<QAccessible::Id>& Links() const
    {
        if (m_generation != Browser()->Generation()) {
            DropLinks();
            m_generation = Browser()->Generation();
            for (QTextBlock block = Browser()->document()->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    if (!fragment.charFormat().isAnchor())
                        continue;
                    auto* link =
                        new HelpLinkAccessible(Browser(), fragment.position(), fragment.position() + fragment.length(),
                                               fragment.text(), QUrl(fragment.charFormat().anchorHref()));
                    m_links.push_back(QAccessible::registerAccessibleInterface(link));
                }
            }
        }
        return m_links;
    }
    void DropLinks() const
    {
        for (const QAccessible::Id id : m_links)
            QAccessible::deleteAccessibleInterface(id);
        m_links.clear();
    }

    mutable std::vector<QAccessible::Id> m_links;
    mutable int m_generation = -1;
};

// What a window has to say, read once as it shows. It has no size and shows only for the
// moment of telling, so it is never drawn, never in the way, and not among the controls a
// reader walks.
class Notice final : public QWidget {
public:
    explicit Notice(QWidget* window) : QWidget(window) { setGeometry(0, 0, 0, 0); }
};

// A dialog window is read as a dialog (a plain top-level widget would be a "filler"), the
// help topic as a document with links, and a window's notice as a notification.
QAccessibleInterface* AccessibleOf(const QString& /*className*/, QObject* object)
{
    if (auto* dialog = dynamic_cast<DialogWidget*>(object))
        return new QAccessibleWidget(dialog, QAccessible::Dialog);
    if (auto* browser = dynamic_cast<HelpBrowser*>(object))
        return new HelpDocumentAccessible(browser);
    if (auto* notice = dynamic_cast<Notice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

// The focus event of a row, or of a link, inside a control that keeps the focus itself.
void TellFocusOf(QObject* control, int child)
{
    QAccessibleEvent focus(control, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

} // namespace

// Readers take no notice of a closed list's name, value or selection changing; the row
// of its list taking the focus they read, with the list.
void TellListSelection(QComboBox* list)
{
    if (!QAccessible::isActive() || !list->hasFocus() || list->currentIndex() < 0 || list->view()->isVisible())
        return; // an open list tells its rows itself
    TellFocusOf(list->view(), list->currentIndex());
}

// Readers drop a name changed on a control the focus is not on; a notification that
// shows they read, name and all. Without a reader the showing costs next to nothing.
void Announce(QWidget* window, const QString& text)
{
    if (!window || text.isEmpty())
        return;
    Notice* notice = nullptr;
    // A Notice has no meta-object of its own to be found by.
    for (QObject* child : window->children()) {
        if ((notice = dynamic_cast<Notice*>(child)))
            break;
    }
    if (!notice)
        notice = new Notice(window);
    notice->setAccessibleName(text);
    notice->show();
    notice->hide();
}

void TellSelectedLink(HelpBrowser* browser)
{
    if (!QAccessible::isActive() || !browser->hasFocus())
        return;
    const auto* document = dynamic_cast<HelpDocumentAccessible*>(QAccessible::queryAccessibleInterface(browser));
    const int link = document ? document->SelectedLink() : -1;
    if (link >= 0)
        TellFocusOf(browser, link);
}

void InstallAccessibility()
{
    QAccessible::installFactory(AccessibleOf); // once: the toolkit keeps each factory once
}

} // namespace platform::qt
