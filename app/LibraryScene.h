// Scene 0 until the full main menu lands: the pictures of the deployment's catalog as a grid of
// cards; a tap opens the picture in the coloring scene. Without a catalog it is the demo canvas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/SampleCatalog.h"
#include "engine/graphics/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class GameObject;
class Image;
class RectTransform;
class Text;

class LibraryController : public Component {
public:
    std::string configPath;
    RectTransform* content = nullptr; // the scroll view's content; cards are its children
    Text* status = nullptr;

    void Start() override;
    // Escape (the phone's back key) closes the top dialog.
    void Update() override;
    // A card's tap: the picture goes to the coloring scene.
    void OnPictureClicked(const std::shared_ptr<GameData>& item);

    size_t GetPictureCount() const { return catalog.pictures.size(); }
    bool IsLoading() const { return loading; }

private:
    Routine AsyncLoad();
    Routine AsyncLoadThumbnails();
    void BuildCards();

    SampleCatalog catalog;
    struct Thumbnail {
        std::shared_ptr<GameData> item;
        Image* image; // lives as long as this scene, like the controller
    };
    std::vector<Thumbnail> thumbnails;
    std::shared_ptr<Sprite> cardShape;
    bool loading = false;
    bool opening = false;
};

// Object names: "Canvas/Library/Viewport/Content/Picture<i>" (a card per picture), "Canvas/Status".
void BuildLibraryScene(Engine& engine, const std::string& configPath);
