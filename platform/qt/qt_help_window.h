// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_file.h"
#include "common/help_history.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QTextBrowser>

#include <cstdint>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

// The help window, private to platform/qt/: a page at a time (a topic, or the contents),
// with Back and Forward along the shared history, and find in the page.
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
    // placed by the owner when the window is new.
    void Open(HelpFile file, std::uint32_t context, QWidget* owner);
    HelpBrowser* Browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void Go(const HelpPlace& place);
    void ShowCurrent();
    void FollowLink(const QUrl& link);
    void Find(bool backward);
    void ShowFind();
    // By the owner, as the shared rule places it, with the window's frame taken to be
    // `frame`, or the owner's while the window manager has not yet framed this window.
    void Place(QWidget* owner, std::optional<QMargins> frame);

    HelpFile m_file;
    HelpHistory m_history;
    // Placed by this owner, at most this size (its last, or the one it was made with), and
    // with this frame, until the window manager's frame is known.
    QPointer<QWidget> m_placedBy;
    QSize m_wantedSize;
    std::optional<QMargins> m_assumedFrame;
    HelpBrowser* m_browser = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QToolBar* m_findBar = nullptr;
    QLineEdit* m_findText = nullptr;
    QLabel* m_findResult = nullptr;
};

} // namespace platform::qt
