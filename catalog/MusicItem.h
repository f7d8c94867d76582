// One song of the music list.
#pragma once

#include <string>

#include "catalog/JsonRecord.h"

class MusicItem {
public:
    std::string id; // song identifier, also its local file name
    std::string title;
    std::string subTitle; // carried only
    std::string url;      // download address of the MP3 data; may be empty
};

void to_json(OrderedJson& j, const MusicItem& v);
void from_json(const OrderedJson& j, MusicItem& v);
