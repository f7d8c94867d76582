#include "engine/scene/GameObjectHandle.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

GameObjectHandle::GameObjectHandle(GameObject* object) {
    if (object) {
        slots = &object->engine().slots;
        key = object->slotKey;
    }
}
