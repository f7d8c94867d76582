// The developer scene of TestGameController: the sample numbered picture with its region texture
// under the line art, and a row of color number buttons; a tap on one lights up its regions.
// Object names: "Picture", "hintLayer", "LineArt" (active once decoded), "scrollColorList" (the row's
// content) with one "ColorNumber<index>" button per color.
#pragma once

#include <string>

class Engine;

// Files empty: the packaged test files (test/pieces.json.gz, test/map.png).
void BuildTestGameScene(Engine& engine, const std::string& pieceUrl = "", const std::string& mapUrl = "");
