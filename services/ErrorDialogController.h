// The error dialog of the dialog layer: a message, an action button and, when asked for, a second
// choice beside it (Back beside Retry). The manager owns what the buttons do; this holds the texts.
#pragma once

#include "engine/scene/Component.h"

class Text;
class Button;

class ErrorDialogController : public Component {
public:
    Text* lbMessage = nullptr; // the message
    Text* lbAction = nullptr;  // the button caption
    Button* btnRetry = nullptr;
    Text* lbSecondAction = nullptr; // the second button's caption
    Button* btnSecond = nullptr;    // hidden unless the dialog offers a second choice
};
