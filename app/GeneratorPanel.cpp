#include "app/GeneratorPanel.h"

#include <chrono>
#include <cstdio>

#include "app/ToolSceneFrame.h"
#include "coloring/tools/GenDataController.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputField.h"

namespace {
struct Outcome {
    std::string error; // empty: written
    std::shared_ptr<Texture2D> written;
    double seconds = 0;
};
} // namespace

void GeneratorPanel::OnButtonGenClicked() {
    if (running || !txtFolderInput || !txtFolderOutput)
        return;
    running = true;
    if (preview)
        preview->gameObject()->SetActive(false);
    ShowStatus("Generating…", false);
    StartRoutine(AsyncGenerate(txtFolderInput->GetText(), txtFolderOutput->GetText()));
}

void GeneratorPanel::ShowStatus(const std::string& text, bool failed) {
    if (failureMark)
        failureMark->SetActive(failed);
    if (!status)
        return;
    status->text = text;
    status->color = failed ? Color(0.80f, 0.22f, 0.18f, 1) : ToolSceneFrame::INK;
}

Routine GeneratorPanel::AsyncGenerate(std::string inputFolder, std::string outputFolder) {
    // Reading thousands of points and encoding 2048 x 2048 take seconds: both on a worker, and the
    // written file is read back there too, so what is shown is what was written.
    auto task = BackgroundTask<Outcome>::Run([inputFolder, outputFolder] {
        Outcome outcome;
        const auto start = std::chrono::steady_clock::now();
        if (Status generated = GenDataController::Generate(inputFolder, outputFolder); !generated) {
            outcome.error = generated.error();
            return outcome;
        }
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        try {
            auto texture = std::make_shared<Texture2D>(2, 2);
            if (texture->LoadImage(
                    File::ReadAllBytes(File::Combine(outputFolder, "MAP.png"), File::MAX_PICTURE_BYTES)))
                outcome.written = texture;
            else
                outcome.error = "MAP.png was written but does not decode: " + texture->lastLoadError;
        } catch (const IOException& e) {
            outcome.error = e.what();
        }
        return outcome;
    });
    co_await task;
    Outcome outcome = task->Take();
    running = false;
    if (!outcome.error.empty()) {
        Log::Error("Region texture generation failed: " + outcome.error);
        ShowStatus("Failed: " + outcome.error, true);
        co_return;
    }
    outcome.written->filterMode = FilterMode::Point;
    outcome.written->Apply();
    if (preview) {
        preview->sprite = Sprite::Create(outcome.written,
                                         Rect(0, 0, static_cast<float>(outcome.written->width()),
                                              static_cast<float>(outcome.written->height())),
                                         {0.5f, 0.5f});
        preview->color = Color::white();
        preview->gameObject()->SetActive(true);
    }
    char line[64];
    std::snprintf(line, sizeof line, " (%d x %d, %.1f s)", outcome.written->width(),
                  outcome.written->height(), outcome.seconds);
    ShowStatus("Wrote " + File::Combine(outputFolder, "MAP.png") + line, false);
}
