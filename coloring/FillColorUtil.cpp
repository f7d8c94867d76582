#include "coloring/FillColorUtil.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "coloring/ScanlineAlgorithm.h"
#include "coloring/ScanlineAlgorithmv2.h"

ScanLineResult FillColorUtil::lastResult;

namespace {
// One block write per span. wmemset stores 4-byte units with the C library's vector code, several
// times faster than a loop over 4-byte structs.
void FillRow(Color32* pixels, int count, Color32 color) {
    if constexpr (sizeof(wchar_t) == sizeof(Color32)) {
        uint32_t packed = color.Packed();
        wchar_t unit;
        std::memcpy(&unit, &packed, sizeof unit);
        std::wmemset(reinterpret_cast<wchar_t*>(pixels), unit, static_cast<size_t>(count));
    } else {
        std::fill_n(pixels, count, color);
    }
}

} // namespace

void FillColorUtil::PaintSpans(const ScanLineResult& result, Texture2D& texture, Color32 color, int widen) {
    if (result.empty()) {
        return;
    }
    int width = texture.width();
    int height = texture.height();
    for (const ScanLineParam& span : result.Spans()) {
        if (span.row < 0 || span.row >= height) {
            continue;
        }
        int first = std::max(0, span.minColumn - widen);
        int last = std::min(span.maxColumn + widen, width - 1);
        if (first <= last) {
            FillRow(texture.Row(span.row) + first, last - first + 1, color);
        }
    }
    // A region is connected, so every row between its lowest and highest was written.
    texture.MarkRowsChanged(result.MinRow(), result.MaxRow());
}

int FillColorUtil::BatchFillColorExpandWidth(const WallSet& walls, Texture2D& fillTexture, Color targetColor,
                                             Point point) {
    ScanlineAlgorithm::ScanLineColorRegion(walls, point, fillTexture.width(), lastResult);
    PaintSpans(lastResult, fillTexture, targetColor.ToColor32(), 1);
    return lastResult.RowCount();
}

int FillColorUtil::FillColorExpandWidth(const WallSet& walls, Texture2D& fillTexture, Color targetColor,
                                        Point point) {
    int rows = BatchFillColorExpandWidth(walls, fillTexture, targetColor, point);
    fillTexture.Apply();
    return rows;
}

void FillColorUtil::BatchScanlineColorRegion(const Texture2D& sourceTexture, Texture2D& targetTexture,
                                             Point point, Color color) {
    ScanlineAlgorithmv2::ScanLineColorRegion(sourceTexture, point, color.ToColor32(), lastResult);
    PaintSpans(lastResult, targetTexture, Color32(0, 0, 0, 255), 0);
}
