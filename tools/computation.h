// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "calc/dimensions.h"
#include "calc/report.h"
#include "calc/shapes.h"
#include "tools/catalogue_source.h"
#include "tools/request.h"

#include <cstdio>
#include <string>
#include <string_view>

// What reefwise-report works out for a request, with the program's own rules, before any of
// it is written. A problem of the data (sizes that make no tank, deductions that leave no
// water, a result that is not finite, a tank the catalogue does not hold, a line the
// catalogue would not read back) is an InputError.
namespace tool {

// A tank's report: the tank as given, what its deductions leave of the water, and the
// figures of that water.
struct TankReport {
    int waterType = 0;
    int units = calc::kImperialUnits;
    calc::Shape shape = calc::Shape::Rectangle;
    calc::Sizes sizes; // as given, or the catalogue tank's in the units' length unit
    calc::Deductions deductions;
    calc::WaterBody water;
    double surfaceArea = 0.0;
    calc::ReportFigures figures{};
};

// Reads the catalogue from input only for "--catalog -" with --tank.
TankReport ComputeReport(const Request& request, std::FILE* input);

// The catalogue as --list gives it: each tank's sizes in the units' length unit, as the
// dimension boxes would hold them.
struct Listing {
    Catalogue catalogue;
    int units = calc::kImperialUnits;

    int Count() const { return catalogue.tanks.GetSize(); }
    CString NameAt(int index) const { return catalogue.tanks[index].GetName(); }
    calc::Dimensions SizesAt(int index) const { return calc::TankDimensions(catalogue.tanks[index], units); }
};

Listing ComputeListing(const Request& request, std::FILE* input);

// The line --catalog-line writes, without its line end: the name, the inches and the
// capacity, a line the catalogue reads back as this tank.
std::string ComputeCatalogueLine(const Request& request);

} // namespace tool
