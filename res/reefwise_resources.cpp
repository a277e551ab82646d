// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "res/reefwise_resources.h"

#include "res/resource_ids.h"
#include "seam/standard_ids.h"

#include <cstdint>

namespace res {

// Holds the program's dialogs, strings, list entries and version data as constant tables and hands
// them out as one ResourceModule. The tables are joined by ids: a dialog entry points to its
// controls, the start-up list records name the main dialog's combo boxes by control number, and
// icons are found by the id a control carries. An id changed in one place must therefore be
// changed in the others. The module holds views of these tables, not copies, which works because
// they live as long as the program.
const char kCopyright[] = "Copyright (C) Reefwise developers";

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

// The templates read as tables, one control a line.
// clang-format off
// The calculator window, template order = Tab order.
constexpr ControlTemplate kMainControls[] = {
    {.id = IDC_INPUT_GROUP, .kind = ControlKind::GroupBox, .text = "You Provide:", .x = 8, .y = 7, .cx = 181, .cy = 85},
    {.id = IDC_WATER_TYPE_LABEL, .kind = ControlKind::StaticText, .text = "&Water Type:", .x = 14, .y = 19, .cx = 46,
     .cy = 8, .group = true, .wordWrap = true},
    {.id = IDC_WATER_TYPE, .kind = ControlKind::DropDownList, .x = 14, .y = 30, .cx = 85, .cy = 55, .tabStop = true,
     .vscroll = true},
    {.id = IDC_TANK_TYPE_LABEL, .kind = ControlKind::StaticText, .text = "&Tank Type:", .x = 14, .y = 45, .cx = 46,
     .cy = 8, .group = true, .wordWrap = true},
    {.id = IDC_TANK_TYPE, .kind = ControlKind::DropDownList, .x = 14, .y = 56, .cx = 85, .cy = 55, .tabStop = true,
     .vscroll = true},
    {.id = IDC_LENGTH_LABEL, .kind = ControlKind::StaticText, .text = "&Length:", .x = 12, .y = 73, .cx = 23, .cy = 9,
     .group = true, .wordWrap = true},
    {.id = IDC_LENGTH, .kind = ControlKind::Edit, .x = 36, .y = 72, .cx = 28, .cy = 12, .tabStop = true, .border = true,
     .autoHScroll = true},
    {.id = IDC_WIDTH_LABEL, .kind = ControlKind::StaticText, .text = "Wi&dth:", .x = 72, .y = 73, .cx = 22, .cy = 9,
     .group = true, .wordWrap = true},
    {.id = IDC_WIDTH, .kind = ControlKind::Edit, .x = 94, .y = 72, .cx = 28, .cy = 12, .tabStop = true, .border = true,
     .autoHScroll = true},
    {.id = IDC_HEIGHT_LABEL, .kind = ControlKind::StaticText, .text = "H&eight:", .x = 129, .y = 73, .cx = 24, .cy = 9,
     .group = true, .wordWrap = true},
    {.id = IDC_HEIGHT, .kind = ControlKind::Edit, .x = 153, .y = 72, .cx = 28, .cy = 12, .tabStop = true, .border = true,
     .autoHScroll = true},
    {.id = IDC_UNITS_GROUP, .kind = ControlKind::GroupBox, .text = "&Units:", .x = 119, .y = 22, .cx = 48, .cy = 35},
    {.id = IDC_UNITS_IMPERIAL, .kind = ControlKind::AutoRadioButton, .text = "&in., gal., lb.", .x = 121, .y = 32,
     .cx = 42, .cy = 10, .group = true},
    {.id = IDC_UNITS_METRIC, .kind = ControlKind::AutoRadioButton, .text = "c&m, L, kg", .x = 121, .y = 43, .cx = 42,
     .cy = 10},
    {.id = IDOK, .kind = ControlKind::DefPushButton, .text = "E&xit", .x = 194, .y = 7, .cx = 50, .cy = 14,
     .tabStop = true},
    {.id = IDC_CALCULATE, .kind = ControlKind::PushButton, .text = "&Calculate", .x = 194, .y = 26, .cx = 50, .cy = 14,
     .tabStop = true},
    {.id = ID_HELP, .kind = ControlKind::PushButton, .text = "&Help", .x = 194, .y = 44, .cx = 50, .cy = 14,
     .tabStop = true},
    {.id = ID_DEFAULT_HELP, .kind = ControlKind::PushButton, .text = "&About", .x = 194, .y = 62, .cx = 50, .cy = 14,
     .tabStop = true},
    {.id = IDC_RESULTS_GROUP, .kind = ControlKind::GroupBox, .text = "Calculation Results:", .x = 7, .y = 97,
     .cx = 230, .cy = 103},
    {.id = IDC_RESULTS, .kind = ControlKind::MultiLineEdit, .x = 13, .y = 110, .cx = 218, .cy = 84, .tabStop = true,
     .border = true, .vscroll = true, .autoHScroll = true, .readOnly = true, .wantReturn = true},
};

// Only the OK button has an id, so the other controls cannot be looked up by one. It is also the
// only tab stop. The icon id must be one that the icon table defines. With noPrefix an ampersand
// in the text would be drawn as it is and would not mark an access key.
constexpr ControlTemplate kAboutControls[] = {
    {.kind = ControlKind::StaticIcon, .x = 11, .y = 17, .cx = 18, .cy = 20, .iconId = IDI_ABOUT},
    {.kind = ControlKind::StaticText, .text = "Reefwise Version 1.01", .x = 40, .y = 10, .cx = 119, .cy = 8,
     .group = true, .noPrefix = true, .wordWrap = true},
    {.kind = ControlKind::StaticText, .text = kCopyright, .x = 40, .y = 25, .cx = 119, .cy = 8, .group = true,
     .wordWrap = true},
    {.id = IDOK, .kind = ControlKind::DefPushButton, .text = "OK", .x = 178, .y = 7, .cx = 32, .cy = 14,
     .tabStop = true, .group = true},
    {.kind = ControlKind::StaticText,
     .text = "Reefwise may be freely distributed. See the help file for more information.",
     .x = 16, .y = 42, .cx = 188, .cy = 28, .group = true, .wordWrap = true},
};

// Positions and sizes in the control tables use the same units as the sizes here, so a control
// must end inside its dialog: the results group ends at 97 + 103 = 200 of 207, and the About box's
// last text at 42 + 28 = 70 of 85. The version in the main caption is repeated in the About text
// and the version tables, so they change together.
constexpr DialogTemplate kDialogs[] = {
    {.id = IDD_MAIN, .caption = "Reefwise v1.01", .x = 0, .y = 0, .cx = 251, .cy = 207, .fontName = "MS Sans Serif",
     .pointSize = 8, .visible = true, .sysMenu = true, .minimizeBox = true, .appWindow = true,
     .controls = kMainControls},
    {.id = IDD_ABOUTBOX, .caption = "About Reefwise", .x = 0, .y = 0, .cx = 217, .cy = 85, .fontName = "MS Sans Serif",
     .pointSize = 8, .sysMenu = true, .controls = kAboutControls},
};
// clang-format on

// The main dialog's list strings: records of control id, message 0x0403 (add a string to a
// combo box), data length, then the string and its zero; a 16-bit zero ends them.
constexpr std::uint8_t kMainDialogInit[] = {
    0xF4, 0x03, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 'T',  'r',  'o',  'p',  'i',  'c',  'a',  'l',
    ' ',  'F',  'r',  'e',  's',  'h',  'w',  'a',  't',  'e',  'r',  0,    0xF4, 0x03, 0x03, 0x04,
    0x10, 0x00, 0x00, 0x00, 'C',  'o',  'l',  'd',  ' ',  'F',  'r',  'e',  's',  'h',  'w',  'a',
    't',  'e',  'r',  0,    0xF4, 0x03, 0x03, 0x04, 0x10, 0x00, 0x00, 0x00, 'T',  'r',  'o',  'p',
    'i',  'c',  'a',  'l',  ' ',  'M',  'a',  'r',  'i',  'n',  'e',  0,    0xF3, 0x03, 0x03, 0x04,
    0x0A, 0x00, 0x00, 0x00, 'C',  'u',  's',  't',  'o',  'm',  '.',  '.',  '.',  0,    0x00, 0x00,
};
// Each record is an 8-byte header (two for the id, two for the message, four for the length) and
// its string with the zero. That makes 28 + 24 + 24 + 18 = 94, and the closing zero word brings it
// to 96. A changed string needs a new length byte as well as a new total: "Custom..." is nine
// letters and dots plus the zero, hence 0x0A.
static_assert(sizeof(kMainDialogInit) == 96);

// Only the main dialog has start-up records; AfxFindDialogInit finds none for the About box and
// returns null.
constexpr platform::DialogInitResource kDialogInits[] = {{IDD_MAIN, kMainDialogInit}};

// There is no AFX_IDS_APP_TITLE here, so with this table CWinApp::StartRun falls back to the
// program file's name unless the constructor was given one. The ampersand in the menu text marks
// its access key.
constexpr platform::StringResource kStrings[] = {
    {IDS_ABOUTBOX, "&About Reefwise..."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
    {AFX_IDP_PARSE_REAL, "Please enter a number."},
};

constexpr const char kCompanyName[] = "Reefwise developers";

// The values are stored exactly as written: the two leading spaces of ProductName and the
// quotation marks inside ProductVersion are part of the text.
constexpr platform::VersionString kNeutralStrings[] = {
    {"CompanyName", kCompanyName}, {"FileDescription", "Reefwise"}, {"FileVersion", "1, 0, 1, 1"},
    {"InternalName", "Reefwise"},  {"LegalCopyright", kCopyright},  {"OriginalFilename", "Reefwise.exe"},
    {"ProductName", "  Reefwise"}, {"ProductVersion", "\"1.01\""},
};

// Same keys as the neutral set, with a different description, product name and letter case.
// Version text occurs in both sets and has to be changed in both.
constexpr platform::VersionString kUsEnglishStrings[] = {
    {"CompanyName", kCompanyName},           {"FileDescription", "REEFWISE MFC Application"},
    {"FileVersion", "1, 0, 1, 1"},           {"InternalName", "REEFWISE"},
    {"LegalCopyright", kCopyright},          {"OriginalFilename", "REEFWISE.EXE"},
    {"ProductName", "REEFWISE Application"}, {"ProductVersion", "\"1.01\""},
};

// A key is eight hex digits, language first and code page after it: "040904b0" is language 0409
// with code page 04b0, which is 1200. Each key needs its partner in kTranslations, where the
// halves are swapped, here 0x04B00409. The first two languages share one set of strings.
constexpr platform::VersionStringTable kVersionTables[] = {
    {"000004b0", kNeutralStrings},
    {"040004b0", kNeutralStrings},
    {"040904b0", kUsEnglishStrings},
};

// Low word the language, high word the code page (1200).
constexpr std::uint32_t kTranslations[] = {0x04B00000, 0x04B00400, 0x04B00409};

// The numeric form of the version; the FileVersion strings spell out the same four numbers and
// must follow a change here.
constexpr platform::VersionInfo kVersion = {
    .fileVersion = {1, 0, 1, 1},
    .productVersion = {1, 0, 1, 1},
    .translations = kTranslations,
    .stringTables = kVersionTables,
};

} // namespace

const platform::ResourceModule& ReefwiseResources()
{
    // Built on the first call, because the icons come from a function in another source, and kept
    // from then on. Each call returns the same object, so a caller such as AfxSetResourceModule
    // may hold on to its address.
    static const platform::ResourceModule module = {
        .dialogs = kDialogs,
        .dialogInits = kDialogInits,
        .strings = kStrings,
        .icons = ReefwiseIcons(),
        .version = &kVersion,
    };
    return module;
}

} // namespace res
