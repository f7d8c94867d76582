#include "app/PlaceholderTint.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void PlaceholderTint::LateUpdate() {
    if (!image)
        return;
    const bool waiting = image->sprite == placeholder;
    image->color = waiting ? placeholderColor : Color::white();
    if (decoration && decoration->activeSelf() != waiting)
        decoration->SetActive(waiting);
}
