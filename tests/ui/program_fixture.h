// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// What the tests of the whole program share: the program on the in-memory window system,
// its files, and the calculator behind the window the user faces.
#pragma once

#include "app/aquarium_app.h"
#include "res/reefwise_resources.h"
#include "res/resource_ids.h"
#include "tests/ui/headless_fixture.h"
#include "ui/aquarium_dlg.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using platform::HelpCommand;
using platform::KeyModifiers;
using platform::MessageBoxIcon;
using platform::headless::PaintRecord;
using platform::headless::SystemMenuItem;
using platform::headless::UserDriver;

inline constexpr char kModulePath[] = "/opt/x/reefwise";
inline constexpr char kHelpFile[] = "/opt/x/reefwise.HLP";
inline constexpr char kCatalog[] = "# name, length, width, height, gallons\n"
                                   "Twenty Long,30,12,12,20\n"
                                   "Standard 20,24,12,16,20\n"
                                   "Fifty Five,48,13,21,55\n";

// The calculator object behind the dialog the user faces.
inline CAquariumDlg& Calculator(UserDriver& u)
{
    auto* dlg = dynamic_cast<CAquariumDlg*>(CWnd::FromHandle(u.Dialog()));
    if (!dlg)
        throw std::logic_error("the calculator window is not the dialog in front");
    return *dlg;
}

inline std::string Report(const char* water, const char* dims, const char* volume, const char* weight,
                          const char* heating, const char* fish)
{
    return std::string("Calculation Results:\r\nWater Type: ") + water + "\r\nTank Dimensions: " + dims +
           "\r\nVolume: " + volume + "\r\nWater weight: " + weight + "\r\nApproximate heating required: " + heating +
           " watts\r\nApproximate total length of fish allowed: " + fish + "\r\n";
}

class ProgramTest : public HeadlessTest {
protected:
    ProgramTest() { WriteFile("Reefwise.dat", kCatalog); }

    int Run(const char* modulePath = kModulePath) { return RunReefwise(windows, modulePath); }

    void TypeDimensions(UserDriver& u, const char* length, const char* width, const char* height)
    {
        u.SetText(IDC_LENGTH, length);
        u.SetText(IDC_WIDTH, width);
        u.SetText(IDC_HEIGHT, height);
    }

    // The help requests, without the HELP_QUIT that every close sends.
    std::vector<platform::headless::HelpRecord> ContextRequests() const
    {
        std::vector<platform::headless::HelpRecord> requests;
        for (const auto& r : windows.HelpRequests())
            if (r.command == HelpCommand::Context)
                requests.push_back(r);
        return requests;
    }
};
