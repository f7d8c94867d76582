// The error dialog of the dialog layer: a message and one action button. The manager owns what
// the button does; this component holds the texts.
#pragma once

#include "engine/scene/Component.h"

class Text;
class Button;

class ErrorDialogController : public Component {
public:
    Text* lbMessage = nullptr; // the message
    Text* lbAction = nullptr;  // the button caption
    Button* btnRetry = nullptr;
};
