#include "view/TestGameController.h"

#include "coloring/ColorDataList.h"
#include "coloring/UINumberController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "view/ListColorController.h"
#include "view/TestMaskShader.h"

namespace {
struct Loaded {
    std::shared_ptr<Texture2D> map;
    Result<ColorDataList> pieces{Error{""}};
    std::string mapError;
};
} // namespace

void TestGameController::Start() {
    if (hintLayer && hintLayer->material)
        hintLayer->material->EnableKeyword(TestMaskShader::KEYWORD);
    StartRoutine(AsyncLoad());
}

Routine TestGameController::AsyncLoad() {
    co_await WaitSeconds{Time::deltaTime};
    // A 2048 x 2048 decode and the list's inflate take longer than a frame: both on a worker.
    auto task = BackgroundTask<Loaded>::Run([mapUrl = MapUrl, pieceUrl = PieceUrl] {
        Loaded result;
        try {
            auto bytes = File::ReadAllBytes(mapUrl, File::MAX_PICTURE_BYTES);
            auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::ARGB32);
            if (texture->LoadImage(bytes))
                result.map = texture;
            else
                result.mapError = mapUrl + ": " + texture->lastLoadError;
        } catch (const IOException& e) {
            result.mapError = e.what();
        }
        result.pieces = ColorDataList::LoadCompressFile(pieceUrl);
        return result;
    });
    co_await task;
    Loaded result = task->Take();
    if (result.map) {
        result.map->filterMode = FilterMode::Point;
        result.map->wrapMode = TextureWrapMode::Clamp;
        result.map->Apply();
        if (hintLayer && hintLayer->material)
            hintLayer->material->SetTexture("_MainTex", result.map);
    } else {
        Log::Error("test game scene: no region texture: " + result.mapError);
    }
    if (!result.pieces) {
        Log::Error("test game scene: no region list: " + result.pieces.error());
        loaded = true;
        co_return;
    }
    for (ColorData& color : result.pieces.value().colors)
        uiColors.push_back(std::make_shared<UIColor>(std::move(color)));
    result.pieces.value().colors.clear();
    BuildButtons();
    if (listColorController)
        listColorController->Init();
    loaded = true;
}

void TestGameController::BuildButtons() {
    if (!buttonTemplate || !scrollColorList)
        return;
    for (const auto& uiColor : uiColors) {
        UINumberController* button = buttonTemplate(scrollColorList);
        if (!button)
            continue;
        // Scripts address a button by its color's number.
        button->gameObject()->name = "ColorNumber" + std::to_string(uiColor->colorData.index);
        button->SetColorNumber(uiColor);
        if (button->progressText)
            button->progressText->text =
                std::to_string(uiColor->finishedItem) + " / " + std::to_string(uiColor->totalItem);
        button->SetProgress(uiColor->finishedItem);
        uiColor->button = button;
        if (auto* click = button->GetComponent<Button>())
            click->onClick.AddListener([this, button] { OnColorSelected(button); });
    }
}

void TestGameController::OnColorSelected(UINumberController* button) {
    if (!button || button->IsSelected() || !button->uiColor)
        return;
    if (currentSelectedColor && currentSelectedColor->button)
        currentSelectedColor->button->SetSelected(false);
    button->SetSelected(true);
    currentSelectedColor = button->uiColor;
    if (!hintLayer || !hintLayer->material)
        return;
    const ColorData& data = currentSelectedColor->colorData;
    Material& material = *hintLayer->material;
    material.SetFloat("_MinR", static_cast<float>(data.minR) * COLOR_STEP);
    material.SetFloat("_MaxR", static_cast<float>(data.maxR) * COLOR_STEP);
    material.SetFloat("_MinG", static_cast<float>(data.minG) * COLOR_STEP);
    material.SetFloat("_MaxG", static_cast<float>(data.maxG) * COLOR_STEP);
    material.SetColor("_HighlightColor", data.GetColor());
    hintLayer->sprite.reset();
}
