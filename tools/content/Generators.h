// Line-art generators: mandalas, tilings, stained glass and patterns, written as SVG text on a
// 2048-unit square so they take the same road as hand-drawn pictures. The same name and seed always
// give the same drawing.
#pragma once

#include <string>

#include "engine/core/Result.h"

class Generators {
public:
    static constexpr double CANVAS = 2048;
    static constexpr double STROKE = 9; // line width in canvas units: clear in a 450 px thumbnail

    // name: "mandala", "tiling-hex", "tiling-triangle", "tiling-scales", "tiling-bricks",
    // "stained-glass", "pattern-circles", "pattern-squares", "pattern-sunburst", "pattern-waves", and
    // the busier ones of RichGenerators.
    static Result<std::string> Make(const std::string& name, int seed);

private:
    static std::string Mandala(int seed);
    static std::string HexTiling(int seed);
    static std::string TriangleTiling(int seed);
    static std::string ScaleTiling(int seed);
    static std::string BrickTiling(int seed);
    static std::string StainedGlass(int seed);
    static std::string CirclePattern(int seed);
    static std::string SquarePattern(int seed);
    static std::string Sunburst(int seed);
    static std::string Waves(int seed);
};
