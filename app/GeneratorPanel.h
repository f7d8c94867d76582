// The region texture generator's tool scene: two folder fields and a button that runs
// GenDataController on them off the main thread, then shows the MAP.png it wrote (or what failed).
#pragma once

#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class Image;
class Text;
class TextInputField;
class Texture2D;

class GeneratorPanel : public Component {
public:
    // Scene references.
    TextInputField* txtFolderInput = nullptr;
    TextInputField* txtFolderOutput = nullptr;
    Button* btnGenerate = nullptr;
    Text* status = nullptr;
    Image* preview = nullptr;
    GameObject* failureMark = nullptr; // shown beside the status while the last run failed

    void OnButtonGenClicked();
    bool IsRunning() const { return running; }

private:
    Routine AsyncGenerate(std::string inputFolder, std::string outputFolder);
    void ShowStatus(const std::string& text, bool failed);

    bool running = false;
};
