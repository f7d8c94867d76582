#include "services/SongFile.h"

#include "engine/storage/Application.h"
#include "engine/storage/File.h"

bool SongFile::IsValidId(const std::string& id) {
    if (id.empty() || id.size() > MAX_ID_LENGTH || id.front() == '.')
        return false;
    for (char c : id) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

std::string SongFile::PathFor(const std::string& id) {
    if (!IsValidId(id))
        return "";
    return File::Combine(Application::persistentDataPath, id + ".mp3");
}

bool SongFile::Exists(const std::string& id) {
    std::string path = PathFor(id);
    return !path.empty() && File::Exists(path);
}
