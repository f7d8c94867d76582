// A shader with its named inputs: textures, floats, integers, colors and keywords. An input the shader
// does not read is kept but has no effect; an input the shader reads but nobody set reads as empty.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader) : materialShader(std::move(shader)) {}

    std::string name;
    const std::shared_ptr<const Shader>& shader() const { return materialShader; }
    int passCount() const { return materialShader ? static_cast<int>(materialShader->passes().size()) : 0; }

    // nullptr clears the input.
    void SetTexture(const std::string& input, std::shared_ptr<const Texture2D> texture);
    // nullptr when unset.
    const Texture2D* GetTexture(const std::string& input) const;
    bool HasTexture(const std::string& input) const { return GetTexture(input) != nullptr; }

    void SetFloat(const std::string& input, float value) {
        floats[input] = value;
        ++changeCount;
    }
    float GetFloat(const std::string& input, float fallback = 0.0f) const;
    void SetInt(const std::string& input, int value) {
        ints[input] = value;
        ++changeCount;
    }
    int GetInt(const std::string& input, int fallback = 0) const;
    void SetColor(const std::string& input, Color value) {
        colors[input] = value;
        ++changeCount;
    }
    Color GetColor(const std::string& input, Color fallback = Color::clear()) const;

    void EnableKeyword(const std::string& keyword) {
        keywords.insert(keyword);
        ++changeCount;
    }
    void DisableKeyword(const std::string& keyword) {
        keywords.erase(keyword);
        ++changeCount;
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) != 0; }

    // Moves on with every Set, Enable and Disable, so a cache of the shader's output knows when to
    // draw again. Pixels changed inside an input texture show in that texture's own version().
    uint64_t version() const { return changeCount; }
    // visit(name, texture) for every texture input, in name order.
    template <typename F> void ForEachTexture(F&& visit) const {
        for (const auto& [input, texture] : textures)
            visit(input, *texture);
    }

private:
    std::shared_ptr<const Shader> materialShader;
    std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> textures;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, Color, std::less<>> colors;
    std::set<std::string, std::less<>> keywords;
    uint64_t changeCount = 0;
};
