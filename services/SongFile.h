// Where a downloaded song lives: "<id>.mp3" directly in the persistent data folder. Song ids come from
// the content server, so only ids that are plain, harmless file names ever name a file.
#pragma once

#include <string>

struct SongFile {
    // Longest id taken as a file name; longer ones are songs without a file.
    static constexpr size_t MAX_ID_LENGTH = 128;

    // Letters, digits, '-', '_' and '.', not starting with '.', at most MAX_ID_LENGTH characters.
    static bool IsValidId(const std::string& id);
    // The song's file path, or "" when the id names no file.
    static std::string PathFor(const std::string& id);
    // Whether the song has a local file.
    static bool Exists(const std::string& id);
    // Whether the file starts as an MP3 does (an ID3 tag or an MPEG audio frame): a web page or filler
    // that a server answered with 200 is not kept as a song.
    static bool LooksLikeMp3(const std::string& path);
};
