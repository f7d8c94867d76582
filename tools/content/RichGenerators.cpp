#include "tools/content/RichGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

#include "tools/content/Generators.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double C = Generators::CANVAS / 2;

struct Pt {
    double x, y;
};

Pt Polar(double r, double a, Pt c = {C, C}) {
    return Pt{c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

std::string P(Pt p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}

std::string N(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The drawing under way: closed outlines, no fill, the house line width.
class Drawing {
public:
    Drawing() {
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2048\" height=\"2048\" viewBox=\"0 0 2048 "
               "2048\">"
            << "<g fill=\"none\" stroke=\"#000\" stroke-width=\"" << Generators::STROKE
            << "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">";
    }
    void Raw(const std::string& element) { out << element; }
    void Path(const std::string& d) { out << "<path d=\"" << d << "\"/>"; }
    void Circle(Pt c, double r) {
        out << "<circle cx=\"" << N(c.x) << "\" cy=\"" << N(c.y) << "\" r=\"" << N(r) << "\"/>";
    }
    void Polygon(const std::vector<Pt>& pts) {
        std::string d = "M" + P(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i) {
            d += " L" + P(pts[i]);
        }
        Path(d + " Z");
    }
    void Frame() { out << "<rect x=\"40\" y=\"40\" width=\"1968\" height=\"1968\" rx=\"24\"/>"; }
    std::string Done() {
        out << "</g></svg>";
        return out.str();
    }

private:
    std::ostringstream out;
};

// One ring of a mandala, from radius r0 to r1 with n repeats starting at angle turn.
void Ring(Drawing& svg, int motif, double r0, double r1, int n, double turn) {
    const double step = 2 * PI / n, w = r1 - r0;
    std::string d;
    for (int k = 0; k < n; ++k) {
        double a = turn + k * step;
        switch (motif) {
        case 0: // petals with a petal inside
            for (double inset : {0.0, 0.3}) {
                double ri = r0 + w * inset, ro = r1 - w * inset * 0.6, half = step * (0.5 - inset * 0.6);
                d += "M" + P(Polar(ri, a - half)) + " Q" + P(Polar(ro * 0.97, a - half * 0.9)) + " " +
                     P(Polar(ro, a)) + " Q" + P(Polar(ro * 0.97, a + half * 0.9)) + " " +
                     P(Polar(ri, a + half)) + (inset > 0 ? " Z " : " ");
            }
            break;
        case 1: // beads with a pearl inside
        {
            double rb = std::min(w * 0.36, (r0 + r1) / 2 * step * 0.36);
            svg.Circle(Polar((r0 + r1) / 2, a), rb);
            svg.Circle(Polar((r0 + r1) / 2, a), rb * 0.45);
            break;
        }
        case 2: // a lattice of diamonds between two zigzags
            d += (k == 0 ? "M" : "L") + P(Polar(r0, a)) + " L" + P(Polar(r1, a + step / 2)) + " ";
            if (k == n - 1) {
                d += "Z ";
            }
            break;
        case 3: // arches with an arch inside
            for (double inset : {0.0, 0.35}) {
                double lo = r0, hi = r1 * 1.02 - w * inset, half = step / 2 * (1 - inset);
                d += "M" + P(Polar(lo, a - half)) + " C" + P(Polar(hi, a - half)) + " " +
                     P(Polar(hi, a + half)) + " " + P(Polar(lo, a + half)) + " ";
            }
            break;
        case 4: // leaves with a vein, between spokes
            d += "M" + P(Polar(r0, a - step / 2)) + " L" + P(Polar(r1, a - step / 2)) + " ";
            d += "M" + P(Polar(r0 + w * 0.12, a)) + " Q" + P(Polar(r0 + w * 0.5, a - step * 0.34)) + " " +
                 P(Polar(r1 - w * 0.12, a)) + " Q" + P(Polar(r0 + w * 0.5, a + step * 0.34)) + " " +
                 P(Polar(r0 + w * 0.12, a)) + " Z L" + P(Polar(r1 - w * 0.12, a)) + " ";
            break;
        default: // cells with a drop
        {
            d += "M" + P(Polar(r0, a - step / 2)) + " L" + P(Polar(r1, a - step / 2)) + " ";
            Pt tip = Polar(r1 - w * 0.18, a), base = Polar(r0 + w * 0.38, a);
            double rd = std::min(w * 0.2, (r0 + w * 0.38) * step * 0.28);
            d += "M" + P(tip) + " L" +
                 P(Polar(r0 + w * 0.38 + rd * 0.2, a - std::asin(std::min(1.0, rd / (r0 + w * 0.38))))) +
                 " A" + N(rd) + " " + N(rd) + " 0 1 0 " +
                 P(Polar(r0 + w * 0.38 + rd * 0.2, a + std::asin(std::min(1.0, rd / (r0 + w * 0.38))))) +
                 " Z ";
            (void)base;
            break;
        }
        }
    }
    if (!d.empty()) {
        svg.Path(d);
    }
    svg.Circle({C, C}, r1);
}

} // namespace

bool RichGenerators::Knows(const std::string& name) {
    return name == "mandala-rings" || name == "tiling-octagons" || name == "tiling-circles" ||
           name == "stained-window";
}

Result<std::string> RichGenerators::Make(const std::string& name, int seed) {
    if (name == "mandala-rings")
        return MandalaRings(seed);
    if (name == "tiling-octagons")
        return OctagonTiling(seed);
    if (name == "tiling-circles")
        return CircleLattice(seed);
    if (name == "stained-window")
        return StainedWindow(seed);
    return Error{"unknown generator \"" + name + "\""};
}

std::string RichGenerators::MandalaRings(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 40503u + 11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Drawing svg;
    svg.Frame();
    const int symmetry = std::vector<int>{8, 10, 12}[pick(0, 2)];
    // The centre: a small rosette.
    svg.Circle({C, C}, 55);
    Ring(svg, 0, 55, 190, symmetry, 0);
    std::vector<int> motifs{0, 1, 2, 3, 4, 5};
    std::shuffle(motifs.begin(), motifs.end(), rng);
    double r = 190;
    const double outer = 950;
    for (size_t ring = 0; r < outer - 60; ++ring) {
        double w = std::min<double>(pick(105, 150), outer - r);
        int motif = motifs[ring % motifs.size()];
        // Outer rings repeat more often so their units keep a similar size.
        int n = symmetry * (r > 520 ? 2 : 1);
        Ring(svg, motif, r, r + w, n, (ring % 2) * PI / n);
        r += w;
    }
    // Corners: a quarter fan in each.
    for (int q = 0; q < 4; ++q) {
        Pt corner{q % 2 ? 2008.0 : 40.0, q / 2 ? 2008.0 : 40.0};
        double a0 = std::atan2(C - corner.y, C - corner.x);
        for (double rr : {150.0, 240.0}) {
            svg.Path("M" + P(Polar(rr, a0 - PI / 4, corner)) + " A" + N(rr) + " " + N(rr) + " 0 0 1 " +
                     P(Polar(rr, a0 + PI / 4, corner)));
        }
        for (int k = 1; k < 4; ++k) {
            double a = a0 - PI / 4 + k * PI / 8;
            svg.Path("M" + P(Polar(150, a, corner)) + " L" + P(Polar(240, a, corner)));
        }
        svg.Circle(Polar(80, a0, corner), 30);
    }
    return svg.Done();
}

std::string RichGenerators::OctagonTiling(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 69069u + 3);
    const int k = 4 + static_cast<int>(rng() % 2);
    const bool checker = rng() % 2 == 0;
    const double spike = 0.38 + 0.06 * static_cast<double>(rng() % 4);
    const double s = 1968.0 / k, cut = s / (2 + std::sqrt(2.0));
    Drawing svg;
    svg.Frame();
    for (int gy = 0; gy < k; ++gy) {
        for (int gx = 0; gx < k; ++gx) {
            double x0 = 40 + gx * s, y0 = 40 + gy * s;
            svg.Polygon({{x0 + cut, y0},
                         {x0 + s - cut, y0},
                         {x0 + s, y0 + cut},
                         {x0 + s, y0 + s - cut},
                         {x0 + s - cut, y0 + s},
                         {x0 + cut, y0 + s},
                         {x0, y0 + s - cut},
                         {x0, y0 + cut}});
            Pt c{x0 + s / 2, y0 + s / 2};
            double rc = s * 0.34;
            svg.Circle(c, rc);
            std::vector<Pt> star;
            const int points = 8;
            bool even = !checker || (gx + gy) % 2 == 0;
            for (int j = 0; j < 2 * points; ++j) {
                double a = PI * j / points + (even ? 0 : PI / points);
                star.push_back(Polar(j % 2 ? rc * (even ? spike + 0.12 : spike) : rc, a, c));
            }
            svg.Polygon(star);
            svg.Circle(c, rc * (even ? 0.25 : 0.18));
        }
    }
    // The small squares where four octagons meet get a dot each.
    for (int gy = 1; gy < k; ++gy) {
        for (int gx = 1; gx < k; ++gx) {
            svg.Circle({40 + gx * s, 40 + gy * s}, cut * 0.3);
        }
    }
    return svg.Done();
}

std::string RichGenerators::CircleLattice(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 1103515245u + 12345);
    const int rings = 2 + static_cast<int>(rng() % 2);
    const double bound = 900, d = bound / (rings + 1.0);
    Drawing svg;
    svg.Frame();
    svg.Raw("<clipPath id=\"lattice\"><circle cx=\"1024\" cy=\"1024\" r=\"" + N(bound) +
            "\"/></clipPath>"
            "<g clip-path=\"url(#lattice)\">");
    // Hex lattice points within reach of the bounding circle; each carries a circle of the spacing.
    for (int j = -rings - 1; j <= rings + 1; ++j) {
        for (int i = -rings - 1; i <= rings + 1; ++i) {
            Pt p{C + d * (i + j * 0.5), C + d * j * std::sqrt(3.0) / 2};
            if (std::hypot(p.x - C, p.y - C) <= d * rings + 1) {
                svg.Circle(p, d);
            }
        }
    }
    svg.Raw("</g>");
    svg.Circle({C, C}, bound);
    svg.Circle({C, C}, bound + 50);
    const int beads = 36;
    for (int k = 0; k < beads; ++k) {
        svg.Path("M" + P(Polar(bound, 2 * PI * k / beads)) + " L" + P(Polar(bound + 50, 2 * PI * k / beads)));
    }
    for (int q = 0; q < 4; ++q) {
        Pt corner{q % 2 ? 1868.0 : 180.0, q / 2 ? 1868.0 : 180.0};
        svg.Circle(corner, 90);
        svg.Circle(corner, 45);
    }
    return svg.Done();
}

std::string RichGenerators::StainedWindow(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 22695477u + 1);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const double left = 300, right = 1748, bottom = 1960, spring = 760; // where the arch starts
    const double width = right - left, top = 90;
    // The pointed arch: two arcs of radius `width`, from the springing line to the apex.
    auto arch = [&](double inset) {
        double l = left + inset, r = right - inset, rad = width - inset;
        return "M" + P({l, bottom - inset}) + " L" + P({l, spring}) + " A" + N(rad) + " " + N(rad) +
               " 0 0 1 " + P({C, top + inset * 1.6}) + " A" + N(rad) + " " + N(rad) + " 0 0 1 " +
               P({r, spring}) + " L" + P({r, bottom - inset}) + " Z";
    };
    Drawing svg;
    svg.Frame();
    // Stone courses around the window: the wall it stands in.
    svg.Raw("<clipPath id=\"wall\"><path clip-rule=\"evenodd\" d=\"M40 40 H2008 V2008 H40 Z " + arch(0) +
            "\"/></clipPath><g clip-path=\"url(#wall)\">");
    const double course = 150, stone = 300;
    std::string wall;
    for (int row = 0; 40 + row * course < 2008; ++row) {
        double y = 40 + row * course;
        wall += "M40 " + N(y) + " H2008 ";
        for (double x = 40 + (row % 2) * stone / 2; x < 2008; x += stone) {
            wall += "M" + N(x) + " " + N(y) + " V" + N(y + course) + " ";
        }
    }
    svg.Path(wall);
    svg.Raw("</g>");
    svg.Path(arch(0));
    svg.Path(arch(60));
    // The border strip between the two outlines, cut into panes.
    for (double y = spring + 120; y < bottom - 60; y += 150) {
        svg.Path("M" + P({left, y}) + " L" + P({left + 60, y}) + " M" + P({right - 60, y}) + " L" +
                 P({right, y}));
    }
    svg.Path("M" + P({left, bottom - 60}) + " L" + P({right, bottom - 60}));
    for (double x = left + 180; x < right - 60; x += 180) {
        svg.Path("M" + P({x, bottom - 60}) + " L" + P({x, bottom}));
    }
    // The rose window.
    const Pt rose{C, 600};
    const double rr = 330;
    const int petals = std::vector<int>{8, 10, 12}[pick(0, 2)];
    svg.Circle(rose, rr);
    svg.Circle(rose, rr * 0.3);
    for (int k = 0; k < petals; ++k) {
        double a = 2 * PI * k / petals, h = PI / petals;
        svg.Path("M" + P(Polar(rr * 0.3, a - h, rose)) + " Q" + P(Polar(rr * 0.95, a - h * 0.9, rose)) + " " +
                 P(Polar(rr, a, rose)) + " Q" + P(Polar(rr * 0.95, a + h * 0.9, rose)) + " " +
                 P(Polar(rr * 0.3, a + h, rose)));
        svg.Circle(Polar(rr * 0.64, a + h, rose), rr * 0.08);
    }
    for (int k = 0; k < petals / 2; ++k) {
        svg.Path("M" + P(Polar(rr * 0.3 * 0.5, PI * 2 * k / petals, rose)) + " L" +
                 P(Polar(rr * 0.3 * 0.5, PI * 2 * k / petals + PI, rose)));
    }
    // Lancets: tall narrow windows with a diamond lattice of quarries.
    const int lancets = pick(2, 3);
    const double gap = 50, lw = (width - 120 - gap * (lancets + 1)) / lancets, ltop = 1030,
                 lbottom = bottom - 110;
    for (int i = 0; i < lancets; ++i) {
        double x0 = left + 60 + gap + i * (lw + gap), x1 = x0 + lw;
        std::string outline = "M" + P({x0, lbottom}) + " L" + P({x0, ltop + lw / 2}) + " A" + N(lw / 2) +
                              " " + N(lw / 2) + " 0 0 1 " + P({x1, ltop + lw / 2}) + " L" + P({x1, lbottom}) +
                              " Z";
        std::string id = "lancet" + std::to_string(i);
        svg.Raw("<clipPath id=\"" + id + "\"><path d=\"" + outline + "\"/></clipPath><g clip-path=\"url(#" +
                id + ")\">");
        const double q = lw / pick(3, 4);
        std::string d;
        for (double t = -2000; t < 2000; t += q) {
            d += "M" + P({x0 - 100, ltop + t}) + " L" + P({x0 + 2100 - 100, ltop + t + 2100}) + " ";
            d += "M" + P({x1 + 100, ltop + t}) + " L" + P({x1 + 100 - 2100, ltop + t + 2100}) + " ";
        }
        svg.Path(d);
        svg.Raw("</g>");
        svg.Path(outline);
        svg.Circle({(x0 + x1) / 2, ltop + lw / 2}, lw * 0.28);
    }
    // The glass around the rose and the lancets, cut by a few leads.
    for (int k = 0; k < 6; ++k) {
        double a = PI + PI * (k + 0.5) / 6;
        Pt from = Polar(rr, a, rose);
        Pt to = Polar(rr + 900, a, rose);
        svg.Raw("<clipPath id=\"glass" + std::to_string(k) + "\"><path d=\"" + arch(60) + "\"/></clipPath>");
        svg.Raw("<path clip-path=\"url(#glass" + std::to_string(k) + ")\" d=\"M" + P(from) + " L" + P(to) +
                "\"/>");
    }
    svg.Path("M" + P({left + 60, ltop - 60}) + " L" + P({rose.x - rr * 0.75, ltop - 60}) + " M" +
             P({rose.x + rr * 0.75, ltop - 60}) + " L" + P({right - 60, ltop - 60}));
    return svg.Done();
}
