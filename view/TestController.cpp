#include "view/TestController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "view/TextItemDataSource.h"

const Vector2 TestController::OneCharSize{17, 36};
const Vector2 TestController::TwoCharSize{35, 36};
const Vector2 TestController::ThreeCharSize{54, 36};

Vector2 TestController::NormalizePosition(Vector2 point) {
    return {point.x - DEFAULT_HALF_IMAGE_SIZE, DEFAULT_HALF_IMAGE_SIZE - point.y};
}

Vector3 TestController::NormalizePosition(Vector3 point) {
    return {point.x - DEFAULT_HALF_IMAGE_SIZE, DEFAULT_HALF_IMAGE_SIZE - point.y, point.z};
}

Vector2 TestController::LabelSize(const std::string& text) {
    if (text.size() <= 1)
        return OneCharSize;
    return text.size() == 2 ? TwoCharSize : ThreeCharSize;
}

void TestController::Start() {
    auto text = Resources::LoadText(COLOR_DATA_RESOURCE);
    if (!text) {
        Log::Error("test scene: " + text.error());
        return;
    }
    auto list = ColorDataList::FromJson(text.value());
    if (!list) {
        Log::Error(std::string("test scene: \"") + COLOR_DATA_RESOURCE +
                   "\" is no region list: " + list.error());
        return;
    }
    colorDataList = std::move(list.value());
    BuildLabels();
    OnZoomChanged(0.5f);
}

void TestController::BuildLabels() {
    if (!textLayer || !textTemplate)
        return;
    for (const ColorData& color : colorDataList.colors) {
        const std::string number = std::to_string(color.index);
        for (const TextRegion& region : color.regions) {
            GameObject* label = textTemplate(textLayer->gameObject());
            if (!label)
                continue;
            auto* rect = label->GetComponent<RectTransform>();
            auto [cx, cy] = region.GetCenter();
            Vector2 position = NormalizePosition(Vector2{cx, cy});
            rect->SetLocalPosition({position.x, position.y, 0});
            rect->sizeDelta = LabelSize(number);
            if (auto* labelText = label->GetComponent<Text>())
                labelText->text = number;
            auto* source = label->AddComponent<TextItemDataSource>();
            source->color = color;
            source->region = region;
            source->startPosition = rect->localPosition();
            ++labelCount;
        }
    }
}

void TestController::OnZoomChanged(float scale) {
    if (!textLayer)
        return;
    for (const auto& child : textLayer->gameObject()->children()) {
        auto* source = child->GetComponent<TextItemDataSource>();
        auto* rect = child->GetComponent<RectTransform>();
        if (source && rect)
            rect->SetLocalPosition(source->startPosition * scale);
    }
    // Against the zoom of the picture the layer sits in: positions follow the picture, sizes stay.
    if (scale > 0)
        textLayer->localScale = Vector3(1 / scale, 1 / scale, 1);
}
