// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_help_window.h"

#include "common/help_html.h"
#include "common/help_page.h"
#include "common/help_placement.h"
#include "qt/qt_accessible.h"
#include "qt/qt_workings.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace platform::qt {

namespace {

// The window's text column, in characters of the desktop's font, and its height in lines:
// about a printed page's measure, whatever the font or the scale; and the least it keeps
// when the screen has less room, still a comfortable line and a good part of a page.
constexpr int kColumns = 72, kLines = 34;
constexpr int kLeastColumns = 60, kLeastLines = 16;
constexpr int kGap = 8; // pixels between the help window and the window it helps with

// The window's inner size for a text column and a number of lines of the font: the column
// gets room for the text's margins and a scroll bar.
QSize InnerSize(const QFontMetrics& metrics, int columns, int lines)
{
    return {columns * metrics.horizontalAdvance(QLatin1Char('x')) + 2 * metrics.height(),
            lines * metrics.lineSpacing()};
}

// A tool bar's own button, which offers the tools a narrow window has no room for, has
// neither text nor name of its own; the tools' buttons have their actions' texts.
void NameOverflowButton(QToolBar* bar)
{
    for (auto* button : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->text().isEmpty())
            button->setAccessibleName(QStringLiteral("More tools"));
    }
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// Tab selects the next link, which a screen reader reads as the focus.
bool HelpBrowser::focusNextPrevChild(bool next)
{
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    TellSelectedLink(this);
    return moved;
}

void HelpBrowser::Show(const QString& title, const QString& html)
{
    m_title = title;
    ++m_generation;
    setHtml(html);
    // The window's opening is read with its topic; a topic it turns to later, by a link,
    // Back or Contents, is said as it comes, though the focus stays where it was.
    if (isVisible())
        Announce(window(), title);
}

HelpViewer::HelpViewer() : QMainWindow(nullptr)
{
    m_browser = new HelpBrowser(this);
    setCentralWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });

    auto* navigation = addToolBar(QStringLiteral("Navigation"));
    navigation->setMovable(false);
    navigation->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [&](QStyle::StandardPixmap icon, const QString& text, const QKeySequence& key) {
        QAction* action = navigation->addAction(style()->standardIcon(icon), text);
        action->setShortcut(key);
        action->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        return action;
    };
    m_back = add(QStyle::SP_ArrowBack, QStringLiteral("Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    m_forward = add(QStyle::SP_ArrowForward, QStringLiteral("Forward"), QKeySequence(Qt::ALT | Qt::Key_Right));
    QAction* contents =
        add(QStyle::SP_FileDialogListView, QStringLiteral("Contents"), QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(m_back, &QAction::triggered, this, [this] {
        if (m_history.Back())
            ShowCurrent();
    });
    connect(m_forward, &QAction::triggered, this, [this] {
        if (m_history.Forward())
            ShowCurrent();
    });
    connect(contents, &QAction::triggered, this, [this] { Go(HelpPlace::Contents()); });
    NameOverflowButton(navigation);

    // Find in the topic: Ctrl+F opens the bar, Enter or F3 finds the next match, Shift+F3
    // the one before; Escape closes the bar, and then the window.
    m_findBar = new QToolBar(QStringLiteral("Find"), this);
    m_findBar->setMovable(false);
    addToolBar(Qt::BottomToolBarArea, m_findBar);
    auto* label = new QLabel(QStringLiteral("&Find:"), m_findBar);
    m_findText = new QLineEdit(m_findBar);
    m_findText->setAccessibleName(QStringLiteral("Find"));
    m_findText->setClearButtonEnabled(true);
    for (auto* clear : m_findText->findChildren<QToolButton*>())
        clear->setAccessibleName(QStringLiteral("Clear"));
    label->setBuddy(m_findText);
    m_findResult = new QLabel(m_findBar);
    m_findBar->addWidget(label);
    m_findBar->addWidget(m_findText);
    m_findBar->addWidget(m_findResult);
    m_findBar->hide();
    NameOverflowButton(m_findBar);
    connect(m_findText, &QLineEdit::returnPressed, this, [this] { Find(false); });
    connect(m_findText, &QLineEdit::textEdited, this, [this] {
        // Typing searches from the start of the topic, as the text grows.
        QTextCursor start = m_browser->textCursor();
        start.setPosition(0);
        m_browser->setTextCursor(start);
        Find(false);
    });
    auto* find = new QAction(this);
    find->setShortcuts({QKeySequence::Find});
    connect(find, &QAction::triggered, this, [this] { ShowFind(); });
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, [this] { Find(false); });
    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, this, [this] { Find(true); });
    addActions({find, next, previous});

    // A list item's bullet hangs in the margin, its lines lined up after it.
    const QFontMetrics metrics(m_browser->font());
    const int bullet = metrics.horizontalAdvance(QStringLiteral("\u2022\u00A0"));
    m_browser->document()->setDefaultStyleSheet(
        QStringLiteral(".bullet { margin-left: %1px; text-indent: -%2px; margin-top: 0px; margin-bottom: 0px }")
            .arg(2 * bullet)
            .arg(bullet));
    resize(InnerSize(metrics, kColumns, kLines));
}

void HelpViewer::Open(HelpFile file, std::uint32_t context, QWidget* owner)
{
    const bool fresh = !isVisible();
    m_file = std::move(file);
    setWindowTitle(m_file.title.empty() ? QStringLiteral("Help") : QString::fromStdString(m_file.title));
    if (owner && !owner->windowIcon().isNull())
        setWindowIcon(owner->windowIcon());
    Go(HelpPlace::Topic(context));
    if (fresh) {
        m_placedBy = owner;
        m_wantedSize = size();
        Place(owner, std::nullopt);
    }
    show();
    raise();
    activateWindow();
}

void HelpViewer::Go(const HelpPlace& place)
{
    m_history.Go(place);
    ShowCurrent();
}

void HelpViewer::ShowCurrent()
{
    const HelpPage page = PageAt(m_file, *m_history.Current());
    m_browser->Show(QString::fromStdString(page.title), QString::fromStdString(PageHtml(page)));
    m_back->setEnabled(m_history.CanGoBack());
    m_forward->setEnabled(m_history.CanGoForward());
    m_findResult->clear();
}

void HelpViewer::FollowLink(const QUrl& link)
{
    bool number = false;
    const std::uint32_t target = link.path().toUInt(&number);
    if (link.scheme() == QLatin1String("topic") && number && m_file.Find(target))
        Go(HelpPlace::Topic(target));
}

void HelpViewer::ShowFind()
{
    m_findBar->show();
    m_findText->setFocus(Qt::ShortcutFocusReason);
    m_findText->selectAll();
}

void HelpViewer::Find(bool backward)
{
    const QString wanted = m_findText->text();
    if (wanted.isEmpty()) {
        ShowFind();
        return;
    }
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = m_browser->find(wanted, flags);
    if (!found) { // on round from the other end of the topic
        QTextCursor from = m_browser->textCursor();
        from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(from);
        found = m_browser->find(wanted, flags);
    }
    m_findResult->setText(found ? QString() : QStringLiteral("Not found"));
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (event->key() == Qt::Key_Escape && plain) {
        if (m_findBar->isVisible()) {
            m_findBar->hide();
            m_browser->setFocus(Qt::OtherFocusReason);
        } else {
            close();
        }
        return;
    }
    if (event->key() == Qt::Key_Backspace && plain && !m_findText->hasFocus()) {
        m_back->trigger();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The rule works with frames. Before the window is shown its own is unknown, and may
// differ from its owner's (a window that can be resized gets handles), so the window is
// placed again once the window manager has framed it: it stays wholly on the screen.
void HelpViewer::Place(QWidget* owner, std::optional<QMargins> ownFrame)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QMargins frame;
    std::optional<QRect> ownerFrame = owner ? FrameOnScreen(owner, &frame) : std::nullopt;
    if (!ownerFrame && owner && owner->isVisible()) {
        ownerFrame = owner->frameGeometry();
        frame = QMargins(owner->geometry().left() - ownerFrame->left(), owner->geometry().top() - ownerFrame->top(),
                         ownerFrame->right() - owner->geometry().right(),
                         ownerFrame->bottom() - owner->geometry().bottom());
    }
    if (ownFrame)
        frame = *ownFrame;
    m_assumedFrame = frame;
    const auto rect = [](const QRect& r) { return HelpRect{r.x(), r.y(), r.width(), r.height()}; };
    const QFontMetrics metrics(m_browser->font());
    const QSize wanted = m_wantedSize.grownBy(frame);
    const QSize least = InnerSize(metrics, kLeastColumns, kLeastLines).grownBy(frame);
    const HelpRect placed =
        PlaceHelpWindow(rect(screen->availableGeometry()), ownerFrame ? std::optional(rect(*ownerFrame)) : std::nullopt,
                        {wanted.width(), wanted.height(), least.width(), least.height()}, kGap);
    resize(QSize(placed.width, placed.height).shrunkBy(frame));
    move(placed.x, placed.y);
}

void HelpViewer::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    QMargins frame;
    if (!m_assumedFrame || !FrameOnScreen(this, &frame) || frame.isNull())
        return; // not yet framed
    const QMargins assumed = *m_assumedFrame;
    m_assumedFrame.reset();
    if (frame != assumed)
        Place(m_placedBy, frame);
}

// --- the window system's help -------------------------------------------------------------

bool QtWorkings::ShowHelp(const std::string& path, std::uint32_t context, WindowHandle owner)
{
    HelpParseResult parsed = ReadHelpFile(path);
    if (!parsed.file || !parsed.file->Find(context))
        return false;
    if (!m_help)
        m_help = new HelpViewer;
    const Window* ownerWindow = FindDialog(m_table.DialogOf(owner));
    m_help->Open(std::move(*parsed.file), context, ownerWindow ? ownerWindow->native.widget.data() : nullptr);
    return true;
}

bool QtWorkings::WinHelp(WindowHandle owner, std::string_view helpFile, HelpCommand command, std::uint32_t data)
{
    if (command == HelpCommand::Quit) {
        delete m_help.data();
        return true;
    }
    return ShowHelp(std::string(helpFile), data, owner);
}

QWidget* QtWorkings::HelpWindow() const { return m_help.data(); }

} // namespace platform::qt
