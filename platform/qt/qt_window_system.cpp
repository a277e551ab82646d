// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt_window_system.h"

#include "edge_text.h"
#include "help_file.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace platform::qt {

namespace {

constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;
constexpr int kStandardIconSize = 32;

QString ToQt(std::string_view bytes)
{
    const std::u16string text = DecodeSingleByte(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A drop-down list's items, owned by its widget. The names are kept byte for byte as added,
// packed into blocks that never move, and become text only when the widget asks for one,
// to draw or measure it: a catalogue of many thousand names costs no toolkit item and no
// string each. Items are added out of the widget's sight and shown to it in one batch
// (ShowAdded), so it hears of many thousand new rows once.
class ItemListModel final : public QAbstractListModel {
public:
    explicit ItemListModel(QObject* parent) : QAbstractListModel(parent) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    std::string_view At(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    void Add(std::string_view text)
    {
        if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < text.size())
            m_blocks.emplace_back().reserve(std::max(kBlockBytes, text.size()));
        // Within its capacity a block keeps its place, so the items already in it stay put.
        std::string& block = m_blocks.back();
        const std::size_t begin = block.size();
        block.append(text);
        m_items.emplace_back(block.data() + begin, text.size());
    }
    void Reserve(int items) { m_items.reserve(m_items.size() + static_cast<std::size_t>(items)); }
    bool HasUnshown() const { return m_shown < Count(); }
    void ShowAdded()
    {
        if (!HasUnshown())
            return;
        beginInsertRows(QModelIndex(), m_shown, Count() - 1);
        m_shown = Count();
        endInsertRows();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_shown; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_shown || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return ToQt(At(index.row()));
    }

private:
    static constexpr std::size_t kBlockBytes = 16 * 1024;
    std::deque<std::string> m_blocks; // a deque never moves its elements as it grows
    std::vector<std::string_view> m_items;
    int m_shown = 0; // the first items the widget knows of
};

std::string FromQt(const QString& text)
{
    return EncodeWindows1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())));
}

// The letter after a single "&", upper-cased, or 0.
char Mnemonic(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// The text as a person reads it: "&&" is "&", a single "&" marks the next letter.
std::string WithoutMnemonic(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain.push_back(text[i]);
    }
    return plain;
}

bool IsEditKind(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }
bool IsPushKind(ControlKind kind) { return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton; }
bool TakesFocus(ControlKind kind)
{
    return kind != ControlKind::StaticText && kind != ControlKind::StaticIcon && kind != ControlKind::GroupBox;
}

// A multi-line edit shows "\n" line ends; the framework speaks CR LF.
QString ToEditorLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::optional<std::string> ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(kMaxHelpFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

// --- the window system ----------------------------------------------------------------------

class DialogWidget;

class QtWindowSystem::Impl final : public QObject {
public:
    struct SystemMenuEntry {
        unsigned command = 0; // 0 for a separator
        QString text;
    };
    struct ModalRun {
        QEventLoop loop;
        int result = 0;
    };
    struct Window {
        bool isDialog = false;
        WindowHandle parentOrOwner = 0;
        int baseX = 6, baseY = 13; // a dialog's pixels per 4 horizontal, 8 vertical dialog units
        int index = -1; // template entry of a control
        QPointer<QWidget> widget;
        const DialogTemplate* dialog = nullptr;
        const ControlTemplate* control = nullptr;
        std::vector<WindowHandle> controls; // a dialog's, in template order
        // A dialog's own state.
        bool enabled = true;
        WindowHandle focus = 0; // the control that has, or last had, or will get the focus
        std::vector<SystemMenuEntry> systemMenu;
        ModalRun* run = nullptr;
        std::optional<int> endedEarly; // EndModal before RunModal
        const IconResource* bigIcon = nullptr;
        const IconResource* smallIcon = nullptr;
        bool iconsPending = false; // set while not yet shown; handed over just after it is
        // Text as the framework last set it, returned byte for byte while what the control
        // shows is still exactly that text.
        std::string bytes;
        QString shown;
        bool hasBytes = false;
        ItemListModel* items = nullptr; // a list's items; the widget owns them
    };

    explicit Impl(const ResourceModule& resources) : m_resources(resources)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { NoteFocus(now); });
        const QFontMetrics metrics(QApplication::font());
        const int alphabet = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        m_baseX = std::max(1, (alphabet / 26 + 1) / 2);
        m_baseY = std::max(1, metrics.height());
    }

    ~Impl() override
    {
        qApp->removeEventFilter(this);
        delete m_help;
        for (auto& [handle, window] : m_windows) {
            if (window.isDialog && window.parentOrOwner == 0)
                delete window.widget;
        }
    }

    Window* Find(WindowHandle handle)
    {
        const auto it = m_windows.find(handle);
        return it == m_windows.end() ? nullptr : &it->second;
    }
    Window* FindDialog(WindowHandle handle)
    {
        Window* w = Find(handle);
        return w && w->isDialog ? w : nullptr;
    }
    Window* FindControl(WindowHandle handle)
    {
        Window* w = Find(handle);
        return w && !w->isDialog && w->widget ? w : nullptr;
    }
    WindowHandle HandleOf(const QObject* object) const
    {
        for (; object; object = object->parent()) {
            const auto it = m_handles.find(object);
            if (it != m_handles.end())
                return it->second;
        }
        return 0;
    }
    WindowHandle DialogOf(WindowHandle handle)
    {
        const Window* w = Find(handle);
        if (!w)
            return 0;
        return w->isDialog ? handle : w->parentOrOwner;
    }

    static int PixelsX(const Window& dialog, int units) { return (units * dialog.baseX + 2) / 4; }
    static int PixelsY(const Window& dialog, int units) { return (units * dialog.baseY + 4) / 8; }

    WindowHandle Create(const DialogTemplate& dialog, WindowHandle owner);
    QWidget* CreateControl(const DialogTemplate& dialog, std::size_t index, QWidget* parent,
                           WindowHandle dialogHandle);
    void Destroy(WindowHandle handle);
    void LinkLabels(Window& dialog);
    void LayOut(Window& dialog);
    void SetTextOf(Window& window, std::string_view bytes);
    QString CurrentText(const Window& window) const;
    std::string TextOf(const Window& window) const;

    // The dialog manager.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HandleKey(WindowHandle dialog, QKeyEvent* key, bool onlyClaim);
    void MoveFocus(WindowHandle dialog, bool backward);
    void FocusByDialogManager(WindowHandle control, Qt::FocusReason reason);
    static void GiveProgramFocus(QWidget* control);
    bool PressMnemonic(WindowHandle dialog, char letter, bool perform);
    void ClickRadio(WindowHandle radio);
    void MoveInRadioGroup(WindowHandle radio, bool backward);
    std::vector<WindowHandle> RadioGroup(WindowHandle radio);
    bool CanTakeFocus(WindowHandle control);
    WindowHandle FocusedControl(WindowHandle dialog);
    void NoteFocus(QWidget* now);
    void ShowDefaultButton(const Window& dialog, WindowHandle focusedButton);
    void OpenSystemMenu(WindowHandle dialog, const QPoint& where);

    // Events, sent only when someone listens.
    void Command(WindowHandle dialog, int id, int code)
    {
        if (m_events)
            m_events->OnCommand(dialog, id, code);
    }
    void SysCommand(WindowHandle dialog, unsigned command)
    {
        if (m_events)
            m_events->OnSysCommand(dialog, command);
    }
    void HelpKey(WindowHandle window, Qt::KeyboardModifiers modifiers)
    {
        if (!m_events)
            return;
        KeyModifiers held;
        held.shift = modifiers.testFlag(Qt::ShiftModifier);
        held.control = modifiers.testFlag(Qt::ControlModifier);
        held.alt = modifiers.testFlag(Qt::AltModifier);
        m_events->OnHelpKey(window, held);
    }

    // Painting inside a dialog's paintEvent.
    bool Paint(WindowHandle dialog, QWidget* widget);
    const QPixmap& Picture(const IconImage& image);
    const IconImage* ImageOfSize(const IconResource* icon, int size) const;
    QIcon WindowIcon(const Window& dialog);
    void ApplyIcons(Window& dialog);
    void Shown(WindowHandle dialog);

    void FlushItems(Window& list);
    void FlushAllItems(Window& dialog);
    QMargins EstimatedFrameMargins() const;

    // Help.
    bool ShowHelp(const std::string& path, std::uint32_t context);
    void ShowTopic(const HelpTopic& topic);

    const ResourceModule& m_resources;
    WindowEvents* m_events = nullptr;
    std::map<WindowHandle, Window> m_windows;
    std::map<const QObject*, WindowHandle> m_handles;
    WindowHandle m_nextHandle = 1;
    std::vector<WindowHandle> m_modalStack; // running modal dialogs, innermost last
    struct OpenBox {
        QMessageBox* box;
        WindowHandle owner;
    };
    std::vector<OpenBox> m_boxes; // innermost last
    std::map<const IconImage*, QPixmap> m_pictures;
    int m_baseX = 6, m_baseY = 13;
    // The painting in progress: the dialog whose paintEvent runs, and the painter once begun.
    WindowHandle m_paintingDialog = 0;
    QWidget* m_paintingWidget = nullptr;
    std::optional<QPainter> m_painter;
    bool m_waitCursor = false;
    // The help window and the file it shows.
    QPointer<QTextBrowser> m_help;
    HelpFile m_helpFile;
};

// A dialog window: fixed size, and it hands painting, closing and its context menu to the
// window system.
class DialogWidget final : public QWidget {
public:
    DialogWidget(QtWindowSystem::Impl& windows, WindowHandle handle, QWidget* owner, Qt::WindowFlags flags)
        : QWidget(owner, flags), m_windows(windows), m_handle(handle)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        m_windows.Shown(m_handle);
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_windows.Paint(m_handle, this))
            QWidget::paintEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The close box and the window manager's close both become SC_CLOSE; the framework
        // decides what closing means, and destroys the window itself.
        event->ignore();
        const auto* dialog = m_windows.FindDialog(m_handle);
        if (dialog && dialog->enabled)
            m_windows.SysCommand(m_handle, kSysCommandClose);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (event->reason() == QContextMenuEvent::Mouse)
            m_windows.OpenSystemMenu(m_handle, event->globalPos());
    }

private:
    QtWindowSystem::Impl& m_windows;
    WindowHandle m_handle;
};

// A drop-down list, whose size the dialog template fixes. Its size hints are those of an
// empty list, taken once when it is made, so no measuring ever reads the items (a catalogue
// can hold many thousand, each made into text to be measured); its popup lays the rows out
// as one height, for the same reason. The popup is a list of the toolkit's usual few rows
// (the session's style keeps it from growing as tall as the screen), with a scroll bar when
// the template asks for one, so a mouse reaches any item of a long catalogue.
class ListBox final : public QComboBox {
public:
    ListBox(QWidget* parent, bool scrollBar)
        : QComboBox(parent), m_emptyHint(QComboBox::sizeHint()), m_scrollBar(scrollBar)
    {
    }

    QSize sizeHint() const override { return m_emptyHint; }
    QSize minimumSizeHint() const override { return m_emptyHint; }
    void showPopup() override
    {
        if (auto* rows = qobject_cast<QListView*>(view())) {
            rows->setUniformItemSizes(true);
            rows->setVerticalScrollBarPolicy(m_scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        }
        QComboBox::showPopup();
    }

protected:
    // The wheel turned over a list on the way to somewhere else must not choose a tank: only
    // the list with the focus takes it.
    void wheelEvent(QWheelEvent* event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }

private:
    QSize m_emptyHint;
    bool m_scrollBar;
};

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

WindowHandle QtWindowSystem::Impl::Create(const DialogTemplate& dialog, WindowHandle owner)
{
    Window* ownerWindow = owner ? FindDialog(owner) : nullptr;
    if (owner && !ownerWindow)
        return 0;
    const WindowHandle handle = m_nextHandle++;
    Qt::WindowFlags flags = (dialog.appWindow || !ownerWindow ? Qt::Window : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.sysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    // An owned dialog is a child window of its owner: it stays above the owner, has no
    // task-bar entry of its own, and the owner takes no input while it is open.
    QWidget* ownerWidget = ownerWindow ? ownerWindow->widget.data() : nullptr;
    auto* widget = new DialogWidget(*this, handle, ownerWidget, flags);
    if (ownerWidget)
        widget->setWindowModality(Qt::WindowModal);
    Window& entry = m_windows[handle];
    entry.isDialog = true;
    entry.baseX = m_baseX;
    entry.baseY = m_baseY;
    entry.parentOrOwner = ownerWidget ? owner : 0;
    entry.widget = widget;
    entry.dialog = &dialog;
    m_handles[widget] = handle;
    SetTextOf(entry, dialog.caption);
    for (std::size_t i = 0; i < dialog.controls.size(); ++i)
        CreateControl(dialog, i, widget, handle);
    LinkLabels(*Find(handle));
    LayOut(*Find(handle));
    // Shown or hidden once placed: a control shown before it has a size is first sized to
    // its contents by the toolkit, a measuring whose result the layout throws away.
    for (const WindowHandle control : entry.controls) {
        const Window& placed = *Find(control);
        placed.widget->setVisible(placed.control->visible);
    }
    return handle;
}

QWidget* QtWindowSystem::Impl::CreateControl(const DialogTemplate& dialog, std::size_t index,
                                            QWidget* parent, WindowHandle dialogHandle)
{
    const ControlTemplate& control = dialog.controls[index];
    const WindowHandle handle = m_nextHandle++;
    QWidget* widget = nullptr;
    ItemListModel* items = nullptr;
    switch (control.kind) {
    case ControlKind::StaticText: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(control.wordWrap);
        widget = label;
        break;
    }
    case ControlKind::StaticIcon: {
        auto* picture = new QLabel(parent);
        for (const IconResource& icon : m_resources.icons) {
            const IconImage* image = icon.id == control.iconId ? ImageOfSize(&icon, kStandardIconSize) : nullptr;
            if (image)
                picture->setPixmap(Picture(*image));
        }
        widget = picture;
        break;
    }
    case ControlKind::GroupBox:
        widget = new QGroupBox(parent);
        break;
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(control.border);
        edit->setMaxLength(std::numeric_limits<int>::max()); // the boxes take text of any length
        edit->setReadOnly(control.readOnly);
        connect(edit, &QLineEdit::textEdited, this,
                [this, dialogHandle, id = control.id] { Command(dialogHandle, id, kNotifyEditChange); });
        widget = edit;
        break;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(control.readOnly);
        if (control.readOnly)
            edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(control.autoHScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(control.vscroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (!control.border)
            edit->setFrameShape(QFrame::NoFrame);
        // textChanged fires for SetText as well; only a change the user made is reported.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, dialogHandle, id = control.id] {
            if (!edit->signalsBlocked() && !edit->isReadOnly() && edit->hasFocus())
                Command(dialogHandle, id, kNotifyEditChange);
        });
        widget = edit;
        break;
    }
    case ControlKind::DropDownList: {
        auto* list = new ListBox(parent, control.vscroll);
        list->setEditable(false);
        items = new ItemListModel(list);
        list->setModel(items);
        connect(list, &QComboBox::activated, this,
                [this, dialogHandle, id = control.id] { Command(dialogHandle, id, kNotifySelChange); });
        widget = list;
        break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(parent);
        // Enter belongs to the dialog manager, not to whichever button has the focus.
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        connect(button, &QPushButton::clicked, this,
                [this, dialogHandle, id = control.id] { Command(dialogHandle, id, kNotifyClicked); });
        widget = button;
        break;
    }
    case ControlKind::AutoRadioButton: {
        auto* radio = new QRadioButton(parent);
        // The group is the template's, not every radio button of the parent widget.
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, handle] { ClickRadio(handle); });
        widget = radio;
        break;
    }
    }

    widget->setFocusPolicy(TakesFocus(control.kind) ? Qt::StrongFocus : Qt::NoFocus);
    widget->setEnabled(!control.disabled);

    Window& entry = m_windows[handle];
    entry.parentOrOwner = dialogHandle;
    entry.index = static_cast<int>(index);
    entry.widget = widget;
    entry.control = &control;
    entry.items = items;
    m_handles[widget] = handle;
    Find(dialogHandle)->controls.push_back(handle);
    return widget;
}

// Labels name the control that follows them: for the mnemonic's underline and for screen
// readers, which read a box by its label and the results box by its group box.
void QtWindowSystem::Impl::LinkLabels(Window& dialog)
{
    const auto& controls = dialog.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Window& control = *Find(controls[i]);
        const ControlKind kind = control.control->kind;
        if (kind == ControlKind::StaticText && !control.control->noPrefix && i + 1 < controls.size()) {
            const Window& next = *Find(controls[i + 1]);
            if (TakesFocus(next.control->kind))
                static_cast<QLabel*>(control.widget.data())->setBuddy(next.widget);
        }
        SetTextOf(control, control.control->text);
        const bool namedByNeighbour = IsEditKind(kind) || kind == ControlKind::DropDownList;
        if (namedByNeighbour && i > 0) {
            const Window& previous = *Find(controls[i - 1]);
            const ControlKind previousKind = previous.control->kind;
            if (previousKind == ControlKind::StaticText || previousKind == ControlKind::GroupBox) {
                QString name = ToQt(WithoutMnemonic(previous.bytes)).trimmed();
                if (name.endsWith(QLatin1Char(':')))
                    name.chop(1);
                control.widget->setAccessibleName(name);
            }
        }
    }
}

// Dialog units follow the desktop's font. Where that font runs wider than the template was
// drawn for, the whole dialog widens in proportion until no caption is cut off, so the
// layout keeps its shape at any font and scale.
void QtWindowSystem::Impl::LayOut(Window& dialog)
{
    constexpr int kMostWidening = 3; // in halves: at most one and a half times as wide
    // Measured as they will be drawn: the style may change a control's font or margins as
    // it polishes it, which it does to the dialog and all its controls at once.
    dialog.widget->ensurePolished();
    int baseX = dialog.baseX;
    for (const WindowHandle handle : dialog.controls) {
        const Window& control = *Find(handle);
        const ControlKind kind = control.control->kind;
        const bool oneLine = (kind == ControlKind::StaticText && !control.control->wordWrap) ||
                             kind == ControlKind::AutoRadioButton;
        const int units = control.control->cx;
        if (!oneLine || units <= 0)
            continue;
        const int needed = control.widget->sizeHint().width();
        baseX = std::max(baseX, (4 * needed - 2 + units - 1) / units);
    }
    dialog.baseX = std::min(baseX, dialog.baseX * kMostWidening / 2);

    for (const WindowHandle handle : dialog.controls) {
        const Window& control = *Find(handle);
        const ControlTemplate& t = *control.control;
        QRect geometry(PixelsX(dialog, t.x), PixelsY(dialog, t.y), PixelsX(dialog, t.cx), PixelsY(dialog, t.cy));
        if (t.kind == ControlKind::DropDownList)
            geometry.setHeight(control.widget->sizeHint().height()); // the template's height holds the dropped list
        if (t.kind == ControlKind::StaticIcon) {
            const auto* picture = static_cast<QLabel*>(control.widget.data());
            if (!picture->pixmap().isNull())
                geometry.setSize(picture->pixmap().size()); // an icon control takes its icon's size
        }
        control.widget->setGeometry(geometry);
    }
    const DialogTemplate& t = *dialog.dialog;
    dialog.widget->setFixedSize(PixelsX(dialog, t.cx), PixelsY(dialog, t.cy));
    dialog.widget->move(PixelsX(dialog, t.x), PixelsY(dialog, t.y));
}

void QtWindowSystem::Impl::SetTextOf(Window& window, std::string_view bytes)
{
    QWidget* widget = window.widget;
    const QString text = ToQt(bytes);
    if (window.isDialog) {
        widget->setWindowTitle(text);
    } else {
        switch (window.control->kind) {
        case ControlKind::StaticText: {
            auto* label = static_cast<QLabel*>(widget);
            // Without a buddy the toolkit shows "&" as it stands, so the marks go here.
            const bool marks = !window.control->noPrefix && label->buddy() == nullptr;
            label->setText(marks ? ToQt(WithoutMnemonic(bytes)) : text);
            break;
        }
        case ControlKind::GroupBox:
            static_cast<QGroupBox*>(widget)->setTitle(text);
            break;
        case ControlKind::Edit:
            static_cast<QLineEdit*>(widget)->setText(text);
            break;
        case ControlKind::MultiLineEdit: {
            const QSignalBlocker quiet(widget);
            static_cast<QPlainTextEdit*>(widget)->setPlainText(ToEditorLines(text));
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::AutoRadioButton:
            static_cast<QAbstractButton*>(widget)->setText(text);
            break;
        case ControlKind::DropDownList: // a drop-down list shows its selection only
        case ControlKind::StaticIcon:
            return;
        }
    }
    window.bytes = bytes;
    window.shown = CurrentText(window);
    window.hasBytes = true;
}

QString QtWindowSystem::Impl::CurrentText(const Window& window) const
{
    const QWidget* widget = window.widget;
    if (window.isDialog)
        return widget->windowTitle();
    switch (window.control->kind) {
    case ControlKind::StaticText:
        return static_cast<const QLabel*>(widget)->text();
    case ControlKind::GroupBox:
        return static_cast<const QGroupBox*>(widget)->title();
    case ControlKind::Edit:
        return static_cast<const QLineEdit*>(widget)->text();
    case ControlKind::MultiLineEdit:
        return static_cast<const QPlainTextEdit*>(widget)->toPlainText();
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoRadioButton:
        return static_cast<const QAbstractButton*>(widget)->text();
    case ControlKind::DropDownList:
        return static_cast<const QComboBox*>(widget)->currentText();
    case ControlKind::StaticIcon:
        break;
    }
    return {};
}

std::string QtWindowSystem::Impl::TextOf(const Window& window) const
{
    if (!window.isDialog && window.control->kind == ControlKind::DropDownList) {
        const int selection = static_cast<const QComboBox*>(window.widget.data())->currentIndex();
        return selection >= 0 && selection < window.items->Count() ? std::string(window.items->At(selection)) : "";
    }
    const QString now = CurrentText(window);
    if (window.hasBytes && now == window.shown)
        return window.bytes;
    if (!window.isDialog && window.control->kind == ControlKind::MultiLineEdit) {
        QString lines = now;
        lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return FromQt(lines);
    }
    return FromQt(now);
}

void QtWindowSystem::Impl::Destroy(WindowHandle handle)
{
    Window* window = Find(handle);
    if (!window)
        return;
    if (!window->isDialog) {
        if (Window* dialog = Find(window->parentOrOwner))
            std::replace(dialog->controls.begin(), dialog->controls.end(), handle, WindowHandle{0});
        m_handles.erase(window->widget.data());
        delete window->widget.data();
        m_windows.erase(handle);
        return;
    }
    // Owned windows go before their owner, as on any desktop.
    std::vector<WindowHandle> owned;
    for (const auto& [other, entry] : m_windows) {
        if (entry.isDialog && entry.parentOrOwner == handle)
            owned.push_back(other);
    }
    for (const WindowHandle other : owned)
        Destroy(other);
    if (m_events)
        m_events->OnDestroy(handle);
    window = Find(handle);
    if (!window)
        return;
    if (window->run)
        window->run->loop.exit();
    for (const WindowHandle control : window->controls) {
        if (const Window* entry = Find(control))
            m_handles.erase(entry->widget.data());
        m_windows.erase(control);
    }
    QWidget* widget = window->widget;
    m_handles.erase(widget);
    m_windows.erase(handle);
    delete widget;
}

// --- the dialog manager -------------------------------------------------------------------------

bool QtWindowSystem::Impl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool isKey = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    const bool isInput = isKey || type == QEvent::KeyRelease || type == QEvent::MouseButtonPress ||
                         type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
                         type == QEvent::Wheel || type == QEvent::ContextMenu;
    if (!isInput || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* top = widget->window();
    for (const OpenBox& open : m_boxes) {
        if (top != open.box || !isKey)
            continue;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1)
            return false;
        // F1 in a message box asks for help on it; the box stays open.
        if (type == QEvent::KeyPress)
            HelpKey(open.owner, key->modifiers());
        key->accept();
        return true;
    }
    const WindowHandle dialog = HandleOf(top);
    const Window* entry = FindDialog(dialog);
    if (!entry || entry->widget != top)
        return false;
    if (!entry->enabled)
        return true; // a disabled window takes no input
    if (!isKey)
        return false;
    // A key the focused control leaves travels on to its parents; it is the dialog
    // manager's on its first delivery only.
    QWidget* focus = top->focusWidget();
    if (widget != (focus ? focus : top))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool claimed = HandleKey(dialog, key, type == QEvent::ShortcutOverride);
    if (claimed)
        key->accept();
    return claimed;
}

bool QtWindowSystem::Impl::HandleKey(WindowHandle dialog, QKeyEvent* key, bool onlyClaim)
{
    const int code = key->key();
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const WindowHandle focused = FocusedControl(dialog);
    const ControlTemplate* focusedTemplate = focused ? Find(focused)->control : nullptr;
    const bool perform = !onlyClaim;

    if (code == Qt::Key_F1) {
        if (perform)
            HelpKey(focused ? focused : dialog, modifiers);
        return true;
    }
    if (code == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        if (perform)
            MoveFocus(dialog, false);
        return true;
    }
    if (code == Qt::Key_Backtab && (modifiers == Qt::ShiftModifier || modifiers == Qt::NoModifier)) {
        if (perform)
            MoveFocus(dialog, true);
        return true;
    }
    if (code == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        if (perform)
            Command(dialog, kIdCancel, kNotifyClicked);
        return true;
    }
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (focusedTemplate && focusedTemplate->kind == ControlKind::MultiLineEdit && focusedTemplate->wantReturn)
            return false; // the edit keeps Enter
        if (!perform)
            return true;
        if (focusedTemplate && IsPushKind(focusedTemplate->kind)) {
            Command(dialog, focusedTemplate->id, kNotifyClicked);
            return true;
        }
        for (const WindowHandle control : Find(dialog)->controls) {
            const Window* button = Find(control);
            if (button && button->control->kind == ControlKind::DefPushButton) {
                if (button->widget->isEnabled())
                    Command(dialog, button->control->id, kNotifyClicked);
                return true;
            }
        }
        Command(dialog, kIdOk, kNotifyClicked);
        return true;
    }
    if (modifiers == Qt::AltModifier) {
        if (code == Qt::Key_Space) {
            if (perform)
                OpenSystemMenu(dialog, Find(dialog)->widget->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        if (code == Qt::Key_F4) {
            if (perform)
                SysCommand(dialog, kSysCommandClose);
            return true;
        }
        const bool letterOrDigit = (code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9);
        if (letterOrDigit)
            return PressMnemonic(dialog, static_cast<char>(code), perform);
        return false;
    }
    const bool arrow = code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_Left || code == Qt::Key_Right;
    if (arrow && modifiers == Qt::NoModifier && focusedTemplate &&
        focusedTemplate->kind == ControlKind::AutoRadioButton) {
        if (perform)
            MoveInRadioGroup(focused, code == Qt::Key_Up || code == Qt::Key_Left);
        return true;
    }
    return false;
}

bool QtWindowSystem::Impl::CanTakeFocus(WindowHandle control)
{
    const Window* window = FindControl(control);
    return window && TakesFocus(window->control->kind) && !window->widget->isHidden() &&
           window->widget->isEnabled();
}

WindowHandle QtWindowSystem::Impl::FocusedControl(WindowHandle dialog)
{
    const Window* entry = FindDialog(dialog);
    if (!entry)
        return 0;
    const WindowHandle focused = HandleOf(entry->widget->focusWidget());
    return focused != dialog && FindControl(focused) ? focused : 0;
}

void QtWindowSystem::Impl::NoteFocus(QWidget* now)
{
    const WindowHandle control = HandleOf(now);
    const Window* window = FindControl(control);
    Window* dialog = window ? Find(window->parentOrOwner) : nullptr;
    if (!dialog)
        return; // the focus went to another window; each dialog keeps its look meanwhile
    dialog->focus = control;
    ShowDefaultButton(*dialog, IsPushKind(window->control->kind) ? control : 0);
}

// The button drawn as the default is the one Enter presses: the focused push button, or
// else the template's default push button.
void QtWindowSystem::Impl::ShowDefaultButton(const Window& dialog, WindowHandle focusedButton)
{
    for (const WindowHandle control : dialog.controls) {
        const Window* button = FindControl(control);
        if (!button || !IsPushKind(button->control->kind))
            continue;
        const bool pressedByEnter =
            focusedButton ? control == focusedButton : button->control->kind == ControlKind::DefPushButton;
        static_cast<QPushButton*>(button->widget.data())->setDefault(pressedByEnter);
    }
}

void QtWindowSystem::Impl::MoveFocus(WindowHandle dialog, bool backward)
{
    const std::vector<WindowHandle>& controls = Find(dialog)->controls;
    const int count = static_cast<int>(controls.size());
    const WindowHandle focused = FocusedControl(dialog);
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (controls[i] == focused)
            at = i;
    }
    if (at < 0)
        at = backward ? 0 : count - 1;
    for (int step = 1; step <= count; ++step) {
        const int i = ((at + (backward ? -step : step)) % count + count) % count;
        const Window* candidate = Find(controls[i]);
        if (candidate && candidate->control->tabStop && CanTakeFocus(controls[i])) {
            FocusByDialogManager(controls[i], backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

// The focus the program gives, the first one and the one back to a box the user must
// correct, is drawn as a keyboard move's is: the desktop style draws a focus frame only in
// a window marked as worked by keyboard, and the program's own moves never mark it.
void QtWindowSystem::Impl::GiveProgramFocus(QWidget* control)
{
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::OtherFocusReason);
    control->update(); // a control that had the focus already gets its frame too
}

// The dialog manager's focus: an edit it moves into has all its text selected.
void QtWindowSystem::Impl::FocusByDialogManager(WindowHandle control, Qt::FocusReason reason)
{
    Window& window = *Find(control);
    window.widget->setFocus(reason);
    Find(window.parentOrOwner)->focus = control;
    if (auto* edit = qobject_cast<QLineEdit*>(window.widget.data()))
        edit->selectAll();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(window.widget.data()))
        lines->selectAll();
}

bool QtWindowSystem::Impl::PressMnemonic(WindowHandle dialog, char letter, bool perform)
{
    const std::vector<WindowHandle>& controls = Find(dialog)->controls;
    // The search starts after the focused control and wraps, so repeated presses of a letter
    // two controls share go from one to the other.
    const auto focused = std::find(controls.begin(), controls.end(), FocusedControl(dialog));
    const std::size_t start = focused == controls.end() ? 0 : static_cast<std::size_t>(focused - controls.begin()) + 1;
    for (std::size_t n = 0; n < controls.size(); ++n) {
        const std::size_t i = (start + n) % controls.size();
        const Window* window = FindControl(controls[i]);
        if (!window || window->widget->isHidden())
            continue;
        const ControlTemplate& control = *window->control;
        const bool caption = control.kind == ControlKind::StaticText || control.kind == ControlKind::GroupBox;
        const bool button = IsPushKind(control.kind) || control.kind == ControlKind::AutoRadioButton;
        if (!(caption && !control.noPrefix) && !button)
            continue;
        if (::platform::qt::Mnemonic(window->bytes) != letter)
            continue;
        if (button && !window->widget->isEnabled())
            continue;
        if (!perform)
            return true;
        if (caption) {
            // A caption names the control right after it and no other: when that one cannot
            // take the focus, the key does nothing rather than land on another caption's.
            if (i + 1 < controls.size() && CanTakeFocus(controls[i + 1]))
                FocusByDialogManager(controls[i + 1], Qt::ShortcutFocusReason);
        } else if (control.kind == ControlKind::AutoRadioButton) {
            FocusByDialogManager(controls[i], Qt::ShortcutFocusReason);
            ClickRadio(controls[i]);
        } else {
            Command(dialog, control.id, kNotifyClicked);
        }
        return true;
    }
    return false;
}

std::vector<WindowHandle> QtWindowSystem::Impl::RadioGroup(WindowHandle radio)
{
    const Window& window = *Find(radio);
    const std::vector<WindowHandle>& controls = Find(window.parentOrOwner)->controls;
    const auto startsGroup = [&](std::size_t i) {
        const Window* entry = Find(controls[i]);
        return entry && entry->control->group;
    };
    std::size_t first = static_cast<std::size_t>(window.index);
    while (first > 0 && !startsGroup(first))
        --first;
    std::vector<WindowHandle> group;
    for (std::size_t i = first; i < controls.size(); ++i) {
        if (i > first && startsGroup(i))
            break;
        const Window* entry = Find(controls[i]);
        if (entry && entry->control->kind == ControlKind::AutoRadioButton)
            group.push_back(controls[i]);
    }
    return group;
}

void QtWindowSystem::Impl::ClickRadio(WindowHandle radio)
{
    for (const WindowHandle member : RadioGroup(radio)) {
        auto* button = static_cast<QAbstractButton*>(Find(member)->widget.data());
        const QSignalBlocker quiet(button);
        button->setChecked(member == radio);
    }
    const Window& window = *Find(radio);
    Command(window.parentOrOwner, window.control->id, kNotifyClicked);
}

void QtWindowSystem::Impl::MoveInRadioGroup(WindowHandle radio, bool backward)
{
    std::vector<WindowHandle> members;
    for (const WindowHandle member : RadioGroup(radio)) {
        if (member == radio || CanTakeFocus(member))
            members.push_back(member);
    }
    const auto at = std::find(members.begin(), members.end(), radio) - members.begin();
    const auto count = static_cast<std::ptrdiff_t>(members.size());
    const WindowHandle next = members[static_cast<std::size_t>(((at + (backward ? -1 : 1)) % count + count) % count)];
    FocusByDialogManager(next, Qt::OtherFocusReason);
    ClickRadio(next);
}

void QtWindowSystem::Impl::OpenSystemMenu(WindowHandle dialog, const QPoint& where)
{
    Window* window = FindDialog(dialog);
    if (!window || !window->dialog->sysMenu)
        return;
    // The window manager owns the title bar's menu, so the dialog brings its own.
    QMenu menu(window->widget);
    if (window->dialog->minimizeBox)
        menu.addAction(QStringLiteral("Mi&nimize"))->setData(kSysCommandMinimize);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Close\tAlt+F4"))->setData(kSysCommandClose);
    for (const SystemMenuEntry& item : window->systemMenu) {
        if (item.command == 0)
            menu.addSeparator();
        else
            menu.addAction(item.text)->setData(item.command);
    }
    const QPointer<QWidget> alive = window->widget.data();
    const QAction* chosen = menu.exec(where);
    if (chosen && alive)
        SysCommand(dialog, chosen->data().toUInt());
}

// --- painting, icons, lists -------------------------------------------------------------------

bool QtWindowSystem::Impl::Paint(WindowHandle dialog, QWidget* widget)
{
    if (!m_events || m_paintingWidget)
        return false;
    m_paintingDialog = dialog;
    m_paintingWidget = widget;
    const bool painted = m_events->OnPaint(dialog);
    m_painter.reset();
    m_paintingDialog = 0;
    m_paintingWidget = nullptr;
    return painted;
}

const QPixmap& QtWindowSystem::Impl::Picture(const IconImage& image)
{
    auto it = m_pictures.find(&image);
    if (it == m_pictures.end())
        it = m_pictures.emplace(&image, QPixmap(image.xpm.data())).first;
    return it->second;
}

const IconImage* QtWindowSystem::Impl::ImageOfSize(const IconResource* icon, int size) const
{
    if (!icon || icon->images.empty())
        return nullptr;
    for (const IconImage& image : icon->images) {
        if (image.width == size)
            return &image;
    }
    return &icon->images.front();
}

QIcon QtWindowSystem::Impl::WindowIcon(const Window& dialog)
{
    QIcon icon;
    std::vector<const IconImage*> added;
    for (const IconResource* resource : {dialog.bigIcon, dialog.smallIcon}) {
        if (!resource)
            continue;
        for (const IconImage& image : resource->images) {
            if (std::find(added.begin(), added.end(), &image) != added.end())
                continue;
            added.push_back(&image);
            icon.addPixmap(Picture(image));
        }
    }
    return icon;
}

void QtWindowSystem::Impl::ApplyIcons(Window& dialog)
{
    dialog.iconsPending = false;
    dialog.widget->setWindowIcon(WindowIcon(dialog));
}

// However the window is first shown (ShowWindow, RunModal, Restore, Minimize), its icons
// follow from the event loop, once the request to map it has gone out.
void QtWindowSystem::Impl::Shown(WindowHandle dialog)
{
    const Window* window = FindDialog(dialog);
    if (!window || !window->iconsPending)
        return;
    QTimer::singleShot(0, window->widget.data(), [this, dialog] {
        if (Window* still = FindDialog(dialog); still && still->iconsPending)
            ApplyIcons(*still);
    });
}

// Items reach the widget in batches: a catalogue of many thousand names is handed over in
// one step when the window shows, instead of one insertion each.
void QtWindowSystem::Impl::FlushItems(Window& list)
{
    if (!list.items->HasUnshown())
        return;
    auto* box = static_cast<QComboBox*>(list.widget.data());
    const QSignalBlocker quiet(box);
    const int selection = box->currentIndex();
    list.items->ShowAdded();
    box->setCurrentIndex(selection); // adding never changes the selection
}

void QtWindowSystem::Impl::FlushAllItems(Window& dialog)
{
    for (const WindowHandle control : dialog.controls) {
        Window* window = FindControl(control);
        if (window && window->control->kind == ControlKind::DropDownList)
            FlushItems(*window);
    }
}

QMargins QtWindowSystem::Impl::EstimatedFrameMargins() const
{
    for (const auto& [handle, window] : m_windows) {
        if (window.isDialog && window.widget->isVisible() && window.widget->windowHandle())
            return window.widget->windowHandle()->frameMargins();
    }
    return {};
}

// --- help -----------------------------------------------------------------------------------

bool QtWindowSystem::Impl::ShowHelp(const std::string& path, std::uint32_t context)
{
    const std::optional<std::string> bytes = ReadSmallFile(path);
    if (!bytes)
        return false;
    HelpParseResult parsed = ParseHelpFile(*bytes);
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

void QtWindowSystem::Impl::ShowTopic(const HelpTopic& topic)
{
    m_help->setHtml(QString::fromStdString(TopicHtml(topic)));
}

// --- WindowSystem ---------------------------------------------------------------------------

QtWindowSystem::QtWindowSystem(const ResourceModule& resources) : m(std::make_unique<Impl>(resources)) {}
QtWindowSystem::~QtWindowSystem() = default;

void QtWindowSystem::SetEvents(WindowEvents* events) { m->m_events = events; }

WindowHandle QtWindowSystem::CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner)
{
    return m->Create(dialog, owner);
}

WindowHandle QtWindowSystem::ControlAt(WindowHandle dialog, int index)
{
    const auto* window = m->FindDialog(dialog);
    if (!window || index < 0 || index >= static_cast<int>(window->controls.size()))
        return 0;
    return window->controls[static_cast<std::size_t>(index)];
}

void QtWindowSystem::DestroyWindow(WindowHandle window) { m->Destroy(window); }

WindowHandle QtWindowSystem::ParentOrOwner(WindowHandle window)
{
    const auto* entry = m->Find(window);
    return entry ? entry->parentOrOwner : 0;
}

int QtWindowSystem::RunModal(WindowHandle dialog)
{
    auto* window = m->FindDialog(dialog);
    if (!window)
        return -1;
    if (window->endedEarly) {
        const int result = *window->endedEarly;
        window->endedEarly.reset();
        return result;
    }
    if (!window->widget->isVisible())
        ShowWindow(dialog, true);
    Impl::ModalRun run;
    window->run = &run;
    m->m_modalStack.push_back(dialog);
    run.loop.exec(QEventLoop::DialogExec);
    std::erase(m->m_modalStack, dialog);
    if (auto* still = m->FindDialog(dialog))
        still->run = nullptr;
    return run.result;
}

void QtWindowSystem::EndModal(WindowHandle dialog, int result)
{
    auto* window = m->FindDialog(dialog);
    if (!window)
        return;
    if (!window->run) {
        window->endedEarly = result;
        return;
    }
    window->run->result = result;
    window->run->loop.exit();
}

void QtWindowSystem::ShowWindow(WindowHandle window, bool visible)
{
    auto* entry = m->Find(window);
    if (!entry)
        return;
    if (!entry->isDialog) {
        entry->widget->setVisible(visible);
        return;
    }
    QWidget* widget = entry->widget;
    if (!visible) {
        widget->hide();
        return;
    }
    m->FlushAllItems(*entry);
    widget->show();
    widget->raise();
    widget->activateWindow();
    if (const auto* focus = m->FindControl(entry->focus))
        Impl::GiveProgramFocus(focus->widget);
}

bool QtWindowSystem::IsVisible(WindowHandle window)
{
    const auto* entry = m->Find(window);
    if (!entry)
        return false;
    return entry->isDialog ? entry->widget->isVisible() : !entry->widget->isHidden();
}

void QtWindowSystem::EnableWindow(WindowHandle window, bool enabled)
{
    auto* entry = m->Find(window);
    if (!entry)
        return;
    // A dialog keeps its look while disabled: it only stops taking input.
    if (entry->isDialog)
        entry->enabled = enabled;
    else
        entry->widget->setEnabled(enabled);
}

bool QtWindowSystem::IsEnabled(WindowHandle window)
{
    const auto* entry = m->Find(window);
    if (!entry)
        return false;
    return entry->isDialog ? entry->enabled : entry->widget->isEnabled();
}

void QtWindowSystem::SetFocus(WindowHandle window)
{
    auto* entry = m->Find(window);
    if (!entry)
        return;
    if (entry->isDialog) {
        entry->widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (auto* dialog = m->Find(entry->parentOrOwner))
        dialog->focus = window;
    Impl::GiveProgramFocus(entry->widget);
}

WindowHandle QtWindowSystem::GetFocus()
{
    if (const WindowHandle focused = m->HandleOf(QApplication::focusWidget()))
        return focused;
    // No window of the program is active (another program has the focus, or a test runs
    // offscreen): the control the innermost dialog gives the focus to when it is.
    WindowHandle dialog = m->m_modalStack.empty() ? 0 : m->m_modalStack.back();
    if (dialog == 0) {
        for (const auto& [handle, entry] : m->m_windows) {
            if (entry.isDialog && entry.widget->isVisible())
                dialog = handle;
        }
    }
    const auto* entry = m->FindDialog(dialog);
    if (!entry)
        return 0;
    return m->FindControl(entry->focus) ? entry->focus : dialog;
}

WindowHandle QtWindowSystem::GetCapture() { return m->HandleOf(QWidget::mouseGrabber()); }

void QtWindowSystem::ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && m->HandleOf(grabber))
        grabber->releaseMouse();
}

void QtWindowSystem::SetActiveWindow(WindowHandle window)
{
    if (const auto* dialog = m->FindDialog(m->DialogOf(window))) {
        dialog->widget->raise();
        dialog->widget->activateWindow();
    }
}

Rect QtWindowSystem::GetWindowRect(WindowHandle window)
{
    const auto* entry = m->Find(window);
    if (!entry)
        return {};
    QRect outer;
    if (entry->isDialog) {
        // Before the window manager frames a window its frame is unknown; the frame of a
        // window already shown is the best guess, so centring comes out right.
        outer = entry->widget->isVisible() ? entry->widget->frameGeometry()
                                           : entry->widget->geometry().marginsAdded(m->EstimatedFrameMargins());
    } else {
        outer = QRect(entry->widget->mapToGlobal(QPoint(0, 0)), entry->widget->size());
    }
    return {outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
}

Rect QtWindowSystem::GetClientRect(WindowHandle window)
{
    const auto* entry = m->Find(window);
    if (!entry)
        return {};
    return {0, 0, entry->widget->width(), entry->widget->height()};
}

Rect QtWindowSystem::GetWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void QtWindowSystem::MoveWindow(WindowHandle window, int x, int y)
{
    if (auto* entry = m->Find(window))
        entry->widget->move(x, y);
}

bool QtWindowSystem::IsMinimized(WindowHandle window)
{
    const auto* entry = m->FindDialog(window);
    return entry && entry->widget->isMinimized();
}

void QtWindowSystem::Minimize(WindowHandle window)
{
    if (auto* entry = m->FindDialog(window))
        entry->widget->showMinimized();
}

void QtWindowSystem::Restore(WindowHandle window)
{
    if (auto* entry = m->FindDialog(window))
        entry->widget->showNormal();
}

void QtWindowSystem::SetIcon(WindowHandle window, bool big, const IconResource* icon)
{
    auto* entry = m->FindDialog(window);
    if (!entry)
        return;
    (big ? entry->bigIcon : entry->smallIcon) = icon;
    // Decoding the pictures and handing them to the window manager is no part of putting
    // the window on the screen: a window not yet shown gets them just after it first is.
    if (entry->widget->isVisible())
        m->ApplyIcons(*entry);
    else
        entry->iconsPending = true;
}

void QtWindowSystem::AppendSystemMenuSeparator(WindowHandle window)
{
    if (auto* entry = m->FindDialog(window))
        entry->systemMenu.push_back({});
}

void QtWindowSystem::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    if (auto* entry = m->FindDialog(window); entry && command != 0)
        entry->systemMenu.push_back({command, ToQt(text)});
}

Size QtWindowSystem::GetIconSize() { return {kStandardIconSize, kStandardIconSize}; }

PaintHandle QtWindowSystem::BeginPaint(WindowHandle window)
{
    // A painter works only inside the window's own paint event.
    if (window != m->m_paintingDialog || !m->m_paintingWidget || m->m_painter)
        return 0;
    m->m_painter.emplace(m->m_paintingWidget);
    return 1;
}

void QtWindowSystem::EraseIconBackground(PaintHandle paint)
{
    if (paint == 1 && m->m_painter)
        m->m_painter->fillRect(m->m_paintingWidget->rect(), m->m_paintingWidget->palette().window());
}

void QtWindowSystem::DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon)
{
    const IconImage* image = m->ImageOfSize(icon, kStandardIconSize);
    if (paint == 1 && m->m_painter && image)
        m->m_painter->drawPixmap(x, y, m->Picture(*image));
}

void QtWindowSystem::EndPaint(PaintHandle paint)
{
    if (paint == 1)
        m->m_painter.reset();
}

void QtWindowSystem::SetWaitCursor(bool on)
{
    if (on == m->m_waitCursor)
        return;
    m->m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::string QtWindowSystem::GetText(WindowHandle control)
{
    const auto* entry = m->Find(control);
    return entry ? m->TextOf(*entry) : std::string();
}

void QtWindowSystem::SetText(WindowHandle control, std::string_view text)
{
    if (auto* entry = m->Find(control))
        m->SetTextOf(*entry, text);
}

void QtWindowSystem::SelectAllText(WindowHandle control)
{
    const auto* entry = m->FindControl(control);
    if (!entry)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(entry->widget.data()))
        edit->selectAll();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(entry->widget.data()))
        lines->selectAll();
}

namespace {
bool IsList(const QtWindowSystem::Impl::Window* entry)
{
    return entry && entry->control && entry->control->kind == ControlKind::DropDownList;
}
} // namespace

int QtWindowSystem::ListAddString(WindowHandle list, std::string_view text)
{
    auto* entry = m->FindControl(list);
    if (!IsList(entry))
        return -1;
    entry->items->Add(text);
    if (entry->widget->window()->isVisible()) // else its dialog hands them over as it shows
        m->FlushItems(*entry);
    return entry->items->Count() - 1;
}

int QtWindowSystem::ListGetCount(WindowHandle list)
{
    const auto* entry = m->FindControl(list);
    return IsList(entry) ? entry->items->Count() : 0;
}

std::string QtWindowSystem::ListGetText(WindowHandle list, int index)
{
    const auto* entry = m->FindControl(list);
    if (!IsList(entry) || index < 0 || index >= entry->items->Count())
        return {};
    return std::string(entry->items->At(index));
}

int QtWindowSystem::ListGetSelection(WindowHandle list)
{
    const auto* entry = m->FindControl(list);
    return IsList(entry) ? static_cast<QComboBox*>(entry->widget.data())->currentIndex() : -1;
}

void QtWindowSystem::ListSetSelection(WindowHandle list, int index)
{
    auto* entry = m->FindControl(list);
    if (!IsList(entry))
        return;
    m->FlushItems(*entry);
    auto* box = static_cast<QComboBox*>(entry->widget.data());
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void QtWindowSystem::ListReserve(WindowHandle list, int items, int /*bytes*/)
{
    auto* entry = m->FindControl(list);
    if (IsList(entry) && items > 0)
        entry->items->Reserve(items);
}

bool QtWindowSystem::IsChecked(WindowHandle button)
{
    const auto* entry = m->FindControl(button);
    const auto* widget = entry ? qobject_cast<const QAbstractButton*>(entry->widget.data()) : nullptr;
    return widget && widget->isChecked();
}

void QtWindowSystem::SetChecked(WindowHandle button, bool checked)
{
    const auto* entry = m->FindControl(button);
    auto* widget = entry ? qobject_cast<QRadioButton*>(entry->widget.data()) : nullptr;
    if (!widget)
        return;
    const QSignalBlocker quiet(widget);
    widget->setChecked(checked);
}

int QtWindowSystem::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                               MessageBoxIcon icon, MessageBoxButtons buttons)
{
    const auto* ownerWindow = m->FindDialog(m->DialogOf(owner));
    QMessageBox box(ownerWindow ? ownerWindow->widget.data() : nullptr);
    box.setTextFormat(Qt::PlainText); // the text is shown as it stands, never as markup
    box.setWindowTitle(ToQt(caption));
    box.setText(ToQt(text));
    switch (icon) {
    case MessageBoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageBoxIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageBoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageBoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageBoxIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case MessageBoxButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageBoxButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageBoxButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageBoxButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setWindowModality(ownerWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // The box takes the focus while it is open and gives it back when it closes, to the
    // control of its owner (or of the window active before it) that had it; a window
    // manager may or may not activate the owner again by itself.
    const QPointer<QWidget> giveBackTo = ownerWindow ? ownerWindow->widget.data() : QApplication::activeWindow();
    m->m_boxes.push_back({&box, owner});
    const int answer = box.exec();
    m->m_boxes.pop_back();
    if (giveBackTo && giveBackTo->isVisible())
        giveBackTo->activateWindow();
    switch (answer) {
    case QMessageBox::Cancel: return kIdCancel;
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    case QMessageBox::Ok: return kIdOk;
    default: return buttons == MessageBoxButtons::Ok ? kIdOk : kIdCancel;
    }
}

bool QtWindowSystem::WinHelp(WindowHandle /*owner*/, std::string_view helpFile, HelpCommand command,
                             std::uint32_t data)
{
    if (command == HelpCommand::Quit) {
        delete m->m_help.data();
        return true;
    }
    return m->ShowHelp(std::string(helpFile), data);
}

QWidget* QtWindowSystem::Widget(WindowHandle window) const
{
    const auto* entry = m->Find(window);
    return entry ? entry->widget.data() : nullptr;
}

WindowHandle QtWindowSystem::HandleOf(const QWidget* widget) const { return m->HandleOf(widget); }

QWidget* QtWindowSystem::OpenMessageBox() const { return m->m_boxes.empty() ? nullptr : m->m_boxes.back().box; }

QWidget* QtWindowSystem::HelpWindow() const { return m->m_help.data(); }

} // namespace platform::qt
