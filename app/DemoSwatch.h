// A colored button of the demo's palette row; the selected one wears a dark frame.
#pragma once

#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

class DemoSwatch : public Graphic, public IPointerClickHandler {
public:
    bool selected = false;
    std::function<void()> onClick;

    void Draw(UiRenderer& renderer, const UiDrawContext& context) override;
    void OnPointerClick(PointerEventData&) override {
        if (onClick)
            onClick();
    }
};
