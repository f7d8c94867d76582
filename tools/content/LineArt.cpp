#include "tools/content/LineArt.h"

#include <algorithm>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <librsvg/rsvg.h>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"

namespace {

// Box-filters (or bilinear-stretches) a square coverage image to the target size.
std::vector<uint8_t> Resample(const std::vector<uint8_t>& src, int srcSize, int dstSize) {
    if (srcSize == dstSize) {
        return src;
    }
    std::vector<uint8_t> dst(static_cast<size_t>(dstSize) * dstSize);
    double scale = static_cast<double>(srcSize) / dstSize;
    for (int y = 0; y < dstSize; ++y) {
        for (int x = 0; x < dstSize; ++x) {
            if (scale > 1.0) {
                int x0 = static_cast<int>(x * scale),
                    x1 = std::max(x0 + 1, static_cast<int>((x + 1) * scale));
                int y0 = static_cast<int>(y * scale),
                    y1 = std::max(y0 + 1, static_cast<int>((y + 1) * scale));
                x1 = std::min(x1, srcSize);
                y1 = std::min(y1, srcSize);
                unsigned sum = 0, n = 0;
                for (int yy = y0; yy < y1; ++yy) {
                    for (int xx = x0; xx < x1; ++xx) {
                        sum += src[static_cast<size_t>(yy) * srcSize + xx];
                        ++n;
                    }
                }
                dst[static_cast<size_t>(y) * dstSize + x] = static_cast<uint8_t>(n ? sum / n : 0);
            } else {
                double sx = std::clamp((x + 0.5) * scale - 0.5, 0.0, srcSize - 1.0);
                double sy = std::clamp((y + 0.5) * scale - 0.5, 0.0, srcSize - 1.0);
                int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
                int jx = std::min(ix + 1, srcSize - 1), jy = std::min(iy + 1, srcSize - 1);
                double fx = sx - ix, fy = sy - iy;
                auto at = [&](int px, int py) { return src[static_cast<size_t>(py) * srcSize + px]; };
                double v = (at(ix, iy) * (1 - fx) + at(jx, iy) * fx) * (1 - fy) +
                           (at(ix, jy) * (1 - fx) + at(jx, jy) * fx) * fy;
                dst[static_cast<size_t>(y) * dstSize + x] = static_cast<uint8_t>(std::lround(v));
            }
        }
    }
    return dst;
}

// The XML parser's messages end in a line break, which would split the check table's row.
std::string MessageOf(const GError* error) {
    std::string message = error ? error->message : "unknown";
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) {
        message.pop_back();
    }
    return message;
}

bool LooksLikeSvg(const std::vector<uint8_t>& bytes) {
    std::string head(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 1024));
    return head.find("<svg") != std::string::npos;
}

} // namespace

uint8_t LineArt::CoverageOf(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool premultiplied) {
    if (a == 0) {
        return 0;
    }
    double lr = r, lg = g, lb = b;
    if (premultiplied) {
        lr = lr * 255.0 / a;
        lg = lg * 255.0 / a;
        lb = lb * 255.0 / a;
    }
    double luminance = (0.2126 * lr + 0.7152 * lg + 0.0722 * lb) / 255.0;
    double darkness = std::clamp(1.0 - luminance, 0.0, 1.0);
    return static_cast<uint8_t>(std::lround(darkness * a));
}

Result<LineArt> LineArt::Load(const std::string& path, int size) {
    std::vector<uint8_t> bytes;
    try {
        bytes = File::ReadAllBytes(path, MAX_FILE_BYTES);
    } catch (const std::exception& e) {
        return Error{path + ": cannot be read (" + e.what() + ")"};
    }
    if (ImageCodec::IsPng(bytes.data(), bytes.size())) {
        return FromPngBytes(bytes, path, size);
    }
    if (LooksLikeSvg(bytes)) {
        return FromSvgText(std::string(bytes.begin(), bytes.end()), path, size);
    }
    return Error{path + ": neither an SVG nor a PNG drawing"};
}

Result<LineArt> LineArt::FromSvgText(const std::string& svg, const std::string& name, int size) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::string message = name + ": not a readable SVG (" + MessageOf(error) + ")";
        if (error) {
            g_error_free(error);
        }
        return Error{message};
    }
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        // Sizes in percent: fall back on the view box.
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                             &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        }
    }
    if (width <= 0 || height <= 0) {
        g_object_unref(handle);
        return Error{name + ": the SVG has no size or view box"};
    }
    if (std::fabs(width - height) > 0.5) {
        g_object_unref(handle);
        return Error{name + ": not square (" + std::to_string(static_cast<int>(width)) + " x " +
                     std::to_string(static_cast<int>(height)) + ")"};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    gboolean rendered = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!rendered) {
        std::string message = name + ": the SVG cannot be rendered (" + MessageOf(error) + ")";
        if (error) {
            g_error_free(error);
        }
        cairo_surface_destroy(surface);
        return Error{message};
    }
    cairo_surface_flush(surface);
    LineArt art;
    art.size = size;
    art.coverage.resize(static_cast<size_t>(size) * size);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < size; ++x) {
            uint32_t p = row[x]; // native-endian ARGB, premultiplied
            art.coverage[static_cast<size_t>(y) * size + x] =
                CoverageOf((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24, true);
        }
    }
    cairo_surface_destroy(surface);
    return art;
}

Result<LineArt> LineArt::FromPngBytes(const std::vector<uint8_t>& bytes, const std::string& name, int size) {
    auto decoded = ImageCodec::DecodePng(bytes.data(), bytes.size(), MAX_SOURCE_SIZE);
    if (!decoded.ok()) {
        return Error{name + ": not a readable PNG (" + decoded.error() + ")"};
    }
    const DecodedImage& image = decoded.value();
    if (image.width != image.height) {
        return Error{name + ": not square (" + std::to_string(image.width) + " x " +
                     std::to_string(image.height) + ")"};
    }
    if (image.width < MIN_SOURCE_SIZE) {
        return Error{name + ": too small (" + std::to_string(image.width) + " px, at least " +
                     std::to_string(MIN_SOURCE_SIZE) + ")"};
    }
    int n = image.width;
    std::vector<uint8_t> source(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        const Color32* row = image.pixels.data() + static_cast<size_t>(n - 1 - y) * n; // bottom-up store
        for (int x = 0; x < n; ++x) {
            const Color32& c = row[x];
            source[static_cast<size_t>(y) * n + x] = CoverageOf(c.r, c.g, c.b, c.a, false);
        }
    }
    LineArt art;
    art.size = size;
    art.coverage = Resample(source, n, size);
    return art;
}
