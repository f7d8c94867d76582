#include "app/DemoSwatch.h"

#include "engine/ui/UiRenderer.h"

void DemoSwatch::Draw(UiRenderer& renderer, const UiDrawContext& context) {
    Rect r = context.screenRect;
    if (selected) {
        renderer.FillRect(r, Color(0.1f, 0.1f, 0.1f, context.alpha));
        float inset = r.width * 0.1f;
        r = Rect(r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset);
    }
    Color c = color;
    c.a *= context.alpha;
    renderer.FillRect(r, c);
}
