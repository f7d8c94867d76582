// The pack screen of the main menu (the PackController's scene): a full-screen page over the
// library with the pack's header and its two-column picture list, a top bar that slides in, and
// its own opening and closing animations. Wires the main menu's pack entries to it.
#pragma once

class GameObject;
class MainMenuController;
class PackController;

// Object names: "PackScreen" > "packScrollRect" > "Viewport" > "packContent" > "pnlPreview" (with
// "imgBanner", "imgAvatar", "lbTitle", "lbSubTitle", "lbDescription", "btnBack") and the cells
// "PackItem<i>"; "pnlTopControl" with "btnTopBack", "lbTopTitle", "lbTopSubTitle".
PackController* BuildPackScreen(GameObject& root, MainMenuController* controller);
