// The rate-us dialog: a copy made for each showing, which destroys itself when its hide
// animation ends.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class Button;

class DialogRateUseController : public Component {
public:
    Button* btnOpenUrl = nullptr;
    Button* btnClose = nullptr;
    std::string uri; // the store page to open

    // Called by the hide animation at its end.
    void OnDialogHide();
    void OnDestroy() override;
};
