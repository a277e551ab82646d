// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "calc/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc {

namespace {

using enum Size;

constexpr double kPi = std::numbers::pi;

constexpr Size kBox[] = {Length, Width, Height};
constexpr Size kRound[] = {Diameter, Height};
constexpr Size kBow[] = {Length, Width, CentreWidth, Height};
constexpr Size kQuarter[] = {Radius, Height};
constexpr Size kRegular[] = {Side, Height};

constexpr ShapeInfo kShapes[] = {
    {Shape::Rectangle, "rectangle", kBox},
    {Shape::Cylinder, "cylinder", kRound},
    {Shape::HalfCylinder, "half-cylinder", kRound},
    {Shape::Ellipse, "ellipse", kBox},
    {Shape::Bullnose, "bullnose", kBox},
    {Shape::RoundEnd, "round-end", kBox},
    {Shape::BowFront, "bow-front", kBow},
    {Shape::Corner, "corner", kQuarter},
    {Shape::Pentagon, "pentagon", kRegular},
    {Shape::Hexagon, "hexagon", kRegular},
    {Shape::Octagon, "octagon", kRegular},
    {Shape::Bowl, "bowl", kRound},
};

// The number of sides of a regular polygon shape.
int SidesOf(Shape shape)
{
    switch (shape) {
    case Shape::Pentagon:
        return 5;
    case Shape::Hexagon:
        return 6;
    case Shape::Octagon:
        return 8;
    default:
        return 0;
    }
}

// (theta - sin(theta)) / theta^2, without the cancellation of the difference for small
// angles: the series theta/3! - theta^3/5! + ... converges fast below 1, and above it the
// difference loses less than one digit.
double AngleLessSineOverSquare(double theta)
{
    if (theta >= 1.0)
        return (theta - std::sin(theta)) / (theta * theta);
    double term = theta / 6.0;
    double sum = 0.0;
    for (int k = 1; std::fabs(term) > 1e-17 * std::fabs(sum); ++k) {
        sum += term;
        term *= -(theta * theta) / ((2.0 * k + 2.0) * (2.0 * k + 3.0));
    }
    return sum;
}

// The volume of a sphere's cap of the given height.
double CapVolume(double diameter, double height) { return (kPi * (height * height) * (1.5 * diameter - height)) / 3.0; }

// The words after a size on line 3.
const char* Phrase(Shape shape, Size size)
{
    switch (size) {
    case Length:
        return "long";
    case Width:
        return shape == Shape::BowFront ? "wide at the ends" : "wide";
    case CentreWidth:
        return "wide at the centre";
    case Diameter:
        return shape == Shape::HalfCylinder ? "across the back" : "across";
    case Radius:
        return "radius";
    case Side:
        return "a side";
    case Height:
        return shape == Shape::Bowl ? "deep" : "high";
    }
    return "";
}

} // namespace

const char* SizeName(Size size)
{
    constexpr const char* kNames[kSizeCount] = {"length", "width", "centre-width", "diameter",
                                                "radius", "side",  "height"};
    return kNames[static_cast<int>(size)];
}

std::span<const ShapeInfo> AllShapes() { return kShapes; }

const ShapeInfo& InfoFor(Shape shape) { return kShapes[static_cast<int>(shape)]; }

double RegularPolygonArea(int n, double side) { return (n * (side * side)) / (4.0 * std::tan(kPi / n)); }

double CircularSegmentArea(double chord, double rise)
{
    // With half the chord c and t = rise / c, the arc's angle is theta = 4 atan(t) and its
    // radius c (1 + t^2) / (2 t); the segment, radius^2 (theta - sin theta) / 2, is written
    // with (theta / t)^2 and (theta - sin theta) / theta^2, all of ordinary size, so a tiny
    // rise (a huge radius) neither overflows nor underflows nor loses the segment.
    const double half = chord / 2.0;
    const double t = rise / half;
    const double theta = 4.0 * std::atan(t);
    const double ratio = theta / t;
    const double widen = 1.0 + t * t;
    return (half * half) * (widen * widen) * (ratio * ratio) * AngleLessSineOverSquare(theta) / 8.0;
}

double SurfaceArea(Shape shape, const WaterBody& body)
{
    const Sizes& s = body.sizes;
    switch (shape) {
    case Shape::Rectangle:
        return s[Length] * s[Width];
    case Shape::Cylinder:
        return (kPi * (s[Diameter] * s[Diameter])) / 4.0;
    case Shape::HalfCylinder:
        return (kPi * (s[Diameter] * s[Diameter])) / 8.0;
    case Shape::Ellipse:
        return (kPi * s[Length] * s[Width]) / 4.0;
    case Shape::Bullnose:
        return (s[Length] - s[Width] / 2.0) * s[Width] + (kPi * (s[Width] * s[Width])) / 8.0;
    case Shape::RoundEnd:
        return (s[Length] - s[Width]) * s[Width] + (kPi * (s[Width] * s[Width])) / 4.0;
    case Shape::BowFront:
        return s[Length] * s[Width] + CircularSegmentArea(s[Length], s[CentreWidth] - s[Width]);
    case Shape::Corner:
        return (kPi * (s[Radius] * s[Radius])) / 4.0;
    case Shape::Pentagon:
    case Shape::Hexagon:
    case Shape::Octagon:
        return RegularPolygonArea(SidesOf(shape), s[Side]);
    case Shape::Bowl:
        break;
    }
    // The circle at the water line, top above the sphere's bottom: pi (D top - top^2).
    const double top = body.floor + s[Height];
    return kPi * (s[Diameter] * top - top * top);
}

double Contents(Shape shape, const WaterBody& body)
{
    if (shape != Shape::Bowl)
        return body.sizes[Height] * SurfaceArea(shape, body);
    const double top = body.floor + body.sizes[Height];
    // Near the sphere's top a cap hardly grows with its height, so the two caps of a bowl
    // filled over gravel almost to the brim can round to a smaller cap above than below:
    // the water between them is then none, never less.
    return std::max(0.0, CapVolume(body.sizes[Diameter], top) - CapVolume(body.sizes[Diameter], body.floor));
}

WaterBody WaterBodyOf(Shape shape, const Sizes& outside, const Deductions& deductions)
{
    WaterBody body{outside, shape == Shape::Bowl ? deductions.substrate : 0.0};
    const double panes = 2.0 * deductions.glass;
    for (const Size size : {Length, Width, CentreWidth, Diameter, Radius})
        body.sizes[size] = outside[size] - panes;
    if (const int n = SidesOf(shape))
        body.sizes[Side] = outside[Side] - panes * std::tan(kPi / n);
    body.sizes[Height] = outside[Height] - deductions.glass - deductions.substrate - deductions.freeboard;
    return body;
}

std::optional<SizeFault> CheckSizes(Shape shape, const Sizes& s)
{
    for (const Size size : InfoFor(shape).sizes)
        if (!(s[size] > 0.0))
            return SizeFault{Fault::NotPositive, SizeName(size), s[size]};
    if (shape == Shape::BowFront && !(s[CentreWidth] > s[Width]))
        return SizeFault{Fault::NotWiderThan, "centre-width", s[CentreWidth], "width"};
    if ((shape == Shape::Bullnose || shape == Shape::RoundEnd) && s[Length] < s[Width])
        return SizeFault{Fault::ShorterThan, "length", s[Length], "width"};
    if (shape == Shape::Bowl && s[Height] > s[Diameter])
        return SizeFault{Fault::DeeperThan, "height", s[Height], "diameter"};
    return std::nullopt;
}

std::optional<SizeFault> CheckDeductions(Shape shape, const Sizes& outside, const Deductions& deductions)
{
    const std::pair<const char*, double> kinds[] = {
        {"glass", deductions.glass}, {"substrate", deductions.substrate}, {"freeboard", deductions.freeboard}};
    for (const auto& [name, value] : kinds)
        if (value < 0.0)
            return SizeFault{Fault::Negative, name, value};
    const WaterBody body = WaterBodyOf(shape, outside, deductions);
    for (const Size size : InfoFor(shape).sizes)
        if (size != Height && !(body.sizes[size] > 0.0))
            return SizeFault{Fault::NoWaterAcross, SizeName(size), body.sizes[size]};
    if (!(body.sizes[Height] > 0.0))
        return SizeFault{Fault::NoWaterDepth, "height", body.sizes[Height]};
    if (shape == Shape::Bowl && body.floor + body.sizes[Height] > body.sizes[Diameter])
        return SizeFault{Fault::AboveTheTop, "height", outside[Height], "diameter"};
    return std::nullopt;
}

CString DescribeShape(Shape shape, int units, const Sizes& sizes)
{
    if (shape == Shape::Rectangle)
        return RectangleDimensions(units, sizes[Length], sizes[Width], sizes[Height]);
    const ShapeInfo& info = InfoFor(shape);
    const char* unit = UnitSystemFor(units).lengthUnit;
    CString text;
    text.Format("%s, ", info.name);
    const char* separator = "";
    for (const Size size : info.sizes) {
        text.AppendFormat("%s%.2f %s %s", separator, sizes[size], unit, Phrase(shape, size));
        separator = " x ";
    }
    return text;
}

ReportFigures ShapeFigures(int waterType, int units, Shape shape, const WaterBody& body)
{
    return CalculateFigures(waterType, units, SurfaceArea(shape, body), Contents(shape, body));
}

CString ShapeReport(int waterType, int units, Shape shape, const WaterBody& body)
{
    return FormatReport(waterType, units, DescribeShape(shape, units, body.sizes),
                        ShapeFigures(waterType, units, shape, body));
}

} // namespace calc
