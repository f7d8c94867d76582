// A shader is C++ code run over a render target: each pass fills a band of rows from the material's
// inputs. Passes may run on several threads at once for disjoint bands, so they only read the material.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Material;
class RenderTexture;

class Shader {
public:
    // Writes every pixel of rows [rowBegin, rowEnd) of target; targets start with undefined pixels.
    using Pass =
        std::function<void(const Material& material, RenderTexture& target, int rowBegin, int rowEnd)>;

    Shader(std::string name, std::vector<Pass> passes)
        : shaderName(std::move(name)), shaderPasses(std::move(passes)) {}

    const std::string& name() const { return shaderName; }
    const std::vector<Pass>& passes() const { return shaderPasses; }

    // The shaders a program ships, looked up by name as materials made at run time need them.
    static void Register(std::shared_ptr<const Shader> shader);
    // nullptr when no shader of that name was registered.
    static std::shared_ptr<const Shader> Find(const std::string& name);

private:
    std::string shaderName;
    std::vector<Pass> shaderPasses;
};
