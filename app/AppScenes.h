// The app's scenes by number (0 the library, 1 the coloring screen) and the services that live
// for the whole run, created with the first scene.
#pragma once

class Engine;
struct AppOptions;
struct PlatformServices;

void RegisterAppScenes(Engine& engine, const AppOptions& options, const PlatformServices* platform);
