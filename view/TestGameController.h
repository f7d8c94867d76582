// The developer scene that builds a list of color number buttons from a picture's region file and
// highlights, on the picture's region texture, the regions of the color tapped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "coloring/UIColor.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class GameObject;
class Image;
class ListColorController;
class UINumberController;

class TestGameController : public Component {
public:
    static constexpr float COLOR_STEP = 0.00390625f; // 1/256

    // Scene settings: the gzip region list and the region texture of one picture.
    std::string PieceUrl;
    std::string MapUrl;

    // Scene references.
    Image* hintLayer = nullptr; // its material draws the highlight
    // Makes one color number button under the given parent.
    std::function<UINumberController*(GameObject* parent)> buttonTemplate;
    GameObject* scrollColorList = nullptr; // the list's content
    ListColorController* listColorController = nullptr;

    std::vector<std::shared_ptr<UIColor>> uiColors;
    std::shared_ptr<UIColor> currentSelectedColor;

    void Start() override;
    void OnColorSelected(UINumberController* button);

    // The routine has set the texture and built the buttons (or given up on a bad file).
    bool IsLoaded() const { return loaded; }

private:
    Routine AsyncLoad();
    void BuildButtons();

    bool loaded = false;
};
