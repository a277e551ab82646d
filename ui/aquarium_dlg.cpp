// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "ui/aquarium_dlg.h"

#include "calc/dimensions.h"
#include "calc/report.h"
#include "catalog/tank_catalog.h"
#include "res/resource_ids.h"
#include "ui/about_dlg.h"

// Runs the calculator window, from loading the tank catalogue to showing the report. The
// constructor fills m_tanks before the window exists, and OnInitDialog then copies the names into
// the combo box. After that the handlers share the member variables: UpdateData(TRUE) brings the
// controls into them, and UpdateData(FALSE) shows the results. A tank's place in the list must
// keep matching its place in m_tanks, because a selection is looked up by index alone.
CAquariumDlg::CAquariumDlg(CWnd* pParent)
    : CDialog(IDD_MAIN, pParent),
      m_nTankType(0),
      m_nWaterType(0),
      m_nUnits(0),
      m_strResults(""),
      m_dWidth(0.0),
      m_dHeight(0.0),
      m_dLength(0.0),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
    // A failed load only warns: m_tanks then has nothing to add to the list, and the window still
    // opens for sizes typed by hand.
    if (!LoadTankCatalog())
        AfxMessageBox("Can't open Reefwise.dat!", MB_ICONEXCLAMATION);
}

CAquariumDlg::~CAquariumDlg() = default;

BOOL CAquariumDlg::LoadTankCatalog() { return LoadTankCatalogFile(kTankCatalogFileName, m_tanks, m_currentTank); }

void CAquariumDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Attaches m_comboTankType to its control during the first exchange; FillTankCombo cannot use
    // the member before that.
    DDX_Control(pDX, IDC_TANK_TYPE, m_comboTankType);
    DDX_CBIndex(pDX, IDC_TANK_TYPE, m_nTankType);
    DDX_CBIndex(pDX, IDC_WATER_TYPE, m_nWaterType);
    // Stores the position of the chosen button within its radio group, so the imperial button,
    // named here as the first, gives 0.
    DDX_Radio(pDX, IDC_UNITS_IMPERIAL, m_nUnits);
    DDX_Text(pDX, IDC_RESULTS, m_strResults);
    DDX_Text(pDX, IDC_WIDTH, m_dWidth);
    DDX_Text(pDX, IDC_HEIGHT, m_dHeight);
    DDX_Text(pDX, IDC_LENGTH, m_dLength);
}

BEGIN_MESSAGE_MAP(CAquariumDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND(ID_DEFAULT_HELP, CAquariumDlg::OnAbout)
    ON_CBN_SELCHANGE(IDC_TANK_TYPE, CAquariumDlg::OnSelchangeTankType)
    ON_COMMAND(IDC_CALCULATE, CAquariumDlg::OnCalculate)
    ON_COMMAND(IDC_UNITS_IMPERIAL, CAquariumDlg::OnUnitsImperial)
    ON_COMMAND(IDC_UNITS_METRIC, CAquariumDlg::OnUnitsMetric)
END_MESSAGE_MAP()

BOOL CAquariumDlg::OnInitDialog()
{
    // Must come first: the base class runs the first data exchange, which attaches the combo box
    // that FillTankCombo fills.
    CDialog::OnInitDialog();

    // The About item goes at the end of the system menu, after a separator; without its
    // text neither is added.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        AfxLoadString(IDS_ABOUTBOX, strAboutMenu);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    FillTankCombo();
    return TRUE;
}

BOOL CAquariumDlg::FillTankCombo()
{
    const int count = m_tanks.GetSize();
    if (count == 0)
        return TRUE;
    m_comboTankType.InitStorage(count, 10);
    // Record i has to land at list position i + 1, behind the entry already at 0, as
    // OnSelchangeTankType subtracts 1 to find it. A sorted list would break that match.
    for (int i = 0; i < count; ++i) {
        m_currentTank = m_tanks[i];
        m_comboTankType.AddString(m_currentTank.GetName());
    }
    return TRUE;
}

void CAquariumDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The window system keeps the low four bits of a system command for itself.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CAquariumDlg::OnPaint()
{
    // Only the minimized window is painted by hand, with its icon; otherwise the base class
    // paints.
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, static_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // Integer division truncates toward zero: a client narrower than the icon draws at 0.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    // Centres the icon, with the odd pixel going above it: a client height of 35 and an icon of 32
    // give (35 - 32 + 1) / 2 = 2.
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CAquariumDlg::OnQueryDragIcon() { return m_hIcon; }

void CAquariumDlg::OnDestroy()
{
    // Tells Windows Help that this window no longer needs it, while the window handle still
    // exists.
    WinHelp(0L, HELP_QUIT);
    CDialog::OnDestroy();
}

void CAquariumDlg::OnAbout()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CAquariumDlg::OnCalculate()
{
    UpdateData(TRUE);
    m_strResults = calc::CalculateReport(m_nWaterType, m_nUnits, m_dLength, m_dWidth, m_dHeight);
    // The push rewrites every exchanged control, so the dimension boxes are also shown anew from
    // the parsed numbers.
    UpdateData(FALSE);
}

void CAquariumDlg::EnableDimensionBoxes(BOOL bEnable)
{
    GetDlgItem(IDC_LENGTH)->EnableWindow(bEnable);
    GetDlgItem(IDC_WIDTH)->EnableWindow(bEnable);
    GetDlgItem(IDC_HEIGHT)->EnableWindow(bEnable);
}

void CAquariumDlg::OnSelchangeTankType()
{
    UpdateData(TRUE);
    // Entry 0 is the custom tank; entry 3, for example, is m_tanks[2]. A listed tank locks the
    // boxes and fills them in the current units.
    if (m_nTankType != 0) {
        EnableDimensionBoxes(FALSE);
        m_currentTank = m_tanks[m_nTankType - 1];
        const calc::Dimensions dimensions = calc::TankDimensions(m_currentTank, m_nUnits);
        m_dLength = dimensions.length;
        m_dWidth = dimensions.width;
        m_dHeight = dimensions.height;
    } else {
        // Custom keeps the last dimensions as a starting point and only unlocks the boxes.
        EnableDimensionBoxes(TRUE);
    }
    UpdateData(FALSE);
}

void CAquariumDlg::SwitchUnits(double factor)
{
    // Saved before the pull, which overwrites m_nUnits with the button now chosen.
    const int previousUnits = m_nUnits;
    UpdateData(TRUE);
    // A click on the button already chosen must not convert: a second click on metric would
    // otherwise scale centimetres as if they were inches.
    if (m_nUnits == previousUnits)
        return;
    const calc::Dimensions dimensions = calc::ScaleDimensions(calc::Dimensions{m_dLength, m_dWidth, m_dHeight}, factor);
    m_dLength = dimensions.length;
    m_dWidth = dimensions.width;
    m_dHeight = dimensions.height;
    UpdateData(FALSE);
}

// The factor belongs to the target system: a change to imperial means the boxes held centimetres.
void CAquariumDlg::OnUnitsImperial() { SwitchUnits(calc::kInchesPerCentimetre); }

void CAquariumDlg::OnUnitsMetric() { SwitchUnits(calc::kCentimetresPerInch); }
