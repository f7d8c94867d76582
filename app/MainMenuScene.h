// Scene 0, the main menu: the library with its top pager and category bar, the picture list, My
// Arts, news, settings, the bottom bar of five sections, the achievement panel and its alert, the
// continue panel, the curtain and the dialogs, all wired to the MainMenuController.
#pragma once

class Engine;
struct DeploymentConfig;
struct PlatformServices;

// Object names: "Canvas" > "MainMenu" (the controller) > "topPanel", "listGameDataScrollRect",
// "pnlMyArtTitle", "emptyMyArt", "pnlNews", "pnlSettings", "pnlBottom", "panelAchievement",
// "panelAlertAchievement"; list cells "Item<i>", category tabs "Category<i>", news cells "News<i>",
// achievement rows "Achievement<i>".
void BuildMainMenuScene(Engine& engine, const DeploymentConfig& config, const PlatformServices* platform);
