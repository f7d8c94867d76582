#include "tools/content/IconRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Color32.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"

namespace fs = std::filesystem;

namespace {

std::string Message(const std::string& name, const char* what, GError* error) {
    std::string text = name + ": " + what + " (" + (error ? error->message : "unknown") + ")";
    if (error) {
        g_error_free(error);
    }
    return text;
}

} // namespace

Result<std::vector<uint8_t>> IconRenderer::RenderPng(const std::string& svg, const std::string& name,
                                                     int size, bool colors) {
    if (size <= 0 || size > MAX_ICON_SIZE) {
        return Error{name + ": icon size " + std::to_string(size) + " outside 1.." +
                     std::to_string(MAX_ICON_SIZE)};
    }
    if (svg.size() > MAX_SVG_BYTES) {
        return Error{name + ": " + std::to_string(svg.size()) + " bytes is too large for an icon"};
    }
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        return Error{Message(name, "not a readable SVG", error)};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    gboolean rendered = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!rendered) {
        cairo_surface_destroy(surface);
        return Error{Message(name, "the SVG cannot be rendered", error)};
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<Color32> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        // Cairo rows run from the top, textures from the bottom.
        Color32* out = pixels.data() + static_cast<size_t>(size - 1 - y) * size;
        for (int x = 0; x < size; ++x) {
            uint8_t a = static_cast<uint8_t>(row[x] >> 24);
            if (colors) {
                // Cairo keeps colors multiplied by their alpha; a PNG keeps them straight.
                auto straight = [a](uint32_t c) {
                    return static_cast<uint8_t>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
                };
                out[x] = {straight((row[x] >> 16) & 255), straight((row[x] >> 8) & 255),
                          straight(row[x] & 255), a};
                continue;
            }
            // Only the coverage matters: the drawing's own color is replaced by white for tinting.
            out[x] = {255, 255, 255, a};
        }
    }
    cairo_surface_destroy(surface);
    return ImageCodec::EncodePng(pixels.data(), size, size);
}

Result<int> IconRenderer::RenderFolder(const std::string& svgFolder, const std::string& outFolder, int size,
                                       bool colors) {
    std::error_code ec;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(svgFolder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            sources.push_back(entry.path());
        }
    }
    if (ec) {
        return Error{svgFolder + ": " + ec.message()};
    }
    std::sort(sources.begin(), sources.end());
    fs::create_directories(outFolder, ec);
    if (ec) {
        return Error{outFolder + ": " + ec.message()};
    }
    for (const fs::path& source : sources) {
        std::vector<uint8_t> bytes;
        try {
            bytes = File::ReadAllBytes(source.string(), MAX_SVG_BYTES + 1);
        } catch (const std::exception& e) {
            return Error{source.string() + ": " + e.what()};
        }
        auto png =
            RenderPng(std::string(bytes.begin(), bytes.end()), source.filename().string(), size, colors);
        if (!png.ok()) {
            return Error{png.error()};
        }
        try {
            File::WriteAllBytes((fs::path(outFolder) / source.stem()).string() + ".png", png.value());
        } catch (const std::exception& e) {
            return Error{outFolder + ": " + e.what()};
        }
    }
    return static_cast<int>(sources.size());
}

int IconRenderer::Command(const std::vector<std::string>& args) {
    std::vector<std::string> folders;
    int size = DEFAULT_ICON_SIZE;
    bool colors = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--colors") {
            colors = true;
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            try {
                size = std::stoi(args[++i]);
            } catch (const std::exception&) {
                size = 0; // refused below with the range
            }
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.size() != 2) {
        std::fprintf(stderr,
                     "usage: tintara-content icons <svg-folder> <out-folder> [--size N] [--colors]\n");
        return 2;
    }
    auto written = RenderFolder(folders[0], folders[1], size, colors);
    if (!written.ok()) {
        std::fprintf(stderr, "%s\n", written.error().c_str());
        return 1;
    }
    std::printf("%d icons in %s\n", written.value(), folders[1].c_str());
    return 0;
}
