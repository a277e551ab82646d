// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "calc/report.h"
#include "runtime/cstring.h"

#include <array>
#include <optional>
#include <span>

// Tanks of other shapes than the rectangle, and the deductions that turn a tank's outside
// into the water it holds: plain functions over plain values. Every size is in one unit
// system's length unit. The water surface and the contents feed the rectangular report's
// own arithmetic (CalculateFigures), so a rectangle gives exactly the dialog's report.
namespace calc {

enum class Shape {
    Rectangle,
    Cylinder,
    HalfCylinder,
    Ellipse,
    Bullnose,
    RoundEnd,
    BowFront,
    Corner,
    Pentagon,
    Hexagon,
    Octagon,
    Bowl,
};

// The sizes a shape is measured by; their names are the command line's option names.
enum class Size { Length, Width, CentreWidth, Diameter, Radius, Side, Height };
inline constexpr int kSizeCount = 7;
const char* SizeName(Size size);

// One value per Size, indexed by the enum; sizes a shape does not use are ignored.
class Sizes {
public:
    double& operator[](Size size) { return m_values[static_cast<int>(size)]; }
    double operator[](Size size) const { return m_values[static_cast<int>(size)]; }

private:
    std::array<double, kSizeCount> m_values{};
};

struct ShapeInfo {
    Shape shape;
    const char* name;            // as the command line and the machine formats spell it
    std::span<const Size> sizes; // the sizes it needs, in the order line 3 shows them
};

// Every shape, the rectangle first.
std::span<const ShapeInfo> AllShapes();
const ShapeInfo& InfoFor(Shape shape);

// The water's body: its sizes (height the depth of water) and, for the bowl, how far above
// the inside of its bottom the water starts.
struct WaterBody {
    Sizes sizes;
    double floor = 0.0;
};

// The water surface, in square length units: the shape's cross-section, or for the bowl the
// circle at the water line.
double SurfaceArea(Shape shape, const WaterBody& body);

// The water's contents in cubic length units: surface x height, except for the bowl, a
// sphere of the diameter filled from the body's floor up by its height. Never negative.
double Contents(Shape shape, const WaterBody& body);

// The area of a regular polygon of n sides of length side: n side^2 / (4 tan(pi / n)).
double RegularPolygonArea(int n, double side);

// The area between a circular arc and its chord, the arc rising rise above the chord's middle.
double CircularSegmentArea(double chord, double rise);

// The tank's outside measurements less glass, gravel and the gap below the rim.
struct Deductions {
    double glass = 0.0;     // thickness of each pane
    double substrate = 0.0; // depth of the gravel bed
    double freeboard = 0.0; // from the water line to the rim
};

// Each size across the tank loses two panes (a polygon's side shrinks so that the distance
// across its flats does); the height loses one pane for the bottom, the gravel and the
// freeboard. For the bowl the gravel is a layer at the bottom of the sphere: the water's
// depth loses it, and the water starts on top of it.
WaterBody WaterBodyOf(Shape shape, const Sizes& outside, const Deductions& deductions);

// Why sizes or deductions make no tank or leave no water. name and other are size or
// deduction names ("width", "glass").
enum class Fault {
    NotPositive,   // name is zero or negative
    Negative,      // the deduction name is negative
    NotWiderThan,  // name must be greater than other (bow-front: centre-width, width)
    ShorterThan,   // name must be at least other (bullnose and round-end: length, width)
    DeeperThan,    // name must be at most other (bowl: height, diameter)
    NoWaterAcross, // the glass leaves nothing of name
    NoWaterDepth,  // the deductions leave no depth of water
    AboveTheTop,   // bowl: the water line would lie above the inside of the sphere
};
struct SizeFault {
    Fault fault;
    const char* name;
    double value; // name's value: for NoWaterDepth, the depth that is left
    const char* other = nullptr;
};

// The first reason the shape's sizes make no tank, or none.
std::optional<SizeFault> CheckSizes(Shape shape, const Sizes& sizes);
// For sizes that pass CheckSizes: the first reason the deductions leave no water, or none.
std::optional<SizeFault> CheckDeductions(Shape shape, const Sizes& outside, const Deductions& deductions);

// Line 3's text after "Tank Dimensions: ": the rectangle's is the dialog's; any other shape
// names itself and its sizes, for example "cylinder, 20.00 in. across x 24.00 in. high".
CString DescribeShape(Shape shape, int units, const Sizes& sizes);

// The figures of a water body.
ReportFigures ShapeFigures(int waterType, int units, Shape shape, const WaterBody& body);

// The seven-line report of a water body; for a rectangle, CalculateReport's text.
CString ShapeReport(int waterType, int units, Shape shape, const WaterBody& body);

} // namespace calc
