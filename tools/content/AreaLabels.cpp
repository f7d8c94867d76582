/*
 * Numbers the connected areas in scan order with a flood fill on an explicit stack, so a large
 * area cannot exhaust the call stack. The mask must hold size * size pixels.
 */
#include "tools/content/AreaLabels.h"

AreaLabels AreaLabels::Label(const std::vector<uint8_t>& open, int size) {
    AreaLabels result;
    result.size = size;
    result.labels.assign(open.size(), NONE);
    std::vector<int32_t> stack;
    for (size_t start = 0; start < open.size(); ++start) {
        if (!open[start] || result.labels[start] != NONE) {
            continue;
        }
        int32_t label = static_cast<int32_t>(result.areaSize.size());
        int64_t count = 0;
        result.labels[start] = label;
        stack.push_back(static_cast<int32_t>(start));
        while (!stack.empty()) {
            int32_t p = stack.back();
            stack.pop_back();
            ++count;
            int x = p % size, y = p / size;
            auto visit = [&](int q) {
                if (open[q] && result.labels[q] == NONE) {
                    // Labelling on push, not on pop, puts a pixel on the stack once at most.
                    result.labels[q] = label;
                    stack.push_back(q);
                }
            };
            // Without the edge tests, p - 1 in column 0 would reach the end of the row above.
            if (x > 0) visit(p - 1);
            if (x + 1 < size) visit(p + 1);
            if (y > 0) visit(p - size);
            if (y + 1 < size) visit(p + size);
        }
        result.areaSize.push_back(count);
    }
    return result;
}
