#include "engine/ui/UiFind.h"

#include <cstdio>
#include <functional>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

bool EndsWithPath(const std::string& path, const std::string& suffix) {
    if (path == suffix)
        return true;
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           path[path.size() - suffix.size() - 1] == '/';
}

// Skips inactive subtrees unless asked, so without includeInactive what it finds is active in
// the hierarchy.
GameObject* Search(GameObject* o, const std::string& key, bool byPath, bool includeInactive) {
    if (o->IsMarkedForDestroy() || (!includeInactive && !o->activeSelf()))
        return nullptr;
    if (byPath ? EndsWithPath(o->GetPath(), key) : o->name == key)
        return o;
    for (auto& child : o->children()) {
        if (GameObject* found = Search(child.get(), key, byPath, includeInactive))
            return found;
    }
    return nullptr;
}

void DumpNode(const GameObject& o, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += o.name;
    out += o.activeInHierarchy() ? " active" : " inactive";
    if (auto r = UiFind::ScreenRect(o)) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " [%.1f %.1f %.1f %.1f]", r->x, r->y, r->width, r->height);
        out += buffer;
    }
    if (Text* t = o.GetComponent<Text>()) {
        out += " text=\"" + t->text + "\"";
    }
    out += '\n';
    for (auto& child : o.children())
        DumpNode(*child, depth + 1, out);
}

} // namespace

GameObject* UiFind::FindObject(const Engine& engine, const std::string& nameOrPath, bool includeInactive) {
    bool byPath = nameOrPath.find('/') != std::string::npos;
    if (byPath && !includeInactive) {
        if (GameObject* found = engine.Find(nameOrPath))
            return found;
    }
    for (auto& root : engine.roots()) {
        if (GameObject* found = Search(root.get(), nameOrPath, byPath, includeInactive))
            return found;
    }
    return nullptr;
}

std::optional<Rect> UiFind::ScreenRect(const GameObject& object) {
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt)
        return std::nullopt;
    return rt->GetScreenRect();
}

std::string UiFind::Dump(const Engine& engine) {
    std::string out;
    for (auto& root : engine.roots())
        DumpNode(*root, 0, out);
    return out;
}
