// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The launch floor: the least a Qt 6 Widgets program can do to show a window with the
// calculator's twenty controls. Plain widgets at fixed places, nothing read, nothing
// loaded, no framework in between, so whatever the real program costs beyond this is its
// own. Positions are the calculator's dialog units, turned into pixels from the default
// interface font the same way a dialog template is.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

enum class Kind { Group, Label, List, Edit, Radio, Button, DefaultButton, Results };

struct Control {
    Kind kind;
    const char* text;
    int x, y, cx, cy;
};

// Template order, which is also the Tab order the widgets are created in.
constexpr Control kControls[] = {
    {Kind::Group, "You Provide:", 8, 7, 181, 85},
    {Kind::Label, "&Water Type:", 14, 19, 46, 8},
    {Kind::List, "", 14, 30, 85, 12},
    {Kind::Label, "&Tank Type:", 14, 45, 46, 8},
    {Kind::List, "", 14, 56, 85, 12},
    {Kind::Label, "&Length:", 12, 73, 23, 9},
    {Kind::Edit, "0", 36, 72, 28, 12},
    {Kind::Label, "Wi&dth:", 72, 73, 22, 9},
    {Kind::Edit, "0", 94, 72, 28, 12},
    {Kind::Label, "H&eight:", 129, 73, 24, 9},
    {Kind::Edit, "0", 153, 72, 28, 12},
    {Kind::Group, "&Units:", 119, 22, 48, 35},
    {Kind::Radio, "&in., gal., lb.", 121, 32, 42, 10},
    {Kind::Radio, "c&m, L, kg", 121, 43, 42, 10},
    {Kind::DefaultButton, "E&xit", 194, 7, 50, 14},
    {Kind::Button, "&Calculate", 194, 26, 50, 14},
    {Kind::Button, "&Help", 194, 44, 50, 14},
    {Kind::Button, "&About", 194, 62, 50, 14},
    {Kind::Group, "Calculation Results:", 7, 97, 230, 103},
    {Kind::Results, "", 13, 110, 218, 84},
};

constexpr int kDialogWidth = 251;
constexpr int kDialogHeight = 207;

struct DialogUnits {
    int baseX; // average character width of the font
    int baseY; // its line height
    QRect toPixels(int x, int y, int cx, int cy) const
    {
        return {x * baseX / 4, y * baseY / 8, cx * baseX / 4, cy * baseY / 8};
    }
};

DialogUnits unitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

QWidget* makeControl(const Control& control, QDialog& dialog, QWidget*& pendingLabel, int& listIndex)
{
    const QString text = QString::fromLatin1(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case Kind::Group:
        widget = new QGroupBox(text, &dialog);
        break;
    case Kind::Label:
        widget = new QLabel(text, &dialog);
        break;
    case Kind::List: {
        auto* list = new QComboBox(&dialog);
        if (listIndex++ == 0)
            list->addItems({QStringLiteral("Tropical Freshwater"), QStringLiteral("Cold Freshwater"),
                            QStringLiteral("Tropical Marine")});
        else
            list->addItem(QStringLiteral("Custom..."));
        widget = list;
        break;
    }
    case Kind::Edit:
        widget = new QLineEdit(text, &dialog);
        break;
    case Kind::Radio:
        widget = new QRadioButton(text, &dialog);
        break;
    case Kind::Button:
    case Kind::DefaultButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setAutoDefault(false);
        button->setDefault(control.kind == Kind::DefaultButton);
        if (control.kind == Kind::DefaultButton)
            QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
        widget = button;
        break;
    }
    case Kind::Results: {
        auto* results = new QPlainTextEdit(&dialog);
        results->setReadOnly(true);
        results->setLineWrapMode(QPlainTextEdit::NoWrap);
        widget = results;
        break;
    }
    }
    // A label's mnemonic moves the focus to the control that follows it.
    if (pendingLabel) {
        static_cast<QLabel*>(pendingLabel)->setBuddy(widget);
        pendingLabel = nullptr;
    }
    if (control.kind == Kind::Label)
        pendingLabel = widget;
    return widget;
}

} // namespace

int main(int argc, char** argv)
{
    // Only the program's name reaches Qt, as in the real program.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Launch floor"));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const DialogUnits units = unitsOf(QApplication::font());
    QWidget* pendingLabel = nullptr;
    QWidget* waterType = nullptr;
    int listIndex = 0;
    for (const Control& control : kControls) {
        QWidget* widget = makeControl(control, dialog, pendingLabel, listIndex);
        widget->setGeometry(units.toPixels(control.x, control.y, control.cx, control.cy));
        if (control.kind == Kind::List && !waterType)
            waterType = widget;
    }
    dialog.setFixedSize(units.toPixels(0, 0, kDialogWidth, kDialogHeight).size());
    waterType->setFocus();
    dialog.exec();
    return 0;
}
