#include "engine/storage/Resources.h"

#include <sstream>

#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"

namespace {
// Names are relative paths of plain parts: a resource never reaches outside the packaged folder.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::stringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return name.back() != '/';
}
} // namespace

Result<std::string> Resources::Find(const std::string& name) {
    if (!IsPlainName(name))
        return Error{"no such resource name: \"" + name + "\""};
    const std::string base = File::Combine(File::Combine(Application::streamingAssetsPath, FOLDER), name);
    for (const char* extension : EXTENSIONS) {
        std::string path = base + extension;
        if (File::Exists(path))
            return path;
    }
    return Error{"resource \"" + name + "\" is not packaged (looked for " + base + ")"};
}

Result<std::string> Resources::LoadText(const std::string& name) {
    auto path = Find(name);
    if (!path)
        return Error{path.error()};
    try {
        return File::ReadAllText(path.value(), File::MAX_JSON_BYTES);
    } catch (const IOException& e) {
        return Error{"resource \"" + name + "\": " + e.what()};
    }
}
