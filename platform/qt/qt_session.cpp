// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_session.h"

#include <QApplication>
#include <QProxyStyle>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::qt {

namespace {

const char* Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value ? value : nullptr;
}

// The program's line for want of a display; the toolkit's message hook takes no context.
QtSession::NoDisplayLine& NoDisplay()
{
    static QtSession::NoDisplayLine line = nullptr;
    return line;
}

// Ends the process, saying in one line why no window can be opened and what to do instead.
[[noreturn]] void EndForWantOfDisplay()
{
    const char* display = Named("DISPLAY");
    const std::string line = NoDisplay() ? NoDisplay()(display) : std::string("no display can be opened");
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
    // The toolkit is half started and the fatal message's caller would abort on return;
    // nothing of the program's own is open yet, so there is nothing to wind down.
    std::_Exit(1);
}

// The toolkit's messages while it starts. Where the display cannot be reached, it tells so
// in a fatal message and would then abort the process; the start turns that into the one
// line above. What else it says meanwhile is held back, so a failed start prints nothing
// more, and passed on as it was once the start has succeeded.
struct HeldMessage {
    QtMsgType type;
    std::optional<std::string> file, function, category; // the toolkit may leave any out
    int line;
    QString text;
};

std::optional<std::string> Kept(const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; }

const char* Given(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

struct StartMessages {
    std::mutex lock;
    bool starting = false;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

StartMessages& Start()
{
    static StartMessages messages; // the toolkit's message hook takes no context of its own
    return messages;
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    StartMessages& start = Start();
    std::unique_lock hold(start.lock);
    if (!start.starting) { // another thread's message, reaching the hook as it is taken down
        const QtMessageHandler previous = start.previous;
        hold.unlock();
        previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg)
        EndForWantOfDisplay();
    start.held.push_back(
        {type, Kept(context.file), Kept(context.function), Kept(context.category), context.line, text});
}

// The desktop's style, except that a drop-down list opens as an ordinary list of a few rows
// that scrolls, never as a menu as tall as the screen with only scroll arrows, whose middle
// a mouse cannot reach in a long list.
class ScrollingListStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QtSession::QtSession(const char* programName, const char* desktopId, NoDisplayLine noDisplayLine)
    : m_programName(programName ? programName : "")
{
    NoDisplay() = noDisplayLine;
    // Without any display named the toolkit cannot even try; saying so needs no connection.
    if (!Named("QT_QPA_PLATFORM") && !Named("WAYLAND_DISPLAY") && !Named("DISPLAY"))
        EndForWantOfDisplay();
    m_argv[0] = m_programName.data();

    StartMessages& start = Start();
    {
        const std::lock_guard hold(start.lock);
        start.starting = true;
        start.previous = qInstallMessageHandler(HoldStartMessage);
    }
    // A window made native ahead of its showing (to give the window manager its hints in
    // time) would otherwise make every other child of its owner a native window too: the
    // owner's controls, each one more window to map and paint. None of them needs one.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    m_application = std::make_unique<QApplication>(m_argc, m_argv);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard hold(start.lock);
        start.starting = false;
        qInstallMessageHandler(start.previous);
        held.swap(start.held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(Given(message.file), message.line, Given(message.function),
                                         Given(message.category));
        qt_message_output(message.type, context, message.text);
    }

    // Dialogs are hidden and destroyed by the framework, never closed by the toolkit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any widget exists, so none is polished twice; the style the desktop (or the
    // user's override) chose stays underneath, and the application owns the wrapper.
    QApplication::setStyle(new ScrollingListStyle(QApplication::style()));
    if (desktopId && *desktopId)
        QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId));
}

QtSession::~QtSession() = default;

} // namespace platform::qt
