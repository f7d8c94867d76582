#include "coloring/ColorDataList.h"

#include "coloring/JsonField.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/IOException.h"

void to_json(nlohmann::ordered_json& j, const ColorDataList& list) {
    j = nlohmann::ordered_json{{"colors", list.colors}};
}

void from_json(const nlohmann::ordered_json& j, ColorDataList& list) {
    JsonField::Read(j, "colors", list.colors);
}

Result<ColorDataList> ColorDataList::FromJson(const std::string& text) {
    try {
        return nlohmann::ordered_json::parse(text).get<ColorDataList>();
    } catch (const nlohmann::json::exception& e) {
        return Error{std::string("region list: ") + e.what()};
    }
}

std::string ColorDataList::ToJson() const {
    return nlohmann::ordered_json(*this).dump();
}

Result<ColorDataList> ColorDataList::LoadCompressFile(const std::string& filePath) {
    std::string text;
    try {
        text = Util::ReadCompressFile(filePath);
    } catch (const IOException& e) {
        return Error{e.what()};
    }
    return FromJson(text);
}
