#include "tools/content/Generators.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "tools/content/RichGenerators.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double C = Generators::CANVAS / 2;

struct Pt {
    double x, y;
};

Pt Polar(double r, double a) { return Pt{C + r * std::cos(a), C + r * std::sin(a)}; }

std::string P(Pt p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}

class Svg {
public:
    Svg() {
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2048\" height=\"2048\" viewBox=\"0 0 2048 2048\">"
            << "<g fill=\"none\" stroke=\"#000\" stroke-width=\"" << Generators::STROKE
            << "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">";
    }
    Svg& Raw(const std::string& element) {
        out << element;
        return *this;
    }
    Svg& Circle(Pt c, double r) {
        out << "<circle cx=\"" << c.x << "\" cy=\"" << c.y << "\" r=\"" << r << "\"/>";
        return *this;
    }
    Svg& Path(const std::string& d) {
        out << "<path d=\"" << d << "\"/>";
        return *this;
    }
    Svg& Polygon(const std::vector<Pt>& points) {
        std::string d = "M" + P(points[0]);
        for (size_t i = 1; i < points.size(); ++i) {
            d += " L" + P(points[i]);
        }
        return Path(d + " Z");
    }
    // A frame a little inside the edge, so that cells cut by the edge stay closed.
    Svg& Frame(double inset = 40) {
        out << "<rect x=\"" << inset << "\" y=\"" << inset << "\" width=\"" << Generators::CANVAS - 2 * inset
            << "\" height=\"" << Generators::CANVAS - 2 * inset << "\" rx=\"24\"/>";
        return *this;
    }
    Svg& ClipBegin(double inset = 40) {
        out << "<clipPath id=\"frame\"><rect x=\"" << inset << "\" y=\"" << inset << "\" width=\""
            << Generators::CANVAS - 2 * inset << "\" height=\"" << Generators::CANVAS - 2 * inset
            << "\" rx=\"24\"/></clipPath><g clip-path=\"url(#frame)\">";
        return *this;
    }
    Svg& ClipEnd() {
        out << "</g>";
        return *this;
    }
    std::string Done() {
        out << "</g></svg>";
        return out.str();
    }

private:
    std::ostringstream out;
};

} // namespace

Result<std::string> Generators::Make(const std::string& name, int seed) {
    if (name == "mandala") return Mandala(seed);
    if (name == "tiling-hex") return HexTiling(seed);
    if (name == "tiling-triangle") return TriangleTiling(seed);
    if (name == "tiling-scales") return ScaleTiling(seed);
    if (name == "tiling-bricks") return BrickTiling(seed);
    if (name == "stained-glass") return StainedGlass(seed);
    if (name == "pattern-circles") return CirclePattern(seed);
    if (name == "pattern-squares") return SquarePattern(seed);
    if (name == "pattern-sunburst") return Sunburst(seed);
    if (name == "pattern-waves") return Waves(seed);
    if (RichGenerators::Knows(name)) return RichGenerators::Make(name, seed);
    return Error{"unknown generator \"" + name + "\""};
}

std::string Generators::Mandala(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 2654435761u + 17);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Svg svg;
    const int symmetry = std::vector<int>{8, 10, 12, 16}[pick(0, 3)];
    double r = pick(70, 110);
    svg.Circle(Polar(0, 0), r);
    const double outer = 960;
    int ring = 0;
    while (r < outer - 90) {
        double width = std::min<double>(pick(90, 170), outer - r);
        double r1 = r + width;
        int n = symmetry * (ring >= 2 && pick(0, 1) ? 2 : 1);
        double step = 2 * PI / n;
        double turn = (ring % 2) * step / 2;
        int style = pick(0, 4);
        std::string d;
        for (int k = 0; k < n; ++k) {
            double a = turn + k * step;
            switch (style) {
            case 0: // pointed petals touching at their base
                d += "M" + P(Polar(r, a - step / 2)) + " Q" + P(Polar(r1 * 0.98, a - step * 0.45)) + " " +
                     P(Polar(r1, a)) + " Q" + P(Polar(r1 * 0.98, a + step * 0.45)) + " " +
                     P(Polar(r, a + step / 2)) + " ";
                break;
            case 1: // round arches
                d += "M" + P(Polar(r, a - step / 2)) + " C" + P(Polar(r1 * 1.02, a - step / 2)) + " " +
                     P(Polar(r1 * 1.02, a + step / 2)) + " " + P(Polar(r, a + step / 2)) + " ";
                break;
            case 2: // zigzag crown
                d += (k == 0 ? "M" : "L") + P(Polar(r, a - step / 2)) + " L" + P(Polar(r1, a)) + " ";
                if (k == n - 1) {
                    d += "Z ";
                }
                break;
            case 3: // drops between two circles
                svg.Circle(Polar((r + r1) / 2, a), std::min(width * 0.32, (r + r1) / 2 * step * 0.33));
                break;
            default: // spokes with a leaf
                d += "M" + P(Polar(r, a)) + " L" + P(Polar(r1, a)) + " ";
                d += "M" + P(Polar(r + width * 0.2, a + step / 2)) + " Q" +
                     P(Polar(r + width * 0.5, a + step * 0.25)) + " " + P(Polar(r1 - width * 0.2, a + step / 2)) +
                     " Q" + P(Polar(r + width * 0.5, a + step * 0.75)) + " " +
                     P(Polar(r + width * 0.2, a + step / 2)) + " ";
                break;
            }
        }
        if (!d.empty()) {
            svg.Path(d);
        }
        svg.Circle(Polar(0, 0), r1);
        r = r1;
        ++ring;
    }
    // Corner ornaments keep the background from being one huge area.
    for (int k = 0; k < 4; ++k) {
        double cx = k % 2 ? 2048 - 170 : 170, cy = k / 2 ? 2048 - 170 : 170;
        svg.Circle(Pt{cx, cy}, 110).Circle(Pt{cx, cy}, 55);
    }
    return svg.Frame(30).Done();
}

std::string Generators::HexTiling(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 101);
    double s = std::uniform_real_distribution<double>(110, 170)(rng);
    bool inner = seed % 2 == 0;
    Svg svg;
    svg.ClipBegin();
    double w = std::sqrt(3.0) * s, h = 1.5 * s;
    for (int row = -1; row * h < 2048 + s; ++row) {
        for (int col = -1; col * w < 2048 + w; ++col) {
            Pt c{col * w + (row % 2 ? w / 2 : 0), row * h};
            std::vector<Pt> hex;
            for (int k = 0; k < 6; ++k) {
                double a = PI / 6 + k * PI / 3;
                hex.push_back(Pt{c.x + s * std::cos(a), c.y + s * std::sin(a)});
            }
            svg.Polygon(hex);
            if (inner) {
                svg.Circle(c, s * 0.45);
            } else {
                std::vector<Pt> star;
                for (int k = 0; k < 6; ++k) {
                    double a = PI / 6 + k * PI / 3;
                    star.push_back(Pt{c.x + s * 0.55 * std::cos(a), c.y + s * 0.55 * std::sin(a)});
                }
                svg.Polygon(star);
            }
        }
    }
    return svg.ClipEnd().Frame().Done();
}

std::string Generators::TriangleTiling(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 202);
    double s = std::uniform_real_distribution<double>(220, 300)(rng);
    double h = s * std::sqrt(3.0) / 2;
    Svg svg;
    svg.ClipBegin();
    std::string d;
    for (double y = 0; y < 2048 + h; y += h) {
        d += "M-100 " + std::to_string(y) + " L2148 " + std::to_string(y) + " ";
    }
    // Two families of slanted lines through the lattice points.
    for (double x = -2048; x < 4096; x += s) {
        d += "M" + P(Pt{x, 0}) + " L" + P(Pt{x + 2048 / std::sqrt(3.0), 2048}) + " ";
        d += "M" + P(Pt{x, 0}) + " L" + P(Pt{x - 2048 / std::sqrt(3.0), 2048}) + " ";
    }
    svg.Path(d);
    // A small circle at every other lattice point.
    int row = 0;
    for (double y = 0; y < 2048 + h; y += h, ++row) {
        for (double x = (row % 2) * s / 2; x < 2048 + s; x += 2 * s) {
            svg.Circle(Pt{x, y}, s * 0.16);
        }
    }
    return svg.ClipEnd().Frame().Done();
}

std::string Generators::ScaleTiling(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 303);
    double r = std::uniform_real_distribution<double>(120, 170)(rng);
    Svg svg;
    svg.ClipBegin();
    int row = 0;
    for (double y = -r; y < 2048 + r; y += r * 0.9, ++row) {
        std::string d;
        for (double x = (row % 2) * r - 2 * r; x < 2048 + 2 * r; x += 2 * r) {
            // The lower half circle of each scale, and an inner line that gives it a rim.
            d += "M" + P(Pt{x - r, y}) + " A" + std::to_string(r) + " " + std::to_string(r) + " 0 0 0 " +
                 P(Pt{x + r, y}) + " ";
            d += "M" + P(Pt{x - r * 0.55, y + r * 0.2}) + " A" + std::to_string(r * 0.55) + " " +
                 std::to_string(r * 0.55) + " 0 0 0 " + P(Pt{x + r * 0.55, y + r * 0.2}) + " ";
        }
        svg.Path(d);
    }
    return svg.ClipEnd().Frame().Done();
}

std::string Generators::BrickTiling(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 404);
    double bw = std::uniform_real_distribution<double>(240, 320)(rng), bh = bw / 2.2;
    Svg svg;
    svg.ClipBegin();
    std::string d;
    int row = 0;
    for (double y = 0; y < 2048 + bh; y += bh, ++row) {
        d += "M-100 " + std::to_string(y) + " L2148 " + std::to_string(y) + " ";
        for (double x = (row % 2) * bw / 2; x < 2048 + bw; x += bw) {
            d += "M" + P(Pt{x, y}) + " L" + P(Pt{x, y + bh}) + " ";
            if ((static_cast<int>(x / bw) + row) % 3 == 0) {
                svg.Circle(Pt{x + bw / 2, y + bh / 2}, bh * 0.28);
            }
        }
    }
    svg.Path(d);
    return svg.ClipEnd().Frame().Done();
}

std::string Generators::StainedGlass(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 505);
    std::uniform_real_distribution<double> coord(60, 1988);
    int cells = 36 + static_cast<int>(rng() % 30);
    std::vector<Pt> sites;
    // Spread the sites so no cell is a sliver: keep a minimum distance.
    while (static_cast<int>(sites.size()) < cells) {
        Pt p{coord(rng), coord(rng)};
        bool ok = true;
        for (const Pt& q : sites) {
            ok = ok && std::hypot(p.x - q.x, p.y - q.y) > 170;
        }
        if (ok) {
            sites.push_back(p);
        }
    }
    Svg svg;
    for (size_t i = 0; i < sites.size(); ++i) {
        std::vector<Pt> cell{{40, 40}, {2008, 40}, {2008, 2008}, {40, 2008}};
        for (size_t j = 0; j < sites.size() && !cell.empty(); ++j) {
            if (i == j) {
                continue;
            }
            // Keep the half plane nearer to site i.
            Pt a = sites[i], b = sites[j];
            Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2}, nrm{b.x - a.x, b.y - a.y};
            auto side = [&](Pt p) { return (p.x - m.x) * nrm.x + (p.y - m.y) * nrm.y; };
            std::vector<Pt> next;
            for (size_t k = 0; k < cell.size(); ++k) {
                Pt p = cell[k], q = cell[(k + 1) % cell.size()];
                double sp = side(p), sq = side(q);
                if (sp <= 0) {
                    next.push_back(p);
                }
                if ((sp < 0) != (sq < 0) && sp != sq) {
                    double t = sp / (sp - sq);
                    next.push_back(Pt{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
                }
            }
            cell = next;
        }
        if (cell.size() >= 3) {
            svg.Polygon(cell);
            // A smaller jewel inside the larger panes.
            double area = 0;
            Pt centroid{0, 0};
            for (size_t k = 0; k < cell.size(); ++k) {
                area += cell[k].x * cell[(k + 1) % cell.size()].y - cell[(k + 1) % cell.size()].x * cell[k].y;
                centroid.x += cell[k].x, centroid.y += cell[k].y;
            }
            centroid.x /= cell.size(), centroid.y /= cell.size();
            if (std::fabs(area) / 2 > 90000) {
                svg.Circle(centroid, 45);
            }
        }
    }
    svg.Raw("<rect x=\"40\" y=\"40\" width=\"1968\" height=\"1968\" stroke-width=\"22\"/>");
    return svg.Done();
}

std::string Generators::CirclePattern(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 606);
    double r = std::uniform_real_distribution<double>(130, 170)(rng);
    Svg svg;
    svg.ClipBegin();
    // Circles on a square grid overlap their four neighbors but not the diagonal ones (1.6 r apart,
    // 2.26 r across), so no three lines meet in one point and the gaps between them stay tappable.
    double w = 1.6 * r;
    for (double y = 0; y < 2048 + w; y += w) {
        for (double x = 0; x < 2048 + w; x += w) {
            svg.Circle(Pt{x, y}, r);
        }
    }
    return svg.ClipEnd().Frame().Done();
}

std::string Generators::SquarePattern(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 707);
    double turn = std::uniform_real_distribution<double>(0.12, 0.2)(rng);
    Svg svg;
    // Nested squares, each turned a little against the last and inscribed in it.
    double half = 940;
    double angle = 0;
    for (int k = 0; k < 12 && half > 60; ++k) {
        std::vector<Pt> sq;
        for (int c = 0; c < 4; ++c) {
            double a = angle + PI / 4 + c * PI / 2;
            sq.push_back(Pt{C + half * std::sqrt(2.0) * std::cos(a), C + half * std::sqrt(2.0) * std::sin(a)});
        }
        svg.Polygon(sq);
        // Inscribed: the next square's corners lie on this one's sides.
        double t = std::tan(turn);
        half = half / (std::cos(turn) * (1 + t));
        angle += turn;
    }
    for (int k = 0; k < 4; ++k) {
        svg.Circle(Pt{k % 2 ? 1900.0 : 148.0, k / 2 ? 1900.0 : 148.0}, 60);
    }
    return svg.Frame(30).Done();
}

std::string Generators::Sunburst(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 808);
    int rays = std::vector<int>{12, 16, 18, 20}[rng() % 4];
    Svg svg;
    svg.ClipBegin(30);
    std::string d;
    for (int k = 0; k < rays; ++k) {
        double a = 2 * PI * k / rays;
        d += "M" + P(Polar(140, a)) + " L" + P(Polar(1500, a)) + " ";
    }
    svg.Path(d);
    for (double r = 140; r < 1500; r += 180 + (rng() % 80)) {
        svg.Circle(Polar(0, 0), r);
    }
    return svg.ClipEnd().Frame(30).Done();
}

std::string Generators::Waves(int seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 909);
    double amp = std::uniform_real_distribution<double>(40, 70)(rng);
    double gap = std::uniform_real_distribution<double>(150, 190)(rng);
    Svg svg;
    svg.ClipBegin();
    for (double y = gap / 2; y < 2048; y += gap) {
        std::string d = "M-60 " + std::to_string(y);
        for (double x = -60; x < 2108; x += 40) {
            d += " L" + P(Pt{x + 40, y + amp * std::sin((x + 40) / 2048 * 6 * PI + y / 300)});
        }
        svg.Path(d);
    }
    std::string v;
    for (double x = 256; x < 2048; x += 256) {
        v += "M" + P(Pt{x, 0}) + " L" + P(Pt{x, 2048}) + " ";
    }
    svg.Path(v);
    return svg.ClipEnd().Frame().Done();
}
