/*
 * Turns an SVG into numbered shapes and then into line art. FlatShapes rewrites the parsed tree so
 * that a filled shape's color is its own number, and writes the tree back to text. Import renders
 * that text twice through Render, first small to find where the drawing lies, then at full size
 * and cropped. It reads the pixels back as shape numbers and hands them to ClipArtLines::Draw. The
 * chain holds together only if colors reach the pixels unblended, which is why strokes, opacity,
 * filters and anti-aliasing are switched off along the way. ReadMeta is a separate path that
 * parses the file for its title and author.
 */
#include "tools/content/ClipArt.h"

#include <algorithm>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <optional>
#include <set>

#include "tools/content/ClipArtLines.h"

namespace {

// Shapes seen through a tint this faint are shading, not parts to color.
constexpr double MIN_OPACITY = 0.35;
constexpr int FIND_SIZE = 512; // the first pass only finds where the drawing lies

// Nodes belong to their document, so no node pointer may be used after its Doc is gone.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

std::string Name(const xmlNode* n) {
    return n->name ? reinterpret_cast<const char*>(n->name) : "";
}

// Empty result means the attribute is absent, which differs from one that is present but blank.
// xmlGetProp returns a copy that must go back through xmlFree.
std::optional<std::string> Attribute(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(const_cast<xmlNode*>(n), reinterpret_cast<const xmlChar*>(name));
    if (!v) {
        return std::nullopt;
    }
    std::string s = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return s;
}

std::string Trim(std::string s) {
    // The unsigned char matters: isspace is undefined for negative values, which UTF-8 bytes can
    // be where char is signed.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && blank(s.back())) {
        s.pop_back();
    }
    size_t i = 0;
    while (i < s.size() && blank(s[i])) {
        ++i;
    }
    return s.substr(i);
}

// One property of an element: its style declaration first (it wins), then the presentation attribute.
std::optional<std::string> Property(const xmlNode* n, const std::string& name) {
    if (auto style = Attribute(n, "style")) {
        std::optional<std::string> found;
        size_t start = 0;
        // The <= lets start equal the length after a trailing semicolon. For "fill:red;" the
        // second round starts at 9, sees an empty declaration without a colon and breaks.
        while (start <= style->size()) {
            size_t end = style->find(';', start);
            std::string decl =
                style->substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (size_t colon = decl.find(':');
                colon != std::string::npos && Trim(decl.substr(0, colon)) == name) {
                found = Trim(decl.substr(colon + 1)); // the last declaration wins
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        if (found) {
            return found;
        }
    }
    if (auto attr = Attribute(n, name.c_str())) {
        return Trim(*attr);
    }
    return std::nullopt;
}

// A percentage becomes a share, so "50%" gives 0.5. Words such as "inherit" make stod throw and
// yield the fallback.
double Number(const std::optional<std::string>& v, double fallback) {
    if (!v || v->empty()) {
        return fallback;
    }
    try {
        double d = std::stod(*v);
        return v->back() == '%' ? d / 100 : d;
    } catch (const std::exception&) {
        return fallback;
    }
}

bool IsShape(const std::string& n) {
    static const std::set<std::string> shapes{"path", "rect", "circle", "ellipse", "polygon", "polyline"};
    return shapes.count(n) != 0;
}

// These are removed together with their children. A line has no inside to fill, so it could not
// become an area.
bool IsLeftOut(const std::string& n) {
    static const std::set<std::string> out{"text",   "flowRoot", "image",    "foreignObject",
                                           "script", "style",    "metadata", "line"};
    return out.count(n) != 0;
}

// Geometry that only shapes others, or paint that is no longer used: its shapes keep their meaning.
bool IsGeometryOnly(const std::string& n) {
    return n == "clipPath" || n == "mask" || n == "pattern" || n == "marker" || n == "linearGradient" ||
           n == "radialGradient" || n == "filter";
}

// Appending is enough to override: in CSS the last declaration of a property wins, and a style
// declaration beats a presentation attribute. "fill:red" becomes "fill:red;fill:#000001" and
// paints as the latter.
void AppendStyle(xmlNode* n, const std::string& declarations) {
    std::string style = Attribute(n, "style").value_or("");
    if (!style.empty() && style.back() != ';') {
        style += ";";
    }
    style += declarations;
    xmlSetProp(n, reinterpret_cast<const xmlChar*>("style"), reinterpret_cast<const xmlChar*>(style.c_str()));
}

// Near-black flat fills: the artist's ink (outlines drawn as shapes), not parts to color.
bool IsInk(const std::string& fill) {
    if (fill == "black") {
        return true;
    }
    // Four characters is #rgb, seven is #rrggbb. Other color names and url() paints are not ink.
    if (fill.size() != 4 && fill.size() != 7) {
        return false;
    }
    if (fill[0] != '#') {
        return false;
    }
    // Multiplying by 17 doubles a single digit: "a" is 10, and 10 * 17 = 170 = 0xaa.
    auto hex = [&](size_t i, size_t n) {
        return std::stoi(fill.substr(i, n), nullptr, 16) * (n == 1 ? 17 : 1);
    };
    try {
        size_t n = fill.size() == 4 ? 1 : 2;
        int r = hex(1, n), g = hex(1 + n, n), b = hex(1 + 2 * n, n);
        // Weighted brightness, so dark blues count as ink too: #000080 gives 0.0722 * 128 = 9.2.
        // The gray #333 gives 51 and is ink, #444 gives 68 and is not.
        return 0.2126 * r + 0.7152 * g + 0.0722 * b < 64;
    } catch (const std::exception&) {
        return false;
    }
}

// Changes the tree in place and numbers the shapes in document order, starting at 1. The ink list
// must grow together with the counter, so that ink[k] belongs to shape k; use a fresh Rewriter for
// each document.
class Rewriter {
public:
    int shapes = 0;
    std::vector<bool> ink{false}; // per shape number; 0 is the ground

    void Walk(xmlNode* n) {
        for (xmlNode* c = n->children; c;) {
            // Taken before anything else because c may be freed below.
            xmlNode* next = c->next;
            if (c->type == XML_ELEMENT_NODE) {
                std::string name = Name(c);
                if (IsLeftOut(name)) {
                    // Unlink first: xmlFreeNode does not detach the node from its parent and
                    // siblings, which would keep pointers to freed memory.
                    xmlUnlinkNode(c);
                    xmlFreeNode(c);
                } else if (!IsGeometryOnly(name)) {
                    Visit(c, name);
                    Walk(c);
                }
            }
            c = next;
        }
    }

private:
    void Visit(xmlNode* n, const std::string& name) {
        if (!IsShape(name)) {
            // Containers: their group opacity, filters and masks would blend the flat colors.
            AppendStyle(n, "opacity:1;filter:none;mask:none");
            return;
        }
        std::optional<std::string> fill;
        // -1 marks fill-opacity as not found yet, so the climb through the ancestors keeps the
        // nearest value, as inheritance does.
        double opacity = 1, fillOpacity = -1;
        for (const xmlNode* a = n; a && a->type == XML_ELEMENT_NODE; a = a->parent) {
            if (!fill) {
                fill = Property(a, "fill");
            }
            if (fillOpacity < 0 && Property(a, "fill-opacity")) {
                fillOpacity = Number(Property(a, "fill-opacity"), 1);
            }
            opacity *= std::clamp(Number(Property(a, "opacity"), 1), 0.0, 1.0);
        }
        opacity *= fillOpacity < 0 ? 1 : std::clamp(fillOpacity, 0.0, 1.0);
        // A shape with no fill given anywhere is painted black by the SVG rules, so it counts as
        // filled.
        bool filled = fill.value_or("black") != "none" && fill.value_or("") != "transparent";
        // A hidden shape takes no number and lets whatever lies beneath show. With fill-opacity
        // 0.3 a shape disappears; with 0.5 it stays and is drawn fully opaque.
        if (!filled || opacity < MIN_OPACITY) {
            AppendStyle(n, "display:none");
            return;
        }
        char color[16];
        // The number is the color: shape 258 becomes #000102, and Import reads it back from the
        // low 24 bits. Counting before printing keeps 0 free for the ground.
        std::snprintf(color, sizeof color, "#%06x", ++shapes);
        ink.push_back(IsInk(fill.value_or("black")));
        // Blending would invent numbers: a mix of #000002 and #000004 could come out as #000003,
        // which is another shape. A stroke would add a color that is no number at all.
        AppendStyle(n, std::string("fill:") + color +
                           ";fill-opacity:1;opacity:1;stroke:none;filter:none;mask:none;marker:none");
    }
};

// Rows from the top without padding, size * size pixels, alpha in the highest byte.
struct Rendered {
    int size = 0;
    std::vector<uint32_t> argb;
};

// Fits the whole document into the square at x, y with the given side, in pixels. The square may
// be larger than the surface or start at negative positions; what falls outside is cut off, and
// that is how Import crops.
Result<Rendered> Render(const std::string& svg, const std::string& name, int size, double x, double y,
                        double side) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::string message = name + ": not a readable SVG (" + (error ? error->message : "unknown") + ")";
        if (error) {
            g_error_free(error);
        }
        return Error{message};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // Smoothed edges would mix two shape numbers into a third.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    RsvgRectangle viewport{x, y, side, side};
    gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::string message = name + ": cannot be rendered (" + (error ? error->message : "unknown") + ")";
        if (error) {
            g_error_free(error);
        }
        cairo_surface_destroy(surface);
        return Error{message};
    }
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    Rendered r;
    r.size = size;
    r.argb.resize(static_cast<size_t>(size) * size);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed size * 4, hence the copy row by row.
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < size; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
        std::copy(src, src + size, r.argb.begin() + static_cast<ptrdiff_t>(row) * size);
    }
    cairo_surface_destroy(surface);
    return r;
}

// Gathers the text of all nested elements. "  A \n B " becomes "A B": blanks at the start are
// skipped, runs shrink to one, and Trim takes the last.
std::string Text(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(const_cast<xmlNode*>(n));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    // One line, single spaces: titles go into a list.
    std::string out;
    for (char c : s) {
        bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!(blank && (out.empty() || out.back() == ' '))) {
            out += blank ? ' ' : c;
        }
    }
    return Trim(out);
}

// Depth first in document order, without testing n itself; a null n finds nothing. Names are
// compared without namespace prefix, so "Work" matches cc:Work. A non-empty below also demands
// that name of the direct parent.
const xmlNode* FindElement(const xmlNode* n, const std::string& name, const std::string& below = "") {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (Name(c) == name && (below.empty() || (c->parent && Name(c->parent) == below))) {
            return c;
        }
        if (const xmlNode* found = FindElement(c, name, below)) {
            return found;
        }
    }
    return nullptr;
}

// The result is null when the text is not well-formed XML, so callers must test it before asking
// for the root.
Doc Parse(const std::string& svgText) {
    // No network, no external entities, no DTD loading: a clip-art file is data, never a fetch.
    return Doc(xmlReadMemory(svgText.data(), static_cast<int>(svgText.size()), "clipart.svg", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

} // namespace

Result<std::string> ClipArt::FlatShapes(const std::string& svgText, const std::string& name,
                                        std::vector<bool>* ink) {
    Doc doc = Parse(svgText);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root || Name(root) != "svg") {
        return Error{name + ": not an SVG document"};
    }
    Rewriter rewriter;
    // Set on the root so that shapes inherit it, a second guard against smoothed edges besides the
    // cairo setting in Render.
    AppendStyle(root, "shape-rendering:crispEdges");
    rewriter.Walk(root);
    if (rewriter.shapes == 0) {
        return Error{name + ": no filled shapes"};
    }
    if (ink) {
        *ink = rewriter.ink;
    }
    xmlChar* out = nullptr;
    int length = 0;
    // The dump allocates its buffer, so the text is copied out before xmlFree.
    xmlDocDumpMemory(doc.get(), &out, &length);
    std::string text(reinterpret_cast<const char*>(out), static_cast<size_t>(length));
    xmlFree(out);
    return text;
}

ClipArt::Meta ClipArt::ReadMeta(const std::string& svgText) {
    Meta meta;
    Doc doc = Parse(svgText);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) {
        return meta;
    }
    if (const xmlNode* work = FindElement(root, "Work")) {
        // Asking for a title directly below Work skips one nested deeper, such as the name inside
        // the creator entry.
        if (const xmlNode* t = FindElement(work, "title", "Work")) {
            meta.title = Text(t);
        }
        if (const xmlNode* creator = FindElement(work, "creator")) {
            meta.author = Text(creator);
        }
    }
    if (meta.title.empty()) {
        // Limited to a direct child of an svg element, since groups and shapes can carry titles of
        // their own.
        if (const xmlNode* t = FindElement(root, "title", "svg")) {
            meta.title = Text(t);
        }
    }
    return meta;
}

Result<LineArt> ClipArt::Import(const std::string& svgText, const std::string& name, int size) {
    std::vector<bool> ink;
    auto flat = FlatShapes(svgText, name, &ink);
    if (!flat.ok()) {
        return Error{flat.error()};
    }
    // Where the drawing lies, to crop it to its content.
    auto find = Render(flat.value(), name, FIND_SIZE, 0, 0, FIND_SIZE);
    if (!find.ok()) {
        return Error{find.error()};
    }
    int x0 = FIND_SIZE, y0 = FIND_SIZE, x1 = -1, y1 = -1;
    for (int y = 0; y < FIND_SIZE; ++y) {
        for (int x = 0; x < FIND_SIZE; ++x) {
            if ((find->argb[static_cast<size_t>(y) * FIND_SIZE + x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // x1 is still -1 if no pixel was painted, for example when all shapes lie outside the page.
    if (x1 < x0) {
        return Error{name + ": nothing visible"};
    }
    // Both ends are inclusive, hence the + 1. Example at size 2048 with the drawing in columns 100
    // to 355, its longer side: extent 256, scale 2048 * 0.9 / 256 = 7.2, center 228. The viewport
    // then starts at 1024 - 228 * 7.2 = -617.6, which puts the drawing's left edge at 720 - 617.6
    // = 102.4, the 5% margin.
    double extent = std::max(x1 - x0 + 1, y1 - y0 + 1);
    double scale = size * (1 - 2 * MARGIN_SHARE) / extent;
    double cx = (x0 + x1 + 1) / 2.0, cy = (y0 + y1 + 1) / 2.0;
    // The shapes are drawn anew at the larger scale rather than the small picture enlarged, so
    // borders keep full precision.
    auto full =
        Render(flat.value(), name, size, size / 2.0 - cx * scale, size / 2.0 - cy * scale, FIND_SIZE * scale);
    if (!full.ok()) {
        return Error{full.error()};
    }
    std::vector<uint32_t> labels(full->argb.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        uint32_t p = full->argb[i];
        // Opaque: the shape's number; clear: ground (0); anything between is an edge pixel to resolve.
        labels[i] = (p >> 24) == 0xFF ? (p & 0xFFFFFF) : (p >> 24) == 0 ? 0 : ClipArtLines::UNKNOWN;
    }
    for (auto& l : labels) {
        // UNKNOWN must be skipped since it already contains the INK bit and is no shape number.
        // Numbers use 24 bits, so the mark in the top bit cannot collide with them.
        if (l != ClipArtLines::UNKNOWN && l != 0 && l < ink.size() && ink[l]) {
            l |= ClipArtLines::INK;
        }
    }
    // The merge limit is an area and shrinks with the square of the size, the line width with the
    // size itself: at 1024 they are 300 pixels and about 4.5. Below a size of 230 the line stays 1
    // pixel wide.
    return ClipArtLines::Draw(labels, size, MERGE_AREA * (size / 2048.0) * (size / 2048.0),
                              std::max(1.0, size * LINE_SHARE));
}
