// Generators of busier line art, for people who color for an hour: mandalas whose rings each carry a
// motif of their own (petals with inner petals, beads, lattices, leaves with veins), tilings of
// octagons and squares with rosettes, overlapping-circle lattices, and arched stained-glass windows
// with a rose, lancets and a border of panes. Same 2048-unit canvas and line width as the other
// generators; the same name and seed always give the same drawing; 80 to 400 areas each.
#pragma once

#include <string>

#include "engine/core/Result.h"

class RichGenerators {
public:
    // name: "mandala-rings", "tiling-octagons", "tiling-circles", "stained-window"; nothing for others.
    static bool Knows(const std::string& name);
    static Result<std::string> Make(const std::string& name, int seed);

private:
    static std::string MandalaRings(int seed);
    static std::string OctagonTiling(int seed);
    static std::string CircleLattice(int seed);
    static std::string StainedWindow(int seed);
};
