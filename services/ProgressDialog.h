// The progress dialog of the dialog layer: a card with a spinner. Its show and hide animations
// call the two hooks, which start and stop the spinner's "IsLoading".
#pragma once

#include "engine/scene/Component.h"

class Image;
class Text;

class ProgressDialog : public Component {
public:
    static constexpr const char* IS_LOADING = "IsLoading";

    Image* imgProgress = nullptr; // the spinner; its animator turns while "IsLoading"
    Text* lbProgress = nullptr;   // how far a download got, under the spinner; empty when unknown

    void OnBeginDisplay();
    void OnEndClose();
    bool IsLoading() const;

private:
    void SetLoading(bool loading);
};
