// One tab of the main menu's category bar and the category it opens.
#pragma once

#include <memory>

#include "catalog/Category.h"
#include "engine/scene/Component.h"

class Text;

class UICategoryItem : public Component {
public:
    std::shared_ptr<Category> category;
    int itemIndex = -1;
    Text* lbTitle = nullptr;
};
