// A renderer that records calls, and a small scene with one canvas, for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRenderer.h"

class RecordingRenderer : public UiRenderer {
public:
    struct Call {
        std::string kind; // "texture", "triangles", "text", "fill"
        Rect dest;
        Color color;
        bool clipped = false;
        Rect clip;
        std::vector<UiVertex> vertices;
        std::vector<int> indices;
        TextRun run;
        Rect source; // texture pixels, for "texture"
    };
    std::vector<Call> calls;
    std::vector<Rect> clipsApplied;

    void DrawTexture(const Texture2D&, Rect source, Rect dest, Color tint) override {
        Add("texture", dest, tint).source = source;
    }
    void DrawTriangles(const Texture2D*, const std::vector<UiVertex>& v, const std::vector<int>& i) override {
        Add("triangles", {}, {}).vertices = v;
        calls.back().indices = i;
    }
    void DrawText(const TextRun& run, Rect rect, Color color) override { Add("text", rect, color).run = run; }
    void FillRect(Rect rect, Color color) override { Add("fill", rect, color); }

protected:
    void ApplyClip(const Rect* clip) override {
        if (clip)
            clipsApplied.push_back(*clip);
    }

private:
    Call& Add(const std::string& kind, Rect dest, Color color) {
        calls.push_back({kind, dest, color, HasClip(), CurrentClip(), {}, {}, {}, {}});
        return calls.back();
    }
};

class UiSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        Screen::dpi = 160;
        canvasObject = engine.CreateRoot("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->RunLayout();
    }

    // A child rectangle with point anchors at anchor, centred pivot unless given.
    GameObject* AddRect(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        return UiBuild::Child(parent, name, {anchor, pivot, position, size});
    }

    Engine engine;
    EventSystem events{engine};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
