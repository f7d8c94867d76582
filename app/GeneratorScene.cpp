#include "app/GeneratorScene.h"

#include <filesystem>
#include <string>

#include "app/GeneratorPanel.h"
#include "app/ToolSceneFrame.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputField.h"
#include "engine/ui/UiBuild.h"
#include "view/PaletteArt.h"

namespace {

constexpr float FIELD_WIDTH = 1000;
constexpr float FIELD_HEIGHT = 96;

TextInputField* MakeTextField(GameObject* parent, const std::string& name, float y,
                              const std::string& caption, const std::string& value,
                              const PlatformServices* platform) {
    UiBuild::AddText(parent, name + "Caption", {{0.5f, 1}, {0.5f, 1}, {0, y}, {FIELD_WIDTH, 50}}, caption, 30,
                     TextAnchor::MiddleLeft, ToolSceneFrame::MUTED);
    GameObject* object =
        UiBuild::Child(parent, name, {{0.5f, 1}, {0.5f, 1}, {0, y - 80}, {FIELD_WIDTH, FIELD_HEIGHT}});
    auto* frame = object->AddComponent<Image>();
    frame->sprite = PaletteArt::RoundedRect(96, 18);
    frame->type = Image::Type::Sliced;
    frame->color = Color::white();
    object->AddComponent<RectMask2D>();
    auto* field = object->AddComponent<TextInputField>();
    field->selection = UiBuild::AddImage(object, "Selection", {}, Color(0.62f, 0.80f, 1.0f, 1));
    field->selection->raycastTarget = false;
    field->textComponent =
        UiBuild::AddText(object, "Text", {}, "", 32, TextAnchor::MiddleLeft, ToolSceneFrame::INK);
    field->placeholder = UiBuild::AddText(object, "Placeholder", {}, "a folder", 32, TextAnchor::MiddleLeft,
                                          Color(0.65f, 0.67f, 0.72f, 1));
    field->caret = UiBuild::AddImage(object, "Caret", {}, ToolSceneFrame::ACCENT);
    field->caret->raycastTarget = false;
    if (platform && platform->clipboard) {
        Clipboard* clipboard = platform->clipboard;
        field->getClipboardText = [clipboard] { return clipboard->GetText(); };
        field->setClipboardText = [clipboard](const std::string& text) { clipboard->SetText(text); };
    }
    field->SetText(value);
    return field;
}

} // namespace

void BuildGeneratorScene(Engine& engine, const PlatformServices* platform) {
    ToolSceneFrame frame = ToolSceneFrame::Build(engine, "Region texture generator",
                                                 "PAINTDATA.txt and its point files in, MAP.png out");
    const std::string input = File::Combine(Application::streamingAssetsPath, "test/paintdata");
    const std::string output = File::Combine(Application::persistentDataPath, "generator");
    std::error_code ec;
    std::filesystem::create_directories(output, ec);

    auto* panel = frame.root->AddComponent<GeneratorPanel>();
    panel->txtFolderInput = MakeTextField(frame.body, "txtFolderInput", -40, "Input folder", input, platform);
    panel->txtFolderOutput =
        MakeTextField(frame.body, "txtFolderOutput", -250, "Output folder", output, platform);
    panel->txtFolderInput->onSubmit.AddListener([panel](const std::string&) { panel->OnButtonGenClicked(); });
    panel->txtFolderOutput->onSubmit.AddListener(
        [panel](const std::string&) { panel->OnButtonGenClicked(); });

    panel->btnGenerate =
        UiBuild::AddButton(frame.body, "btnGenerate", {{0.5f, 1}, {0.5f, 1}, {0, -480}, {420, 110}},
                           ToolSceneFrame::ACCENT, [panel] { panel->OnButtonGenClicked(); });
    if (auto* look = panel->btnGenerate->GetComponent<Image>()) {
        look->sprite = PaletteArt::RoundedRect(110, 55);
        look->type = Image::Type::Sliced;
    }
    Text* label =
        UiBuild::AddText(panel->btnGenerate->gameObject(), "Label", {.position = {}, .size = {420, 110}},
                         "Generate", 40, TextAnchor::MiddleCenter, Color::white());
    label->fontStyle = Text::FontStyle::Bold;

    panel->status = UiBuild::AddText(
        frame.body, "Status", {{0.5f, 1}, {0.5f, 1}, {20, -600}, {FIELD_WIDTH - 40, 90}},
        "Press Generate to write MAP.png", 28, TextAnchor::MiddleLeft, ToolSceneFrame::MUTED);

    Image* mark = UiBuild::AddImage(frame.body, "Failure", {{0.5f, 1}, {0.5f, 1}, {-488, -600}, {24, 24}},
                                    Color(0.80f, 0.22f, 0.18f, 1));
    mark->sprite = PaletteArt::RoundedRect(48, 24);
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    panel->failureMark = mark->gameObject();

    // The written texture is mostly transparent: a grey card makes its empty parts visible.
    Image* card = UiBuild::AddImage(frame.body, "PreviewCard", {{0.5f, 0}, {0.5f, 0}, {0, 50}, {860, 860}},
                                    Color(0.82f, 0.84f, 0.88f, 1));
    card->raycastTarget = false;
    panel->preview = UiBuild::AddImage(card->gameObject(), "Preview", {.position = {}, .size = {820, 820}},
                                       Color::clear());
    panel->preview->preserveAspect = true;
    panel->preview->raycastTarget = false;
    // Shown once a texture was written, so a script can wait for it.
    panel->preview->gameObject()->SetActive(false);
}
