// The region texture generator's tool scene. Object names: "txtFolderInput", "txtFolderOutput"
// (text fields, each with its "Text", "Placeholder", "Caret" and "Selection"), "btnGenerate",
// "Status", "Failure" (active while the last run failed), "Preview" (active once a texture was written).
#pragma once

class Engine;
struct PlatformServices;

// Starts with the packaged sample export as input and a folder in the data folder as output.
void BuildGeneratorScene(Engine& engine, const PlatformServices* platform);
