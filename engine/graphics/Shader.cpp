#include "engine/graphics/Shader.h"

#include <map>
#include <mutex>

namespace {
std::mutex registryMutex;
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    return shaders;
}
} // namespace

void Shader::Register(std::shared_ptr<const Shader> shader) {
    if (!shader) {
        return;
    }
    std::lock_guard lock(registryMutex);
    Registry()[shader->name()] = std::move(shader);
}

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    std::lock_guard lock(registryMutex);
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}
