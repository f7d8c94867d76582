#include "services/SongFile.h"

#include <fstream>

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

bool SongFile::LooksLikeMp3(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[3] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    const bool tag = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    // Frame sync: eleven set bits, then a version and a layer that are not the reserved values.
    const bool frame =
        head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x18) != 0x08 && (head[1] & 0x06) != 0x00;
    return tag || frame;
}
