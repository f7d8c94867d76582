#include "engine/platform/sdl/FrameLayers.h"

#include <algorithm>

#include "engine/graphics/BandWorkers.h"

void FrameLayers::AddFill(const ScaledCopy::Frame& frame, SDL_Rect rect, uint32_t pixel) {
    if (rect.w > 0 && rect.h > 0 && rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= frame.width &&
        rect.y + rect.h <= frame.height)
        layers.push_back({std::nullopt, frame, rect, pixel});
}

void FrameLayers::AddCopy(ScaledCopy copy) {
    if (copy.Pixels() > 0)
        layers.push_back({std::move(copy), {}, {0, 0, 0, 0}, 0});
}

void FrameLayers::DrawRows(int begin, int end, std::vector<uint64_t>& scratch) const {
    for (int top = begin; top < end; top += ROWS_AT_A_TIME) {
        const int bottom = std::min(end, top + ROWS_AT_A_TIME);
        for (const Layer& layer : layers) {
            if (layer.copy) {
                layer.copy->DrawRows(top, bottom, scratch);
                continue;
            }
            for (int y = std::max(top, layer.rect.y); y < std::min(bottom, layer.rect.y + layer.rect.h);
                 ++y) {
                uint32_t* row =
                    layer.frame.pixels + static_cast<size_t>(y) * layer.frame.pitch + layer.rect.x;
                std::fill(row, row + layer.rect.w, layer.pixel);
            }
        }
    }
}

void FrameLayers::Draw(BandWorkers* workers) {
    if (layers.empty())
        return;
    int first = layers.front().FirstRow(), end = layers.front().EndRow();
    long pixels = 0;
    for (const Layer& layer : layers) {
        first = std::min(first, layer.FirstRow());
        end = std::max(end, layer.EndRow());
        pixels += layer.copy ? layer.copy->Pixels() : static_cast<long>(layer.rect.w) * layer.rect.h;
    }
    std::vector<uint64_t> scratch;
    if (!workers || pixels < ScaledCopy::MIN_PIXELS_TO_SHARE) {
        DrawRows(first, end, scratch);
    } else {
        const int rows = end - first;
        const int bands = std::min(rows, workers->ThreadCount() * BANDS_PER_THREAD);
        workers->Run(bands, [this, first, rows, bands](int band) {
            std::vector<uint64_t> mixes;
            DrawRows(first + static_cast<int>(static_cast<long>(rows) * band / bands),
                     first + static_cast<int>(static_cast<long>(rows) * (band + 1) / bands), mixes);
        });
    }
    layers.clear();
}
