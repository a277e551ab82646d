// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "catalog/tank.h"
#include "framework/program_api.h"

// The calculator window. Its members are the calculator state, each mirrored by a control
// through DoDataExchange; every handler pulls the controls, works on the members alone and
// pushes them back.
class CAquariumDlg : public CDialog {
public:
    explicit CAquariumDlg(CWnd* pParent = nullptr);
    ~CAquariumDlg() override;

    // Appends the records of the catalogue file in the current directory to m_tanks;
    // FALSE when the file cannot be opened.
    BOOL LoadTankCatalog();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Appends the catalogue's names to the Tank Type list after "Custom...".
    BOOL FillTankCombo();

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnDestroy();
    void OnAbout();
    void OnCalculate();
    void OnSelchangeTankType();
    void OnUnitsImperial();
    void OnUnitsMetric();

public:
    CTankArray m_tanks;
    CComboBox m_comboTankType;
    int m_nTankType;
    int m_nWaterType;
    int m_nUnits;
    CString m_strResults;
    double m_dWidth;
    double m_dHeight;
    double m_dLength;
    HICON m_hIcon;
    CTank m_currentTank;

private:
    // The unit buttons' handlers: converts the dimensions by factor when the pull shows the
    // unit system changed; otherwise leaves the boxes' text exactly as it is.
    void SwitchUnits(double factor);
    void EnableDimensionBoxes(BOOL bEnable);

    DECLARE_MESSAGE_MAP()
};
