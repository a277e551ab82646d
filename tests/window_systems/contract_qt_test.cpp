// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tests/support/bounded_child.h"
#include "tests/window_systems/contract_table.h"
#include "tests/window_systems/help_walk.h"

#include "qt/qt_session.h"
#include "qt/qt_window_system.h"
#include "tests/support/qt_toolkit.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using platform::qt::QtWindowSystem;

[[maybe_unused]] testing::Environment* const kToolkit = test_support::AddQtToolkit("contract_qt_test");

const platform::ResourceModule kNoResources{};

class QtDriver final : public contract::ContractDriver {
public:
    QtDriver()
    {
        m_windows = std::make_unique<QtWindowSystem>(kNoResources);
        m_windows->SetEvents(&m_events);
        m_dialog = m_windows->CreateDialogWindow(contract::kDialog, 0);
        for (const char* item : {"a", "b", "c"})
            m_windows->ListAddString(Control(contract::kList), item);
        m_windows->ShowWindow(m_dialog, true);
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_windows->Widget(m_dialog)));
    }
    ~QtDriver() override { m_windows->DestroyWindow(m_dialog); }

    platform::WindowSystem& Windows() override { return *m_windows; }
    QtWindowSystem& Qt() { return *m_windows; }
    platform::WindowHandle Dialog() override { return m_dialog; }
    contract::Recorder& Events() override { return m_events; }
    void Tab(bool backward) override
    {
        Key(backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
    }
    void Alt(char letter) override { Key(static_cast<Qt::Key>(letter), Qt::AltModifier); }
    void Letter(char letter) override
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_windows->Widget(m_dialog), letter); // the key with its text
    }
    void Press(contract::Arrow arrow) override
    {
        static constexpr Qt::Key kKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        Key(kKeys[static_cast<int>(arrow)]);
    }
    void Enter() override { Key(Qt::Key_Return); }
    void Escape() override { Key(Qt::Key_Escape); }
    void Click(int id) override
    {
        QWidget* widget = m_windows->Widget(Control(id));
        // On the left end, where a radio button's indicator sits.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
    }
    void Pick(int id, int index) override
    {
        auto* box = qobject_cast<QComboBox*>(m_windows->Widget(Control(id)));
        ASSERT_NE(box, nullptr);
        box->showPopup();
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    }
    void F1(platform::KeyModifiers held) override
    {
        Key(Qt::Key_F1, held.shift ? Qt::ShiftModifier : Qt::NoModifier); // the table holds only Shift
    }
    void AltF4() override { Key(Qt::Key_F4, Qt::AltModifier); }
    void CloseBox() override { m_windows->Widget(m_dialog)->close(); }
    bool MessageBoxOpen() override { return m_windows->OpenMessageBox() != nullptr; }
    std::optional<std::u16string> ShownItem(int id, int index) override
    {
        auto* box = qobject_cast<QComboBox*>(m_windows->Widget(Control(id)));
        return box ? box->itemText(index).toStdU16String() : std::u16string();
    }
    std::optional<std::string> HelpShown() override
    {
        QWidget* window = m_windows->HelpWindow();
        if (!window)
            return "";
        auto* help = window->findChild<QTextBrowser*>();
        return (window->windowTitle() + u'\n' + (help ? help->toPlainText() : QString())).toStdString();
    }
    void WithListOpen(int id, std::function<void()> step) override
    {
        auto* box = qobject_cast<QComboBox*>(m_windows->Widget(Control(id)));
        ASSERT_NE(box, nullptr);
        box->showPopup();
        ASSERT_TRUE(box->view()->isVisible());
        step();
        box->hidePopup();
    }
    int FocusId() override
    {
        // A window activated again, as after a modal run, gets its focus back through the
        // event loop.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_windows->Widget(m_dialog)));
        const platform::WindowHandle focused = m_windows->HandleOf(QApplication::focusWidget());
        for (int i = 0; i < static_cast<int>(std::size(contract::kControls)); ++i) {
            if (m_windows->ControlAt(m_dialog, i) == focused)
                return contract::kControls[i].id;
        }
        return 0;
    }
    void WhileModal(std::function<void()> step) override { QTimer::singleShot(0, std::move(step)); }
    void Paste(const std::string& text) override
    {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    // A key goes where the person's keyboard goes: to an open message box, else to an open
    // list, else to the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = m_windows->OpenMessageBox();
        if (QWidget* popup = QApplication::activePopupWidget(); !target && popup)
            target = popup->focusWidget() ? popup->focusWidget() : popup;
        if (!target)
            target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_windows->Widget(m_dialog), key, modifiers);
    }

private:
    contract::Recorder m_events;
    std::unique_ptr<QtWindowSystem> m_windows;
    platform::WindowHandle m_dialog = 0;
};

REEFWISE_CONTRACT_SUITE(QtContract, std::make_unique<QtDriver>);

// What a person types goes back as Windows-1252, '?' for what it cannot hold; typing is
// reported as an edit change.
TEST(QtWindowSystem, TypedTextComesBackAsWindows1252)
{
    QtDriver d;
    d.FocusOn(contract::kName);
    // Typed characters beyond ASCII, as an input method delivers them.
    for (const QChar c : QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xE2\x98\x83")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_EQ(d.Windows().GetText(d.Control(contract::kName)), "caf\xE9 \x80 ?");
    ASSERT_FALSE(d.Events().commands.empty());
    EXPECT_EQ(d.Events().commands.back(), (contract::Command{contract::kName, platform::kNotifyEditChange}));
}

// The list widget shows every item as it was added, in order, whether it came while the
// dialog was hidden or on screen: many short names, and names far longer than the rest.
TEST(QtWindowSystem, ListWidgetShowsItemsAsAdded)
{
    std::vector<std::string> added{"a", "b", "c"}; // the driver's own, added before the show
    for (int i = 0; i < 3000; ++i)
        added.push_back("Generated tank " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 90), 'x'));
    added.insert(added.begin() + 1500, std::string(70000, 'L'));
    added.push_back("caf\xE9");

    QtDriver d;
    const platform::WindowHandle list = d.Control(contract::kList);
    for (std::size_t i = 3; i < added.size(); ++i)
        EXPECT_EQ(d.Windows().ListAddString(list, CString(added[i])), static_cast<int>(i));

    auto* box = qobject_cast<QComboBox*>(d.Qt().Widget(list));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), static_cast<int>(added.size()));
    ASSERT_EQ(d.Windows().ListGetCount(list), box->count());
    for (int i = 0; i + 1 < box->count(); ++i) {
        ASSERT_EQ(d.Windows().ListGetText(list, i), added[static_cast<std::size_t>(i)]) << "item " << i;
        ASSERT_EQ(box->itemText(i), QString::fromStdString(added[static_cast<std::size_t>(i)])) << "item " << i;
    }
    EXPECT_EQ(box->itemText(box->count() - 1), QString::fromUtf8("caf\xC3\xA9"));
}

// A list reserved for many items takes them while its dialog is hidden and while it is on
// screen, more than the room asked for ahead in one run: the widget shows every one in
// order once the dialog shows, each one added on screen at once, and adding neither moves
// the selection nor reports a change of it.
TEST(QtWindowSystem, ReservedListTakesItemsHiddenAndOnScreen)
{
    QtDriver d;
    platform::WindowSystem& w = d.Windows();
    const platform::WindowHandle list = d.Control(contract::kList);
    auto* box = qobject_cast<QComboBox*>(d.Qt().Widget(list));
    ASSERT_NE(box, nullptr);
    const int driversOwn = box->count();
    w.ListSetSelection(list, 1);
    constexpr int kItems = 40000;
    const auto name = [](int i) { return "Generated tank " + std::to_string(i); };
    w.ListReserve(list, kItems, 16);
    w.ShowWindow(d.Dialog(), false);
    for (int i = 0; i < kItems / 2; ++i)
        ASSERT_EQ(w.ListAddString(list, CString(name(i))), driversOwn + i);
    w.ShowWindow(d.Dialog(), true);
    ASSERT_EQ(box->count(), driversOwn + kItems / 2);
    for (int i = kItems / 2; i < kItems; ++i) {
        ASSERT_EQ(w.ListAddString(list, CString(name(i))), driversOwn + i);
        ASSERT_EQ(box->count(), driversOwn + i + 1);
    }
    EXPECT_EQ(w.ListGetCount(list), driversOwn + kItems);
    for (int i = 0; i < kItems; i += 997) {
        EXPECT_EQ(w.ListGetText(list, driversOwn + i), name(i));
        EXPECT_EQ(box->itemText(driversOwn + i), QString::fromStdString(name(i)));
    }
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(w.ListGetSelection(list), 1);
    EXPECT_TRUE(d.Events().commands.empty());
}

#ifndef _WIN32
// A FIFO by the help file's name once froze the window on F1, and /dev/zero never ends:
// neither is a help file. A child that a timeout ends asks, so a freeze fails the test.
TEST(QtWindowSystem, HelpRefusesAFifoAndAnEndlessFile)
{
    QtDriver d;
    const std::string path = testing::TempDir() + "reefwise_contract.HLP";
    platform::WindowSystem& w = d.Windows();
    const std::string fifo = path + ".fifo";
    const std::string zero = path + ".zero";
    std::filesystem::remove(fifo);
    std::filesystem::remove(zero);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& hostile : {fifo, zero})
        EXPECT_TRUE(ChildPassesWithin(5, [&] {
            return !w.WinHelp(d.Dialog(), hostile, platform::HelpCommand::Context, 0x20066) &&
                   d.Qt().HelpWindow() == nullptr;
        })) << hostile;
    std::filesystem::remove(fifo);
    std::filesystem::remove(zero);
    EXPECT_EQ(d.Qt().HelpWindow(), nullptr);
}
#endif

// A long list opens as a few rows with a scroll bar to drag, not as a menu the height of
// the screen with only arrows to scroll by.
TEST(QtWindowSystem, ListPopupIsAFewRowsWithAScrollBar)
{
    QtDriver d;
    const platform::WindowHandle list = d.Control(contract::kList);
    for (int i = 0; i < 3000; ++i)
        d.Windows().ListAddString(list, CString("Generated tank " + std::to_string(i)));
    auto* box = qobject_cast<QComboBox*>(d.Qt().Widget(list));
    ASSERT_NE(box, nullptr);
    box->showPopup();
    QWidget* popup = box->view()->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(box->view()->verticalScrollBar()->isVisible());
    const int rows = box->view()->viewport()->height() / std::max(1, box->view()->sizeHintForRow(0));
    EXPECT_GT(rows, 1);
    EXPECT_LE(rows, box->maxVisibleItems());
    box->hidePopup();
    EXPECT_TRUE(d.Events().commands.empty());
}

// Enter presses the focused push button, else the template's default one; that button, and
// only that one, is drawn as the default.
TEST(QtWindowSystem, TheButtonEnterPressesIsDrawnAsTheDefault)
{
    QtDriver d;
    const struct {
        int focus;
        int drawnDefault;
    } cases[] = {
        {contract::kGo, contract::kGo}, {contract::kName, contract::kOk}, // back to the template's when the focus leaves buttons
        {contract::kOk, contract::kOk}, {contract::kGo, contract::kGo},   {contract::kList, contract::kOk},
    };
    for (const auto& c : cases) {
        d.FocusOn(c.focus);
        ASSERT_EQ(d.FocusId(), c.focus);
        for (const int button : {contract::kOk, contract::kGo, contract::kOff}) {
            const auto* push = qobject_cast<QPushButton*>(d.Qt().Widget(d.Control(button)));
            ASSERT_NE(push, nullptr);
            EXPECT_EQ(push->isDefault(), button == c.drawnDefault) << "focus on " << c.focus << ", button " << button;
        }
    }
}

// The style draws a focus frame only where it is told the focus is a keyboard user's.
bool DrawnWithFocusFrame(const QWidget* control)
{
    QStyleOption option;
    option.initFrom(control);
    return option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

// The focus the program gives shows as a keyboard move's does: the first one as the window
// opens, and the one back to a refused box once its message box is gone.
TEST(QtWindowSystem, TheFocusTheProgramGivesIsDrawn)
{
    QtWindowSystem windows(kNoResources);
    const platform::WindowHandle dialog = windows.CreateDialogWindow(contract::kDialog, 0);
    const auto control = [&](int index) { return windows.ControlAt(dialog, index); };
    windows.SetFocus(control(1)); // Name, before the window shows
    windows.ShowWindow(dialog, true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Widget(dialog)));
    EXPECT_TRUE(DrawnWithFocusFrame(windows.Widget(control(1))));

    QTimer::singleShot(0, [&] { QTest::keyClick(windows.OpenMessageBox(), Qt::Key_Return); });
    windows.MessageBox(dialog, "Please enter a number.", "Contract", platform::MessageBoxIcon::Exclamation,
                       platform::MessageBoxButtons::Ok);
    windows.SetFocus(control(3)); // Size, the box refused
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Widget(dialog)));
    EXPECT_TRUE(DrawnWithFocusFrame(windows.Widget(control(3))));
    windows.DestroyWindow(dialog);
}

// The wheel turned over a list on the way elsewhere changes nothing; over the list with the
// focus it moves the selection as choosing an item does.
TEST(QtWindowSystem, OnlyTheFocusedListTakesTheWheel)
{
    QtDriver d;
    const platform::WindowHandle list = d.Control(contract::kList);
    QWidget* widget = d.Qt().Widget(list);
    d.Windows().ListSetSelection(list, 1);
    const auto turnDown = [widget] {
        const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    };
    d.FocusOn(contract::kName);
    turnDown();
    EXPECT_EQ(d.Windows().ListGetSelection(list), 1);
    EXPECT_TRUE(d.Events().commands.empty());
    d.FocusOn(contract::kList);
    turnDown();
    EXPECT_EQ(d.Windows().ListGetSelection(list), 2);
    EXPECT_EQ(d.Events().commands, (std::vector<contract::Command>{{contract::kList, platform::kNotifySelChange}}));
}

// Icons given to a hidden window reach it once it is on screen, after its first picture;
// icons given to a window on screen apply at once.
TEST(QtWindowSystem, WindowIconsArriveWhenShownAndAtOnceAfterwards)
{
    static constexpr const char* kBlue[] = {"2 2 1 1", "a c #2060D0", "aa", "aa"};
    static constexpr const char* kRed[] = {"2 2 1 1", "a c #D02020", "aa", "aa"};
    static constexpr platform::IconImage kBlueImages[] = {{2, 2, kBlue}};
    static constexpr platform::IconImage kRedImages[] = {{2, 2, kRed}};
    static constexpr platform::IconResource kBlueIcon{1, kBlueImages};
    static constexpr platform::IconResource kRedIcon{2, kRedImages};
    const auto colourOf = [](const QWidget* window) {
        return window->windowIcon().pixmap(2, 2).toImage().pixel(0, 0) & 0xFFFFFFu;
    };

    QtWindowSystem windows(kNoResources);
    const platform::WindowHandle dialog = windows.CreateDialogWindow(contract::kDialog, 0);
    QWidget* window = windows.Widget(dialog);
    windows.SetIcon(dialog, true, &kBlueIcon);
    windows.SetIcon(dialog, false, &kBlueIcon);
    windows.ShowWindow(dialog, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->windowIcon().isNull(); }));
    EXPECT_EQ(colourOf(window), 0x2060D0u);

    windows.SetIcon(dialog, true, &kRedIcon);
    windows.SetIcon(dialog, false, &kRedIcon);
    EXPECT_EQ(colourOf(window), 0xD02020u);
    windows.DestroyWindow(dialog);

    // A window first shown minimised is not painted, and gets them all the same.
    const platform::WindowHandle minimised = windows.CreateDialogWindow(contract::kDialog, 0);
    windows.SetIcon(minimised, true, &kBlueIcon);
    windows.Minimize(minimised);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows.Widget(minimised)->windowIcon().isNull(); }));
    windows.DestroyWindow(minimised);
}

// A text pushed into a box too narrow for it shows its start, as a number's digits are
// read from the left; a later push of a shorter text shows all of it.
TEST(QtWindowSystem, APushedTextShowsFromItsStart)
{
    QtDriver d;
    auto* edit = qobject_cast<QLineEdit*>(d.Qt().Widget(d.Control(contract::kName)));
    ASSERT_NE(edit, nullptr);
    for (const char* text : {"72440.9448818897637795275590551181102362204724409", "12"}) {
        d.Windows().SetText(d.Control(contract::kName), text);
        EXPECT_EQ(edit->cursorPosition(), 0) << text;
        EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), edit->width() / 4) << text;
    }
}

// An edit box's selection is shown only while it has the focus: moving on drops it, so a
// click into the box later starts a new selection rather than dragging the old one.
TEST(QtWindowSystem, ABoxShowsItsSelectionOnlyWhileItHasTheFocus)
{
    QtDriver d;
    d.Windows().SetText(d.Control(contract::kNotes), "first line\r\nsecond line");
    for (const int id : {contract::kNotes, contract::kName}) {
        d.Windows().SetText(d.Control(contract::kName), "some text");
        d.FocusOn(id);
        d.Windows().SelectAllText(d.Control(id));
        d.FocusOn(id == contract::kNotes ? contract::kName : contract::kNotes);
        QWidget* box = d.Qt().Widget(d.Control(id));
        const bool selected = id == contract::kNotes ? qobject_cast<QPlainTextEdit*>(box)->textCursor().hasSelection()
                                                     : qobject_cast<QLineEdit*>(box)->hasSelectedText();
        EXPECT_FALSE(selected) << id;
    }
}

// While its window is not active a box shows no selection: once it has had the focus, its
// inactive highlight is its base. A box not yet focused keeps the desktop's palette, as the
// toolkit repaints a control whose two states' colours differ each time its window
// activates, and every box would be drawn twice as the window first comes up.
TEST(QtWindowSystem, ABoxHidesItsSelectionWhileTheWindowIsInactive)
{
    QtDriver d;
    for (const int id : {contract::kSize, contract::kNotes}) { // neither focused as the window opened
        const QWidget* box = d.Qt().Widget(d.Control(id));
        EXPECT_EQ(box->palette(), QApplication::palette(box)) << id;
        d.FocusOn(id);
        EXPECT_EQ(box->palette().color(QPalette::Inactive, QPalette::Highlight),
                  box->palette().color(QPalette::Inactive, QPalette::Base))
            << id;
    }
}

// The help window as people use one: links lead on, Back and Forward (Alt+Left, Alt+Right,
// Backspace) retrace the way, the contents lists every topic, Ctrl+F and F3 find in the
// topic, Escape closes the find bar and then the window. It is as wide as a page of the
// desktop's font, and on the screen.
TEST(QtWindowSystem, HelpWindowGoesBackAndForthListsItsTopicsAndFinds)
{
    QtDriver d;
    const std::string path = WriteHelpToWalk();
    ASSERT_TRUE(d.Windows().WinHelp(d.Dialog(), path, platform::HelpCommand::Context, 0x20066));
    QWidget* window = d.Qt().HelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* help = window->findChild<QTextBrowser*>();
    ASSERT_NE(help, nullptr);
    const auto shows = [&](const char* title) { return help->toPlainText().startsWith(QString::fromUtf8(title)); };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, k, modifiers);
    };

    Q_EMIT help->anchorClicked(QUrl(QStringLiteral("topic:%1").arg(0x20064)));
    EXPECT_TRUE(shows("Other"));
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(shows("Main"));
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(shows("Other"));
    key(Qt::Key_Backspace);
    EXPECT_TRUE(shows("Main"));
    key(Qt::Key_Left, Qt::AltModifier); // nothing before the first page
    EXPECT_TRUE(shows("Main"));

    key(Qt::Key_Home, Qt::AltModifier);
    EXPECT_TRUE(shows("Contents"));
    for (const char* title : {"Main", "Other", "Third"})
        EXPECT_TRUE(help->toPlainText().contains(QString::fromUtf8(title))) << title;
    Q_EMIT help->anchorClicked(QUrl(QStringLiteral("topic:%1").arg(0x20064)));
    EXPECT_TRUE(shows("Other"));

    key(Qt::Key_F, Qt::ControlModifier);
    auto* find = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(find, nullptr);
    QTest::keyClicks(find, QStringLiteral("tank"));
    const int first = help->textCursor().selectionStart();
    EXPECT_EQ(help->textCursor().selectedText(), QStringLiteral("tank"));
    key(Qt::Key_F3);
    EXPECT_GT(help->textCursor().selectionStart(), first);
    key(Qt::Key_F3); // round to the first again
    EXPECT_EQ(help->textCursor().selectionStart(), first);

    key(Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    EXPECT_TRUE(window->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    const int column = QFontMetrics(help->font()).horizontalAdvance(QLatin1Char('x'));
    EXPECT_GE(help->width(), 50 * column);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

// The notices a window shows for a screen reader to read, by their texts, in order. They
// are watched as they show, which they do whether or not a reader listens.
class NoticesShown final : public QObject {
public:
    NoticesShown() { qApp->installEventFilter(this); }
    ~NoticesShown() override { qApp->removeEventFilter(this); }
    std::vector<QString> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QAccessibleInterface* told =
            event->type() == QEvent::Show ? QAccessible::queryAccessibleInterface(watched) : nullptr;
        if (told && told->role() == QAccessible::Notification)
            texts.push_back(told->text(QAccessible::Name));
        return false;
    }
};

// A screen reader finds a list's selection in its description, whoever chose it; it hears
// a read-only box's new text as a notice of its window, once for each change: every
// push of the framework's sets every box again.
TEST(QtWindowSystem, AListDescribesItsSelectionAndAReadOnlyBoxAnnouncesItsNewText)
{
    QtDriver d;
    QWidget* list = d.Qt().Widget(d.Control(contract::kList));
    d.FocusOn(contract::kList);
    d.Windows().ListSetSelection(d.Control(contract::kList), 0);
    EXPECT_EQ(list->accessibleDescription(), QStringLiteral("a"));
    d.Key(Qt::Key_Down);
    EXPECT_EQ(list->accessibleDescription(), QStringLiteral("b"));

    NoticesShown notices;
    const platform::WindowHandle notes = d.Control(contract::kNotes);
    for (const char* text : {"first\r\nsecond", "first\r\nsecond", "", "third"})
        d.Windows().SetText(notes, text);
    d.Windows().SetText(d.Control(contract::kName), "typed"); // a box the person fills is no news
    EXPECT_EQ(notices.texts, (std::vector<QString>{"first\nsecond", "third"}));
    // Shown only for the moment of telling: never among the controls a reader walks.
    for (QWidget* child : d.Qt().Widget(d.Dialog())->findChildren<QWidget*>()) {
        if (QAccessible::queryAccessibleInterface(child)->role() == QAccessible::Notification) {
            EXPECT_FALSE(child->isVisible());
        }
    }
}

// Records whether a box already held a selection as it took the focus.
class SelectedAtFocus final : public QObject {
public:
    explicit SelectedAtFocus(QWidget* box) : m_box(box) { box->installEventFilter(this); }
    bool selected = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* line = qobject_cast<QLineEdit*>(m_box);
            selected =
                line ? line->hasSelectedText() : qobject_cast<QPlainTextEdit*>(m_box)->textCursor().hasSelection();
        }
        return false;
    }

private:
    QWidget* m_box;
};

// A box the dialog manager moves into is selected before the focus arrives: a screen
// reader reads the box as the focus event finds it (sent after the focus-in), and a
// selection made after it silences the reader. A multi-line box has its caret on its
// first line, which a reader reads, and Down moves on to the next.
TEST(QtWindowSystem, ABoxIsSelectedBeforeTheFocusArrives)
{
    QtDriver d;
    d.Windows().SetText(d.Control(contract::kName), "12.5");
    d.Windows().SetText(d.Control(contract::kNotes), "first\r\nsecond");
    for (const auto& [box, from, byTab] :
         {std::tuple{contract::kName, contract::kGo, false}, std::tuple{contract::kNotes, contract::kSize, true}}) {
        SelectedAtFocus probe(d.Qt().Widget(d.Control(box)));
        d.FocusOn(from);
        if (byTab)
            d.Tab(false);
        else
            d.Alt('N');
        EXPECT_EQ(d.FocusId(), box);
        EXPECT_TRUE(probe.selected) << box;
    }
    auto* notes = qobject_cast<QPlainTextEdit*>(d.Qt().Widget(d.Control(contract::kNotes)));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->textCursor().selectedText(), QStringLiteral("first\u2029second"));
    EXPECT_EQ(notes->textCursor().position(), 0);
}

// In the help window, the link Tab reaches is a reader's focus, and each topic turned to
// afterwards, by a link or by Back, is said as it comes.
TEST(QtWindowSystem, TheHelpWindowFocusesTheLinkTabReachesAndAnnouncesEachNewTopic)
{
    QtDriver d;
    const std::string path = testing::TempDir() + "reefwise_help_reader.HLP";
    std::ofstream(path, std::ios::binary) << "title: Test Help\n"
                                             "topic 0x20066 Main\nSee [the other](0x20064) for a tank.\n"
                                             "topic 0x20064 Other\nA tank.\n";
    NoticesShown notices;
    ASSERT_TRUE(d.Windows().WinHelp(d.Dialog(), path, platform::HelpCommand::Context, 0x20066));
    QWidget* window = d.Qt().HelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* help = window->findChild<QTextBrowser*>();
    ASSERT_NE(help, nullptr);
    help->setFocus();
    QTest::keyClick(help, Qt::Key_Tab);
    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(help);
    ASSERT_EQ(document->childCount(), 1);
    EXPECT_EQ(document->child(0)->text(QAccessible::Name), QStringLiteral("the other"));
    EXPECT_TRUE(document->child(0)->state().focused);
    QTest::keyClick(help, Qt::Key_Return);
    QTest::keyClick(help, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(notices.texts, (std::vector<QString>{"Other", "Main"})); // the opening topic is read with its window
}

} // namespace
