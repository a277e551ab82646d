// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include "qt/qt_help_window.h"
#include "qt/qt_widgets.h"

#include <QAccessibleWidget>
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
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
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

// A dialog window is read as a dialog (a plain top-level widget would be a "filler"), and
// the help topic as a document with links.
QAccessibleInterface* AccessibleOf(const QString& /*className*/, QObject* object)
{
    if (auto* dialog = dynamic_cast<DialogWidget*>(object))
        return new QAccessibleWidget(dialog, QAccessible::Dialog);
    if (auto* browser = dynamic_cast<HelpBrowser*>(object))
        return new HelpDocumentAccessible(browser);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(AccessibleOf); // once: the toolkit keeps each factory once
}

} // namespace platform::qt
