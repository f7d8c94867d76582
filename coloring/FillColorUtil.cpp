#include "coloring/FillColorUtil.h"

#include "coloring/ScanlineAlgorithm.h"
#include "coloring/ScanlineAlgorithmv2.h"
#include "coloring/SpanPainter.h"

ScanLineResult FillColorUtil::lastResult;

void FillColorUtil::PaintSpans(const ScanLineResult& result, Texture2D& texture, Color32 color, int widen) {
    SpanPainter::PaintRange(result.Spans().data(), 0, result.Spans().size(), texture, color, widen);
    MarkPainted(result, texture);
}

void FillColorUtil::MarkPainted(const ScanLineResult& result, Texture2D& texture) {
    if (!result.empty()) {
        // A region is connected, so every row between its lowest and highest was written.
        texture.MarkRowsChanged(result.MinRow(), result.MaxRow());
    }
}

int FillColorUtil::BatchFillColorExpandWidth(const WallSet& walls, Texture2D& fillTexture, Color targetColor,
                                             Point point) {
    SpanPainter& painter = SpanPainter::Get();
    painter.Begin(fillTexture, targetColor.ToColor32(), 1);
    lastResult.SetWatcher(&painter);
    try {
        ScanlineAlgorithm::ScanLineColorRegion(walls, point, fillTexture.width(), lastResult);
    } catch (...) {
        lastResult.SetWatcher(nullptr);
        painter.Abandon(); // nothing may write the texture once the caller sees the error
        throw;
    }
    lastResult.SetWatcher(nullptr);
    painter.Finish(lastResult);
    MarkPainted(lastResult, fillTexture);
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
