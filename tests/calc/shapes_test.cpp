// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "calc/shapes.h"

#include "tests/support/report_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace {

using calc::Shape;
using calc::Size;
using enum calc::Size;
constexpr double kPi = std::numbers::pi;

struct SizeValue {
    Size size;
    double value;
};

calc::Sizes SizesOf(std::initializer_list<SizeValue> values)
{
    calc::Sizes sizes;
    for (const SizeValue& v : values)
        sizes[v.size] = v.value;
    return sizes;
}

void ExpectClose(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-13 * std::max(1.0, std::fabs(expected)));
}

// Worked by hand: the water surface and contents of small tanks whose answers are known
// figures (a circle, a half circle, a hemisphere, a regular hexagon).
struct AreaCase {
    const char* name;
    Shape shape;
    std::initializer_list<SizeValue> sizes;
    double floor;
    double area;
    double contents;
};

const AreaCase kAreaCases[] = {
    {"Rectangle24x12x16", Shape::Rectangle, {{Length, 24}, {Width, 12}, {Height, 16}}, 0, 288, 4608},
    {"CylinderOfDiameter2", Shape::Cylinder, {{Diameter, 2}, {Height, 3}}, 0, kPi, 3 * kPi},
    {"HalfCylinderIsHalfTheCylinder", Shape::HalfCylinder, {{Diameter, 2}, {Height, 3}}, 0, kPi / 2, 1.5 * kPi},
    {"Ellipse4x2", Shape::Ellipse, {{Length, 4}, {Width, 2}, {Height, 1}}, 0, 2 * kPi, 2 * kPi},
    {"EllipseOfEqualAxesIsACircle", Shape::Ellipse, {{Length, 2}, {Width, 2}, {Height, 1}}, 0, kPi, kPi},
    // A 2 x 2 box with one end rounded by half a circle of diameter 2 replacing 1 of length.
    {"Bullnose3x2", Shape::Bullnose, {{Length, 3}, {Width, 2}, {Height, 1}}, 0, 4 + kPi / 2, 4 + kPi / 2},
    {"BullnoseAsLongAsWide", Shape::Bullnose, {{Length, 2}, {Width, 2}, {Height, 2}}, 0, 2 + kPi / 2, 4 + kPi},
    {"RoundEnd4x2", Shape::RoundEnd, {{Length, 4}, {Width, 2}, {Height, 1}}, 0, 4 + kPi, 4 + kPi},
    {"RoundEndAsLongAsWideIsACircle", Shape::RoundEnd, {{Length, 2}, {Width, 2}, {Height, 1}}, 0, kPi, kPi},
    // A bow of half the length is a half circle on the box's front.
    {"BowFrontHalfCircleBow",
     Shape::BowFront,
     {{Length, 2}, {Width, 1}, {CentreWidth, 2}, {Height, 1}},
     0,
     2 + kPi / 2,
     2 + kPi / 2},
    {"CornerOfRadius2", Shape::Corner, {{Radius, 2}, {Height, 5}}, 0, kPi, 5 * kPi},
    {"PentagonOfSide1",
     Shape::Pentagon,
     {{Side, 1}, {Height, 1}},
     0,
     1.25 / std::tan(kPi / 5),
     1.25 / std::tan(kPi / 5)},
    // Six equilateral triangles of side 2.
    {"HexagonOfSide2", Shape::Hexagon, {{Side, 2}, {Height, 1}}, 0, 6 * std::sqrt(3.0), 6 * std::sqrt(3.0)},
    // A unit square with four corners cut: (1 + 2 / sqrt 2)^2 less four half-unit triangles.
    {"OctagonOfSide1", Shape::Octagon, {{Side, 1}, {Height, 2}}, 0, 2 * (1 + std::sqrt(2.0)), 4 * (1 + std::sqrt(2.0))},
    {"BowlHalfFull", Shape::Bowl, {{Diameter, 2}, {Height, 1}}, 0, kPi, 2 * kPi / 3},
    {"BowlFullHasNoSurface", Shape::Bowl, {{Diameter, 2}, {Height, 2}}, 0, 0, 4 * kPi / 3},
    {"BowlShallow", Shape::Bowl, {{Diameter, 4}, {Height, 1}}, 0, 3 * kPi, 5 * kPi / 3},
    // Gravel up to the middle: the water is the upper half of the sphere.
    {"BowlOnGravelToTheMiddle", Shape::Bowl, {{Diameter, 2}, {Height, 1}}, 1, 0, 2 * kPi / 3},
};

class ShapeArea : public testing::TestWithParam<AreaCase> {};

TEST_P(ShapeArea, SurfaceAndContents)
{
    const AreaCase& c = GetParam();
    const calc::WaterBody body{SizesOf(c.sizes), c.floor};
    ExpectClose(calc::SurfaceArea(c.shape, body), c.area);
    ExpectClose(calc::Contents(c.shape, body), c.contents);
}

INSTANTIATE_TEST_SUITE_P(Worked, ShapeArea, testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Against a second formula: a polygon of many sides, whose area is also n/2 r^2 sin(2 pi / n)
// from its circumradius r, and which falls just short of its circle.
TEST(ShapeFormulas, HundredSidedPolygonAgainstItsCircle)
{
    const double radius = 10.0;
    const double side = 2 * radius * std::sin(kPi / 100);
    const double area = calc::RegularPolygonArea(100, side);
    ExpectClose(area, 50 * radius * radius * std::sin(2 * kPi / 100));
    EXPECT_LT(area, kPi * radius * radius);
    EXPECT_GT(area, kPi * radius * radius * (1 - 7e-4));
}

// The segment against the textbook form R^2 acos((R - h) / R) - (R - h) sqrt(2 R h - h^2),
// for bows below, at and beyond a half circle (that form loses digits to cancellation as
// the bow flattens, hence the looser bound).
TEST(ShapeFormulas, SegmentAgainstTheArcCosineForm)
{
    const double chord = 36.0;
    for (const double rise : {0.5, 4.0, 18.0, 30.0}) {
        const double radius = (chord * chord / 4 + rise * rise) / (2 * rise);
        const double expected = radius * radius * std::acos((radius - rise) / radius) -
                                (radius - rise) * std::sqrt(2 * radius * rise - rise * rise);
        EXPECT_NEAR(calc::CircularSegmentArea(chord, rise), expected, 1e-10 * expected);
    }
}

// A bow of a hair's breadth: the segment is two thirds of chord x rise (its parabola), and
// the tank is the rectangle. The arc-cosine form loses every digit here.
TEST(ShapeFormulas, TinyBowIsTheRectangle)
{
    EXPECT_NEAR(calc::CircularSegmentArea(36.0, 1e-6), 2.0 / 3.0 * 36.0 * 1e-6, 1e-18);
    EXPECT_NEAR(calc::CircularSegmentArea(36.0, 1e-150), 2.0 / 3.0 * 36.0 * 1e-150, 1e-162);
    const calc::WaterBody bow{SizesOf({{Length, 36}, {Width, 18}, {CentreWidth, 18 + 1e-12}, {Height, 20}})};
    ExpectClose(calc::SurfaceArea(Shape::BowFront, bow), 36.0 * 18.0);
}

// The rectangle's report through the shapes is the dialog's report, bit for bit.
TEST(ShapeReport, RectangleIsTheDialogsReport)
{
    std::mt19937_64 random(10);
    std::uniform_real_distribution<double> size(0.01, 500.0);
    for (int i = 0; i < 2000; ++i) {
        const int waterType = i % 3;
        const int units = (i / 3) % 2;
        const double length = size(random), width = size(random), height = size(random);
        const calc::WaterBody body{SizesOf({{Length, length}, {Width, width}, {Height, height}})};
        EXPECT_EQ(calc::ShapeReport(waterType, units, Shape::Rectangle, body).str(),
                  calc::CalculateReport(waterType, units, length, width, height).str());
    }
}

// A whole report of another shape: a cylinder 20 in. across holds 2400 pi cubic inches.
TEST(ShapeReport, CylinderReport)
{
    const calc::WaterBody body{SizesOf({{Diameter, 20}, {Height, 24}})};
    EXPECT_EQ(calc::ShapeReport(0, calc::kImperialUnits, Shape::Cylinder, body).str(),
              ReportText({"Tropical Freshwater", "cylinder, 20.00 in. across x 24.00 in. high", "32.64 gal.",
                          "271.60 lbs.", "81.60", "26.18 in."}));
    const calc::WaterBody bowl{SizesOf({{Diameter, 40}, {Height, 20}})};
    // Half of a 40 cm sphere: 16000 pi / 3 cubic centimetres, 400 pi square centimetres.
    EXPECT_EQ(calc::ShapeReport(2, calc::kMetricUnits, Shape::Bowl, bowl).str(),
              ReportText({"Tropical Marine", "bowl, 40.00 cm across x 20.00 cm deep", "16.76 liters", "16.70 kg",
                          "11.06", "10.31 cm"}));
}

struct DescribeCase {
    Shape shape;
    int units;
    std::initializer_list<SizeValue> sizes;
    const char* text;
};

const DescribeCase kDescribeCases[] = {
    {Shape::Rectangle, 0, {{Length, 24}, {Width, 12}, {Height, 16}}, "24.00 in. x 12.00 in. x 16.00 in."},
    {Shape::Cylinder, 0, {{Diameter, 20}, {Height, 24}}, "cylinder, 20.00 in. across x 24.00 in. high"},
    {Shape::HalfCylinder, 1, {{Diameter, 60}, {Height, 45}}, "half-cylinder, 60.00 cm across the back x 45.00 cm high"},
    {Shape::Ellipse,
     0,
     {{Length, 30}, {Width, 20}, {Height, 24}},
     "ellipse, 30.00 in. long x 20.00 in. wide x 24.00 in. high"},
    {Shape::Bullnose,
     0,
     {{Length, 36}, {Width, 18}, {Height, 20}},
     "bullnose, 36.00 in. long x 18.00 in. wide x 20.00 in. high"},
    {Shape::RoundEnd,
     1,
     {{Length, 120}, {Width, 40}, {Height, 50}},
     "round-end, 120.00 cm long x 40.00 cm wide x 50.00 cm high"},
    {Shape::BowFront,
     0,
     {{Length, 36}, {Width, 15}, {CentreWidth, 18}, {Height, 20}},
     "bow-front, 36.00 in. long x 15.00 in. wide at the ends x 18.00 in. wide at the centre x 20.00 in. high"},
    {Shape::Corner, 0, {{Radius, 24}, {Height, 24}}, "corner, 24.00 in. radius x 24.00 in. high"},
    {Shape::Pentagon, 0, {{Side, 12}, {Height, 24}}, "pentagon, 12.00 in. a side x 24.00 in. high"},
    {Shape::Hexagon, 1, {{Side, 30.5}, {Height, 60}}, "hexagon, 30.50 cm a side x 60.00 cm high"},
    {Shape::Octagon, 0, {{Side, 10}, {Height, 24}}, "octagon, 10.00 in. a side x 24.00 in. high"},
    {Shape::Bowl, 0, {{Diameter, 20}, {Height, 15}}, "bowl, 20.00 in. across x 15.00 in. deep"},
};

TEST(ShapeText, LineThreeNamesTheShapeAndItsSizes)
{
    ASSERT_EQ(std::size(kDescribeCases), calc::AllShapes().size());
    for (const DescribeCase& c : kDescribeCases)
        EXPECT_EQ(calc::DescribeShape(c.shape, c.units, SizesOf(c.sizes)), c.text);
}

struct DeductionCase {
    const char* name;
    Shape shape;
    std::initializer_list<SizeValue> outside;
    calc::Deductions deductions;
    std::initializer_list<SizeValue> water;
    double floor;
};

const DeductionCase kDeductionCases[] = {
    {"NoneKeepsTheSizes",
     Shape::Rectangle,
     {{Length, 24}, {Width, 12}, {Height, 16}},
     {},
     {{Length, 24}, {Width, 12}, {Height, 16}},
     0},
    {"RectangleAllThree",
     Shape::Rectangle,
     {{Length, 24}, {Width, 12}, {Height, 16}},
     {0.5, 2, 1},
     {{Length, 23}, {Width, 11}, {Height, 12.5}},
     0},
    {"CylinderGlass",
     Shape::Cylinder,
     {{Diameter, 20}, {Height, 24}},
     {0.25, 0, 0},
     {{Diameter, 19.5}, {Height, 23.75}},
     0},
    {"BowFrontEveryWidth",
     Shape::BowFront,
     {{Length, 36}, {Width, 15}, {CentreWidth, 18}, {Height, 20}},
     {0.25, 2, 1},
     {{Length, 35.5}, {Width, 14.5}, {CentreWidth, 17.5}, {Height, 16.75}},
     0},
    {"CornerRadiusLosesBackAndFront",
     Shape::Corner,
     {{Radius, 24}, {Height, 24}},
     {0.5, 0, 1},
     {{Radius, 23}, {Height, 22.5}},
     0},
    // The distance across the flats loses two panes: the side shrinks by 2 tan(30 degrees).
    {"HexagonSideFollowsTheFlats",
     Shape::Hexagon,
     {{Side, 10}, {Height, 20}},
     {0.5, 0, 0},
     {{Side, 10 - std::tan(kPi / 6)}, {Height, 19.5}},
     0},
    {"OctagonSideFollowsTheFlats",
     Shape::Octagon,
     {{Side, 10}, {Height, 20}},
     {1, 0, 0},
     {{Side, 10 - 2 * (std::sqrt(2.0) - 1)}, {Height, 19}},
     0},
    // The bowl's water starts on the gravel.
    {"BowlOnGravel", Shape::Bowl, {{Diameter, 20}, {Height, 15}}, {0.5, 2, 1}, {{Diameter, 19}, {Height, 11.5}}, 2},
};

class Deduction : public testing::TestWithParam<DeductionCase> {};

TEST_P(Deduction, GivesTheWatersBody)
{
    const DeductionCase& c = GetParam();
    const calc::WaterBody body = calc::WaterBodyOf(c.shape, SizesOf(c.outside), c.deductions);
    const calc::Sizes water = SizesOf(c.water);
    for (const Size size : calc::InfoFor(c.shape).sizes)
        ExpectClose(body.sizes[size], water[size]);
    EXPECT_EQ(body.floor, c.floor);
    EXPECT_FALSE(calc::CheckDeductions(c.shape, SizesOf(c.outside), c.deductions));
}

INSTANTIATE_TEST_SUITE_P(Worked, Deduction, testing::ValuesIn(kDeductionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A gravel bed in a bowl takes the sphere's narrow bottom, not a slice of the water's
// middle: 2 in. of gravel in a 20 in. bowl filled to 12 in.
TEST(DeductionFigures, GravelInABowlTakesTheBottomCap)
{
    const calc::WaterBody body = calc::WaterBodyOf(Shape::Bowl, SizesOf({{Diameter, 20}, {Height, 12}}), {0, 2, 0});
    const auto cap = [](double h) { return kPi * h * h * (30 - h) / 3; };
    ExpectClose(calc::Contents(Shape::Bowl, body), cap(12) - cap(2));
    ExpectClose(calc::SurfaceArea(Shape::Bowl, body), kPi * (20 * 12 - 144));
}

// A bowl filled to its brim over gravel that reaches within a few doubles of it holds a hair
// of water: the two caps the contents are the difference of then round to within an ulp
// of each other, and the difference must not come out below zero.
TEST(DeductionFigures, GravelToTheBrimLeavesNoNegativeWater)
{
    int accepted = 0;
    for (const double diameter : {1.0, 3.0, 7.5, 20.0}) {
        double substrate = diameter;
        for (int step = 0; step < 64; ++step) {
            substrate = std::nextafter(substrate, 0.0);
            const calc::Sizes sizes = SizesOf({{Diameter, diameter}, {Height, diameter}});
            const calc::Deductions deductions{0, substrate, 0};
            if (calc::CheckDeductions(Shape::Bowl, sizes, deductions))
                continue;
            ++accepted;
            const calc::WaterBody body = calc::WaterBodyOf(Shape::Bowl, sizes, deductions);
            EXPECT_GE(calc::Contents(Shape::Bowl, body), 0.0) << diameter << " less " << diameter - substrate;
            EXPECT_GE(calc::SurfaceArea(Shape::Bowl, body), 0.0) << diameter;
        }
    }
    EXPECT_GT(accepted, 0);
}

struct FaultCase {
    const char* name;
    Shape shape;
    std::initializer_list<SizeValue> sizes;
    calc::Deductions deductions;
    calc::Fault fault;
    const char* faultName;
    double value;
};

const FaultCase kFaultCases[] = {
    {"ZeroWidth", Shape::Rectangle, {{Length, 24}, {Width, 0}, {Height, 16}}, {}, calc::Fault::NotPositive, "width", 0},
    {"NegativeDiameter", Shape::Cylinder, {{Diameter, -3}, {Height, 16}}, {}, calc::Fault::NotPositive, "diameter", -3},
    {"ZeroHeight", Shape::Hexagon, {{Side, 3}, {Height, 0}}, {}, calc::Fault::NotPositive, "height", 0},
    {"BowNoWiderThanTheEnds",
     Shape::BowFront,
     {{Length, 36}, {Width, 15}, {CentreWidth, 15}, {Height, 20}},
     {},
     calc::Fault::NotWiderThan,
     "centre-width",
     15},
    {"BullnoseShorterThanWide",
     Shape::Bullnose,
     {{Length, 17}, {Width, 18}, {Height, 20}},
     {},
     calc::Fault::ShorterThan,
     "length",
     17},
    {"RoundEndShorterThanWide",
     Shape::RoundEnd,
     {{Length, 17}, {Width, 18}, {Height, 20}},
     {},
     calc::Fault::ShorterThan,
     "length",
     17},
    {"BowlDeeperThanWide", Shape::Bowl, {{Diameter, 20}, {Height, 21}}, {}, calc::Fault::DeeperThan, "height", 21},
    {"NegativeGlass",
     Shape::Rectangle,
     {{Length, 24}, {Width, 12}, {Height, 16}},
     {-1, 0, 0},
     calc::Fault::Negative,
     "glass",
     -1},
    {"NegativeFreeboard",
     Shape::Corner,
     {{Radius, 24}, {Height, 16}},
     {0, 0, -0.5},
     calc::Fault::Negative,
     "freeboard",
     -0.5},
    {"GlassTakesTheWidth",
     Shape::Rectangle,
     {{Length, 24}, {Width, 12}, {Height, 16}},
     {6, 0, 0},
     calc::Fault::NoWaterAcross,
     "width",
     0},
    {"GlassTakesTheSide",
     Shape::Hexagon,
     {{Side, 1}, {Height, 16}},
     {1, 0, 0},
     calc::Fault::NoWaterAcross,
     "side",
     1 - 2 * std::tan(kPi / 6)},
    {"GravelAndFreeboardTakeTheDepth",
     Shape::Rectangle,
     {{Length, 24}, {Width, 12}, {Height, 16}},
     {0, 10, 6},
     calc::Fault::NoWaterDepth,
     "height",
     0},
    // Filled to the outside top, a glass bowl's water would rise past its inside top.
    {"BowlWaterAboveItsGlass",
     Shape::Bowl,
     {{Diameter, 20}, {Height, 20}},
     {1, 0, 0},
     calc::Fault::AboveTheTop,
     "height",
     20},
};

class Refusal : public testing::TestWithParam<FaultCase> {};

TEST_P(Refusal, NamesTheSize)
{
    const FaultCase& c = GetParam();
    std::optional<calc::SizeFault> fault = calc::CheckSizes(c.shape, SizesOf(c.sizes));
    if (!fault)
        fault = calc::CheckDeductions(c.shape, SizesOf(c.sizes), c.deductions);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->fault, c.fault);
    EXPECT_STREQ(fault->name, c.faultName);
    ExpectClose(fault->value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Faults, Refusal, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The edges that still make a tank: a round-end as long as wide is a circle, a bowl may be
// filled to its top, and a glass bowl to its inside top.
TEST(Refusal, EdgesThatStillHoldWater)
{
    EXPECT_FALSE(calc::CheckSizes(Shape::RoundEnd, SizesOf({{Length, 18}, {Width, 18}, {Height, 20}})));
    EXPECT_FALSE(calc::CheckSizes(Shape::Bowl, SizesOf({{Diameter, 20}, {Height, 20}})));
    EXPECT_FALSE(calc::CheckDeductions(Shape::Bowl, SizesOf({{Diameter, 20}, {Height, 20}}), {1, 0, 1}));
}

} // namespace
