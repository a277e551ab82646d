// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_help_window.h"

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
// about a printed page's measure, whatever the font or the scale.
constexpr int kColumns = 72, kLines = 34;
constexpr int kGap = 8; // pixels between the help window and the window it helps with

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
    connect(m_back, &QAction::triggered, this, [this] { Step(-1); });
    connect(m_forward, &QAction::triggered, this, [this] { Step(+1); });
    connect(contents, &QAction::triggered, this, [this] { Go({true, 0}); });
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

    const QFontMetrics metrics(m_browser->font());
    resize(kColumns * metrics.horizontalAdvance(QLatin1Char('x')) + 2 * metrics.height(),
           kLines * metrics.lineSpacing());
}

void HelpViewer::Open(HelpFile file, std::uint32_t context, QWidget* owner)
{
    const bool fresh = !isVisible();
    m_file = std::move(file);
    setWindowTitle(m_file.title.empty() ? QStringLiteral("Help") : QString::fromStdString(m_file.title));
    if (owner && !owner->windowIcon().isNull())
        setWindowIcon(owner->windowIcon());
    Go({false, context});
    if (fresh)
        PlaceBeside(owner);
    show();
    raise();
    activateWindow();
}

void HelpViewer::Go(const Page& page)
{
    if (!m_history.empty() && m_history[m_at] == page) {
        ShowPage(page);
        return;
    }
    if (!m_history.empty())
        m_history.resize(m_at + 1);
    m_history.push_back(page);
    m_at = m_history.size() - 1;
    ShowPage(page);
}

void HelpViewer::Step(int by)
{
    const auto to = static_cast<std::ptrdiff_t>(m_at) + by;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(m_history.size()))
        return;
    m_at = static_cast<std::size_t>(to);
    ShowPage(m_history[m_at]);
}

void HelpViewer::ShowPage(const Page& page)
{
    const HelpTopic* topic = page.contents ? nullptr : m_file.Find(page.context);
    if (topic)
        m_browser->Show(QString::fromStdString(topic->title), QString::fromStdString(TopicHtml(*topic)));
    else
        m_browser->Show(QStringLiteral("Contents"), ContentsHtml());
    m_back->setEnabled(m_at > 0);
    m_forward->setEnabled(m_at + 1 < m_history.size());
    m_findResult->clear();
}

// Made from the topics' titles, so it lists every topic the file has, in the file's order.
QString HelpViewer::ContentsHtml() const
{
    QString html = QStringLiteral("<h1>Contents</h1><ul>");
    for (const HelpTopic& topic : m_file.topics) {
        html += QStringLiteral("<li><a href=\"topic:%1\">%2</a></li>")
                    .arg(topic.context)
                    .arg(QString::fromStdString(topic.title).toHtmlEscaped());
    }
    return html + QStringLiteral("</ul>");
}

void HelpViewer::FollowLink(const QUrl& link)
{
    bool number = false;
    const std::uint32_t target = link.path().toUInt(&number);
    if (link.scheme() == QLatin1String("topic") && number && m_file.Find(target))
        Go({false, target});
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
        Step(-1);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Beside the window it helps with, on the side the screen has more room on, narrowed to
// that room down to half its measure; over the owner only when neither side has that
// much room. Never off the screen.
void HelpViewer::PlaceBeside(QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The help window will get a frame like its owner's.
    QMargins frame;
    std::optional<QRect> ownerFrame = owner ? FrameOnScreen(owner, &frame) : std::nullopt;
    if (!ownerFrame && owner && owner->isVisible()) {
        ownerFrame = owner->frameGeometry();
        frame = QMargins(owner->geometry().left() - ownerFrame->left(), owner->geometry().top() - ownerFrame->top(),
                         ownerFrame->right() - owner->geometry().right(),
                         ownerFrame->bottom() - owner->geometry().bottom());
    }
    const int sides = frame.left() + frame.right();
    QSize inner(std::min(width(), area.width() - sides),
                std::min(height(), area.height() - frame.top() - frame.bottom()));
    int x = area.left() + (area.width() - inner.width() - sides) / 2;
    if (ownerFrame) {
        const int roomRight = area.right() + 1 - (ownerFrame->right() + 1 + kGap) - sides;
        const int roomLeft = ownerFrame->left() - kGap - area.left() - sides;
        const int room = std::max(roomRight, roomLeft);
        if (room >= inner.width() / 2) {
            inner.setWidth(std::min(inner.width(), room));
            x = roomRight >= roomLeft ? ownerFrame->right() + 1 + kGap
                                      : ownerFrame->left() - kGap - sides - inner.width();
        }
    }
    resize(inner);
    const QSize outer = inner.grownBy(frame);
    x = std::clamp(x, area.left(), area.right() + 1 - outer.width());
    const int y = std::clamp(ownerFrame ? ownerFrame->top() : area.top() + (area.height() - outer.height()) / 2,
                             area.top(), area.bottom() + 1 - outer.height());
    move(x, y);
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
