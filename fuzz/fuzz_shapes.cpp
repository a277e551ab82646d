// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The shapes and the deductions on any sizes. A tank whose sizes and deductions are
// accepted never has a negative water surface, contents or figure (one too large to be a
// number is refused as not finite where it is written); and a report whose figures are all
// finite, of finite sizes (all the command line can give), writes no "inf" or "nan". The
// values come from the bytes as Reader::Value reads them, so that sizes and deductions meet
// each other, and lie within a few doubles of each other, as often as they differ.
#include "calc/shapes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t Byte() { return m_next < m_bytes.size() ? m_bytes[m_next++] : 0; }

    // A small number for a byte below 0x80; for 0x80 to 0xBF one of the last eight values
    // (the low three bits back) stepped up to seven doubles (the next three) toward zero, so
    // values lie as close as doubles can; above, the raw double of the next eight bytes.
    double Value()
    {
        const std::uint8_t control = Byte();
        double value = 0.0;
        if (control < 0x80) {
            value = control / 8.0;
        } else if (control < 0xC0) {
            const std::size_t back = control & 0x7;
            value = m_values.empty() ? 0.0 : m_values[m_values.size() - 1 - back % m_values.size()];
            for (int step = 0; step < ((control >> 3) & 0x7); ++step)
                value = std::nextafter(value, 0.0);
        } else {
            std::uint8_t raw[sizeof(double)] = {};
            for (std::uint8_t& byte : raw)
                byte = Byte();
            std::memcpy(&value, raw, sizeof value);
        }
        m_values.push_back(value);
        return value;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_next = 0;
    std::vector<double> m_values;
};

void Check(bool holds, const char* what, calc::Shape shape)
{
    if (!holds) {
        std::fprintf(stderr, "broken for a %s: %s\n", calc::InfoFor(shape).name, what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader reader({data, size});
    const auto shapes = calc::AllShapes();
    const calc::Shape shape = shapes[reader.Byte() % shapes.size()].shape;
    const int waterType = reader.Byte() % calc::kWaterTypeCount;
    const int units = reader.Byte() % 2;
    calc::Sizes sizes;
    bool finite = true;
    for (const calc::Size size : calc::InfoFor(shape).sizes) {
        sizes[size] = reader.Value();
        finite = finite && std::isfinite(sizes[size]);
    }
    calc::Deductions deductions{reader.Value(), reader.Value(), reader.Value()};
    for (const double value : {deductions.glass, deductions.substrate, deductions.freeboard})
        finite = finite && std::isfinite(value);

    if (calc::CheckSizes(shape, sizes) || calc::CheckDeductions(shape, sizes, deductions))
        return 0;
    const calc::WaterBody water = calc::WaterBodyOf(shape, sizes, deductions);
    const double area = calc::SurfaceArea(shape, water);
    const double contents = calc::Contents(shape, water);
    const calc::ReportFigures figures = calc::ShapeFigures(waterType, units, shape, water);
    Check(!(area < 0.0) && !(contents < 0.0), "the water surface and contents are not negative", shape);
    for (const double figure : {figures.volume, figures.weight, figures.heating, figures.fish})
        Check(!(figure < 0.0), "no figure is negative", shape);

    const bool finiteFigures = std::isfinite(area) && std::isfinite(figures.volume) && std::isfinite(figures.weight) &&
                               std::isfinite(figures.heating) && std::isfinite(figures.fish);
    if (finite && finiteFigures) {
        const CString report = calc::ShapeReport(waterType, units, shape, water);
        const std::string_view text = report.view();
        Check(text.find("inf") == std::string_view::npos && text.find("nan") == std::string_view::npos,
              "a finite report writes no inf or nan", shape);
    }
    return 0;
}
