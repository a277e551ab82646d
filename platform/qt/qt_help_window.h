// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_file.h"

#include <QMainWindow>
#include <QTextBrowser>

#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

// The help window, private to platform/qt/: a topic at a time, with Back and Forward, a
// contents topic made from the topics' titles, and find in the topic.
namespace platform::qt {

// The topic on show, as a document that links to other topics.
class HelpBrowser final : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent);

    void Show(const QString& title, const QString& html);
    const QString& Title() const { return m_title; }
    // Counts the topics shown, so a reader of the document knows when its links changed.
    int Generation() const { return m_generation; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    QString m_title;
    int m_generation = 0;
};

class HelpViewer final : public QMainWindow {
public:
    HelpViewer();

    // Shows the file's topic for the context (which the file holds), with the owner's icon,
    // beside the owner when the window is new.
    void Open(HelpFile file, std::uint32_t context, QWidget* owner);
    HelpBrowser* Browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A place in the history: a topic's context, or the contents.
    struct Page {
        bool contents = false;
        std::uint32_t context = 0;
        bool operator==(const Page&) const = default;
    };

    void Go(const Page& page); // a new page: the ones ahead are dropped
    void ShowPage(const Page& page);
    void Step(int by); // back (-1) or forward (+1) in the history
    void FollowLink(const QUrl& link);
    void Find(bool backward);
    void ShowFind();
    void PlaceBeside(QWidget* owner);
    QString ContentsHtml() const;

    HelpFile m_file;
    std::vector<Page> m_history;
    std::size_t m_at = 0;
    HelpBrowser* m_browser = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QToolBar* m_findBar = nullptr;
    QLineEdit* m_findText = nullptr;
    QLabel* m_findResult = nullptr;
};

} // namespace platform::qt
