#include "engine/graphics/Material.h"

void Material::SetTexture(const std::string& input, std::shared_ptr<const Texture2D> texture) {
    if (texture) {
        textures[input] = std::move(texture);
    } else {
        textures.erase(input);
    }
    ++changeCount;
}

const Texture2D* Material::GetTexture(const std::string& input) const {
    auto it = textures.find(input);
    return it == textures.end() ? nullptr : it->second.get();
}

float Material::GetFloat(const std::string& input, float fallback) const {
    auto it = floats.find(input);
    return it == floats.end() ? fallback : it->second;
}

int Material::GetInt(const std::string& input, int fallback) const {
    auto it = ints.find(input);
    return it == ints.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& input, Color fallback) const {
    auto it = colors.find(input);
    return it == colors.end() ? fallback : it->second;
}
