// Feeds the demo canvas with the pictures of a catalog (the bundled sample one by default): reads
// the deployment config, downloads the category lists, then each picture's line art and wall map.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class DemoPicture;
class Text;

class SampleLibrary : public Component {
public:
    std::string configPath; // deployment config JSON; its "categoryUrl" names the category list
    DemoPicture* picture = nullptr;
    Text* title = nullptr;

    void Start() override;
    // Bound to the Next button: the following picture of the catalog, wrapping around.
    void OnButtonNextClicked();

    size_t GetPictureCount() const { return pictures.size(); }
    bool IsLoading() const { return loading; }

private:
    Routine AsyncLoadCatalog();
    // The deployment's categories, then each one's list: fills pictures and catalogLoaded.
    Routine AsyncLoadPictures();
    Routine AsyncLoadPicture(size_t index);
    void ShowMessage(const std::string& text);

    std::vector<std::shared_ptr<GameData>> pictures;
    size_t current = 0;
    bool loading = false;
    bool catalogLoaded = false; // the category list was read (its lists may still have failed)
};
