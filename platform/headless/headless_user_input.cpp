// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "headless/headless_window_system.h"

#include <algorithm>
#include <cctype>

// The in-memory window system's side of a person's actions: the script that modal loops
// pull, and the keys, clicks and picks, answered by the dialog manager's rules.
namespace platform::headless {

namespace {

using key_dispatch::Key;
using key_dispatch::KeyAction;
using key_dispatch::KeyPress;

bool IsEdit(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }

std::string Named(int id) { return "control " + std::to_string(id); }

// A key as a failure names it.
std::string Named(const KeyPress& key)
{
    // The key's numeric value is the index, so the names must stay in the order of the Key
    // enumerators, and a new key needs a name here.
    static constexpr const char* kKeys[] = {"Tab",   "Enter", "Escape", "Up", "Down",   "Left",
                                            "Right", "Space", "F1",     "F4", "letter", "key"};
    std::string name = key.key == Key::Character && key.character != 0 ? std::string(1, key.character)
                                                                       : kKeys[static_cast<int>(key.key)];
    // Each modifier is put in front of the name so far, so Tab with all three held reads
    // "Ctrl+Alt+Shift+Tab".
    if (key.modifiers.shift)
        name = "Shift+" + name;
    if (key.modifiers.alt)
        name = "Alt+" + name;
    if (key.modifiers.control)
        name = "Ctrl+" + name;
    return name;
}

} // namespace

// --- the script ------------------------------------------------------------------------------

void HeadlessWindowSystem::QueueStep(std::function<void()> step) { m_steps.push_back(std::move(step)); }

std::size_t HeadlessWindowSystem::PendingSteps() const { return m_steps.size(); }

bool HeadlessWindowSystem::RunStepsUntil(const std::function<bool()>& done)
{
    // The condition is tested before each step, so steps left over once it holds stay queued for
    // whichever loop runs next. False means the script ran out first.
    while (!done()) {
        if (m_steps.empty())
            return false;
        // The step leaves the queue before it runs, because it may open another modal loop that
        // pulls from the same queue. Left at the front, it would be run again by that loop.
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
    return true;
}

// --- where the person is -----------------------------------------------------------------------

WindowHandle HeadlessWindowSystem::CurrentDialog() const
{
    // The innermost frame is looked at first. Frames of message boxes, whose dialog is 0, and
    // dialogs no longer in the table are passed over, so a box leaves the dialog behind it
    // current.
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
        if ((*it)->dialog != 0 && m_table.Find((*it)->dialog))
            return (*it)->dialog;
    // With no modal dialog running, the last dialog met in the table is taken.
    WindowHandle newest = 0; // handles are numbered as windows are made
    for (const auto& [handle, window] : m_table)
        if (window.IsDialog())
            newest = handle;
    return newest;
}

WindowHandle HeadlessWindowSystem::ControlWithId(WindowHandle dialog, int id) const
{
    const Window* d = m_table.FindDialog(dialog);
    if (!d)
        return 0;
    // An entry of 0 is skipped. Any other entry must be in the table, since the lookup is used
    // unchecked. The first control with the id wins.
    for (WindowHandle child : d->controls)
        if (child != 0 && m_table.Find(child)->control->id == id)
            return child;
    return 0;
}

int HeadlessWindowSystem::IdOf(WindowHandle control) const
{
    const Window* w = m_table.FindControl(control);
    return w ? w->control->id : 0;
}

MessageBoxRecord* HeadlessWindowSystem::OpenBox()
{
    // Only the innermost frame counts: a dialog opened on top of a message box means that no box
    // can be answered until that dialog ends.
    if (m_frames.empty() || m_frames.back()->dialog != 0)
        return nullptr;
    return &m_boxes[m_frames.back()->box];
}

const MessageBoxRecord* HeadlessWindowSystem::OpenBox() const
{
    // The cast lets both forms share one body. That body changes nothing, and the result is const
    // again.
    return const_cast<HeadlessWindowSystem*>(this)->OpenBox();
}

bool HeadlessWindowSystem::MessageBoxOpen() const { return OpenBox() != nullptr; }

std::string HeadlessWindowSystem::Blocked() const
{
    // The box is tested first because the dialog behind it still counts as current, and input must
    // not reach that dialog while the box is open.
    if (MessageBoxOpen())
        return "a message box is open";
    if (CurrentDialog() == 0)
        return "no dialog exists";
    return {};
}

std::vector<dialog_manager::ControlState> HeadlessWindowSystem::ControlStates(WindowHandle dialog) const
{
    return m_table.ControlStates(dialog, [](WindowHandle, const Window& control) {
        return Presence{control.native.visible, control.native.enabled};
    });
}

int HeadlessWindowSystem::FocusIndex(WindowHandle dialog) const { return m_table.IndexIn(dialog, m_focus); }

bool HeadlessWindowSystem::CanTakeFocus(WindowHandle control) const
{
    const Window* w = m_table.FindControl(control);
    return w && dialog_manager::CanTakeFocus({w->control, w->text, w->native.visible, w->native.enabled});
}

void HeadlessWindowSystem::FocusControl(WindowHandle control, bool selectAll)
{
    TakeFocus(control);
    const Window* w = m_table.FindControl(control);
    // Moving into an edit by keyboard selects its whole text, so the next character typed replaces
    // it.
    if (selectAll && w && IsEdit(w->control->kind))
        SelectAllText(control);
}

void HeadlessWindowSystem::Command(WindowHandle dialog, int id, int code)
{
    if (m_events)
        m_events->OnCommand(dialog, id, code);
}

void HeadlessWindowSystem::PressControl(WindowHandle control)
{
    // The handle must name an existing control, as the result is not checked here. Click tests
    // this before calling, and CarryOut takes its control from the dispatched action.
    Window* w = m_table.FindControl(control);
    const WindowHandle dialog = w->parentOrOwner;
    const int id = w->control->id;
    switch (w->control->kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        TakeFocus(control);
        // The command is sent last, because its handler may close the dialog and w may then be
        // gone.
        Command(dialog, id, kNotifyClicked);
        break;
    case ControlKind::AutoRadioButton:
        TakeFocus(control);
        // The whole group is updated before the click is sent, so the handler already sees the new
        // choice. Exactly the pressed member ends up checked.
        for (const WindowHandle member : m_table.RadioGroupOf(control))
            m_table.Find(member)->native.checked = member == control;
        Command(dialog, id, kNotifyClicked);
        break;
    case ControlKind::Edit:
    case ControlKind::MultiLineEdit:
        TakeFocus(control);
        // A click in an edit clears the selection and puts the caret after the last character.
        w->native.selFirst = w->native.selLast = static_cast<int>(w->text.size());
        break;
    case ControlKind::DropDownList:
        TakeFocus(control);
        break;
    default:
        break; // a plain static sends nothing
    }
}

// --- acting ----------------------------------------------------------------------------------

void HeadlessWindowSystem::Type(std::string_view text)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("Type: " + why);
    Window* w = m_table.FindControl(m_focus);
    if (!w || !IsEdit(w->control->kind))
        return Fail("Type: the focus is not on an edit box");
    // Typing into a read-only box is something a person can do, so it is ignored without a
    // failure, unlike typing with the focus elsewhere.
    if (w->control->readOnly)
        return; // a read-only box takes no typing
    Simulated& edit = w->native;
    // SelectText may leave the ends in reverse order, so they are sorted before the text is cut.
    const auto first = static_cast<std::size_t>(std::min(edit.selFirst, edit.selLast));
    const auto last = static_cast<std::size_t>(std::max(edit.selFirst, edit.selLast));
    // A single-line edit holds the system's default most; what would go beyond it is
    // refused whole, and nothing changes.
    const std::size_t kept = w->text.size() - (last - first);
    // With 10 characters of which 2 to 5 are selected, 7 are kept, and typing 4 more makes 11 to
    // hold against the limit. Multi-line edits are not limited here.
    if (w->control->kind == ControlKind::Edit && kept + text.size() > static_cast<std::size_t>(kEditTextLimit))
        return;
    w->text.replace(first, last - first, text);
    // The caret lands behind the new text: 4 characters typed at position 2 put it at 6, with
    // nothing selected.
    edit.selFirst = edit.selLast = static_cast<int>(first + text.size());
    // The text and caret are final before the notification, so a handler that reads the control
    // sees the result.
    Command(w->parentOrOwner, w->control->id, kNotifyEditChange);
}

void HeadlessWindowSystem::SelectText(WindowHandle edit, int first, int last)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("SelectText: " + why);
    Window* w = m_table.FindControl(edit);
    if (!w || !IsEdit(w->control->kind) || !CanTakeFocus(edit))
        return Fail("SelectText: " + Named(IdOf(edit)) + " is not an edit box the user can reach");
    const int size = static_cast<int>(w->text.size());
    TakeFocus(edit);
    // Ends outside the text are pulled in: 1 and 9 in "abc" become 1 and 3. Their order is kept,
    // since Type and TextSelection sort them.
    w->native.selFirst = std::clamp(first, 0, size);
    w->native.selLast = std::clamp(last, 0, size);
}

void HeadlessWindowSystem::Pick(WindowHandle list, int index)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("Pick: " + why);
    Window* w = m_table.FindControl(list);
    if (!w || w->control->kind != ControlKind::DropDownList || !CanTakeFocus(list))
        return Fail("Pick: " + Named(IdOf(list)) + " is not a list the user can reach");
    Simulated& box = w->native;
    // The index counts from 0, and -1 is refused, so a pick cannot clear the selection.
    if (index < 0 || index >= static_cast<int>(box.items.size()))
        return Fail("Pick: list " + std::to_string(w->control->id) + " has no item " + std::to_string(index));
    TakeFocus(list);
    // Only a change of selection is one: choosing the item already selected sends nothing.
    const bool changed = box.listSelection != index;
    // The selection is stored before the command is sent, so the handler reads the new item.
    box.listSelection = index;
    if (changed)
        Command(w->parentOrOwner, w->control->id, kNotifySelChange);
}

void HeadlessWindowSystem::Click(WindowHandle control)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("Click: " + why);
    const Window* w = m_table.FindControl(control);
    // Visible and enabled is enough here. A click on a static text is therefore no failure, and
    // PressControl does nothing with it.
    if (!w || !w->native.visible || !w->native.enabled)
        return Fail("Click: " + Named(IdOf(control)) + " is missing, hidden or disabled");
    PressControl(control);
}

void HeadlessWindowSystem::Press(const KeyPress& key)
{
    // An open box gets the key first. A key it does not take falls through to Blocked, which
    // reports the box as a failure.
    if (const MessageBoxRecord* box = OpenBox(); box && PressInMessageBox(*box, key))
        return;
    if (const std::string why = Blocked(); !why.empty())
        return Fail(Named(key) + ": " + why);
    const WindowHandle dialog = CurrentDialog();
    // The dispatcher only decides, from the control states and focus passed to it. CarryOut then
    // makes the changes.
    CarryOut(dialog, key, key_dispatch::Dispatch(key, ControlStates(dialog), FocusIndex(dialog)));
}

// A message box's own keys: Enter and Escape answer it, F1 asks for help on its owner; any
// other key finds the box in front of the dialog.
bool HeadlessWindowSystem::PressInMessageBox(const MessageBoxRecord& box, const KeyPress& key)
{
    // Enter or Escape with a modifier does not answer the box. F1 is let through with its
    // modifiers, so that the event's receiver can judge them.
    if (key.modifiers.Any() && key.key != Key::F1)
        return false;
    switch (key.key) {
    case Key::Enter:
        Answer(dialog_manager::BoxEnterAnswer(box.buttons));
        return true;
    case Key::Escape:
        // An answer of 0 means that Escape has no button to stand for. The key is still taken, and
        // the box stays open.
        if (const int answer = dialog_manager::BoxEscapeAnswer(box.buttons))
            Answer(answer);
        return true;
    case Key::F1:
        if (m_events)
            m_events->OnHelpKey(box.owner, key.modifiers);
        return true;
    default:
        return false;
    }
}

void HeadlessWindowSystem::CarryOut(WindowHandle dialog, const KeyPress& key, const KeyAction& action)
{
    // The control is looked up only when a case asks for it, because not every action carries an
    // index.
    const auto control = [&] { return m_table.ControlAt(dialog, action.index); };
    switch (action.kind) {
    case KeyAction::Kind::PassOn:
        return ControlKey(key);
    case KeyAction::Kind::Nothing:
        return;
    case KeyAction::Kind::Focus:
        return FocusControl(control(), true);
    case KeyAction::Kind::Command:
        // A negative index means that the command has no button to press. It is then sent by its
        // id alone, and the focus stays where it was.
        if (action.index >= 0)
            return PressControl(control()); // the button pressed by its letter takes the focus
        return Command(dialog, action.command, kNotifyClicked);
    case KeyAction::Kind::CheckRadio:
        return PressControl(control()); // focused, checked, then clicked
    case KeyAction::Kind::MoveToRadio:
        // Arriving on a radio button that is already checked moves only the focus. Pressing it
        // would send the dialog a click with nothing changed.
        if (m_table.Find(control())->native.checked)
            return TakeFocus(control());
        return PressControl(control());
    case KeyAction::Kind::Help:
        // Help is asked for the focused control, or for the dialog itself when nothing has the
        // focus.
        if (m_events)
            m_events->OnHelpKey(m_focus != 0 ? m_focus : dialog, key.modifiers);
        return;
    case KeyAction::Kind::SystemMenu:
        return; // no menu opens here: a test chooses its item with ChooseSystemMenuItem
    case KeyAction::Kind::Close:
        return SendSysCommand(kSysCommandClose);
    }
}

// The focused control's own keys, as the system's controls take them: an edit types a
// character, and Enter when it is a multi-line one that wants it (a read-only one ignores
// both); a list moves its selection by an arrow, or to the next item a letter starts.
void HeadlessWindowSystem::ControlKey(const KeyPress& key)
{
    Window* w = m_table.FindControl(m_focus);
    if (!w || key.modifiers.Any())
        return;
    const ControlKind kind = w->control->kind;
    if (IsEdit(kind) && key.key == Key::Character)
        return Type(std::string(1, key.character));
    // The line break goes through Type, so it replaces the selection and respects a read-only box
    // as any other text does.
    if (kind == ControlKind::MultiLineEdit && key.key == Key::Enter)
        return Type("\r\n");
    if (kind != ControlKind::DropDownList)
        return;
    Simulated& box = w->native;
    const int count = static_cast<int>(box.items.size());
    int chosen = box.listSelection;
    // Arrows stop at the ends and do not wrap. On the last of three items, Down gives min(2, 3) =
    // 2, so nothing changes.
    if (key.key == Key::Up || key.key == Key::Left)
        chosen = std::max(0, chosen - 1);
    else if (key.key == Key::Down || key.key == Key::Right)
        chosen = std::min(count - 1, chosen + 1);
    else if (key.key == Key::Character)
        chosen = ItemStartingWith(box, key.character);
    // Other keys leave chosen as it was, so they end here too. A negative value means that nothing
    // is selected.
    if (chosen < 0 || chosen == box.listSelection)
        return;
    box.listSelection = chosen;
    Command(w->parentOrOwner, w->control->id, kNotifySelChange);
}

// The first item after the selection, wrapping, whose text starts with letter in either
// case; the selection when none does.
int HeadlessWindowSystem::ItemStartingWith(const Simulated& box, char letter)
{
    const int count = static_cast<int>(box.items.size());
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold.
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (int step = 1; step <= count; ++step) {
        // With three items and 2 selected, step 1 gives 3 % 3 = 0. With no selection, -1 + 1
        // starts at item 0. The last step returns to the selected item itself, so a lone match
        // changes nothing.
        const int i = ((box.listSelection + step) % count + count) % count;
        const std::string& item = box.items[static_cast<std::size_t>(i)];
        if (!item.empty() && lower(item.front()) == lower(letter))
            return i;
    }
    return box.listSelection;
}

void HeadlessWindowSystem::SendSysCommand(unsigned command)
{
    // The menu, the close box and the minimise box all send through here, so an open message box
    // stops each of them.
    if (const std::string why = Blocked(); !why.empty())
        return Fail("system command: " + why);
    if (m_events)
        m_events->OnSysCommand(CurrentDialog(), command);
}

void HeadlessWindowSystem::ChooseSystemMenuItem(unsigned command)
{
    const auto menu = SystemMenu(CurrentDialog());
    // Separators are left out of the match, so the command value stored in one cannot be chosen by
    // mistake.
    const bool held = std::any_of(menu.begin(), menu.end(), [&](const SystemMenuItem& item) {
        return !item.separator && item.command == command;
    });
    if (!held)
        return Fail("ChooseSystemMenuItem: the system menu holds no command " + std::to_string(command));
    SendSysCommand(command);
}

void HeadlessWindowSystem::ClickCloseBox()
{
    const Window* d = m_table.FindDialog(CurrentDialog());
    // The close box comes with the system menu, so the template's sysMenu flag decides. The lookup
    // is null when no dialog exists, which fails the same way.
    if (!d || !d->dialog->sysMenu)
        return Fail("CloseBox: the dialog has no close box");
    SendSysCommand(kSysCommandClose);
}

void HeadlessWindowSystem::ClickMinimizeBox()
{
    const Window* d = m_table.FindDialog(CurrentDialog());
    if (!d || !d->dialog->minimizeBox)
        return Fail("Minimize: the dialog has no minimise box");
    SendSysCommand(kSysCommandMinimize);
}

void HeadlessWindowSystem::ClickMinimized()
{
    const Window* d = m_table.FindDialog(CurrentDialog());
    // Only a minimised dialog can be restored this way, so a script that restores too early fails
    // instead of sending a stray command.
    if (!d || !d->native.minimized)
        return Fail("Restore: the dialog is not minimised");
    SendSysCommand(kSysCommandRestore);
}

void HeadlessWindowSystem::Repaint()
{
    const WindowHandle dialog = CurrentDialog();
    // Only a missing dialog stops a repaint. An open message box does not, as painting is no input
    // from the person.
    if (dialog == 0)
        return Fail("Repaint: no dialog exists");
    // A default paint is recorded when no receiver is set or when the receiver reports that it did
    // not paint.
    if (!m_events || !m_events->OnPaint(dialog))
        m_paints.push_back({PaintRecord::Kind::DefaultPaint, 0, 0, nullptr});
}

void HeadlessWindowSystem::HoldMouse(WindowHandle window)
{
    if (!m_table.Find(window))
        return Fail("Capture: no such window");
    // Only the holder is recorded, and no event is sent.
    m_capture = window;
}

void HeadlessWindowSystem::Notify(WindowHandle control, int code)
{
    const Window* w = m_table.FindControl(control);
    if (!w)
        return Fail("Notify: no such control");
    // The code is sent as given, without changing the control or testing for an open box, so a
    // script can raise notifications that the other actions do not produce.
    Command(w->parentOrOwner, w->control->id, code);
}

void HeadlessWindowSystem::Answer(int buttonId)
{
    MessageBoxRecord* box = OpenBox();
    if (!box)
        return Fail("Answer: no message box is open");
    if (!dialog_manager::BoxHasButton(box->buttons, buttonId))
        return Fail("Answer: the box \"" + box->text + "\" has no button " + std::to_string(buttonId));
    // Storing the answer is all that happens here, and the box's frame is not removed by this
    // call.
    box->answer = buttonId;
}

// --- seeing ----------------------------------------------------------------------------------

std::vector<std::string> HeadlessWindowSystem::Items(WindowHandle list) const
{
    const Window* w = m_table.Find(list);
    return w ? w->native.items : std::vector<std::string>{};
}

std::pair<int, int> HeadlessWindowSystem::TextSelection(WindowHandle edit) const
{
    const Window* w = m_table.Find(edit);
    if (!w)
        return {0, 0};
    const Simulated& box = w->native;
    // The ends come out sorted, so a selection made from 5 back to 2 reads as 2 and 5. Equal ends
    // are a caret.
    return {std::min(box.selFirst, box.selLast), std::max(box.selFirst, box.selLast)};
}

} // namespace platform::headless
