// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt_windows.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

namespace platform::qt {

namespace {

// The help window: a rich-text viewer that follows links between topics of its file.
class HelpBrowser final : public QTextBrowser {
public:
    HelpBrowser() : QTextBrowser(nullptr)
    {
        setWindowFlag(Qt::Window);
        setOpenLinks(false);
        setOpenExternalLinks(false);
        resize(560, 480);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            close();
        else
            QTextBrowser::keyPressEvent(event);
    }
};

} // namespace

bool QtWindows::ShowHelp(const std::string& path, std::uint32_t context)
{
    HelpParseResult parsed = ReadHelpFile(path);
    if (!parsed.file || !parsed.file->Find(context))
        return false;
    m_helpFile = std::move(*parsed.file);
    if (!m_help) {
        m_help = new HelpBrowser;
        connect(m_help, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            bool number = false;
            const std::uint32_t target = link.path().toUInt(&number);
            const HelpTopic* topic = m_helpFile.Find(target);
            if (link.scheme() == QLatin1String("topic") && number && topic)
                ShowTopic(*topic);
        });
    }
    m_help->setWindowTitle(m_helpFile.title.empty() ? QStringLiteral("Help") : QString::fromStdString(m_helpFile.title));
    ShowTopic(*m_helpFile.Find(context));
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
    return true;
}

void QtWindows::ShowTopic(const HelpTopic& topic)
{
    m_help->setHtml(QString::fromStdString(TopicHtml(topic)));
}

bool QtWindows::WinHelp(WindowHandle /*owner*/, std::string_view helpFile, HelpCommand command,
                             std::uint32_t data)
{
    if (command == HelpCommand::Quit) {
        delete m_help.data();
        return true;
    }
    return ShowHelp(std::string(helpFile), data);
}

QWidget* QtWindows::HelpWindow() const { return m_help.data(); }

} // namespace platform::qt
