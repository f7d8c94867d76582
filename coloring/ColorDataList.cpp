#include "coloring/ColorDataList.h"

#include "engine/storage/Gzip.h"
#include "engine/storage/IOException.h"
#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable COLOR_DATA_LIST_FIELDS{
    "region list",
    JsonInts::CutFraction,
    JsonField{"colors", &ColorDataList::colors},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const ColorDataList& v) {
    COLOR_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, ColorDataList& v) {
    COLOR_DATA_LIST_FIELDS.Read(j, v);
}

Result<ColorDataList> ColorDataList::FromJson(const std::string& text) {
    auto parsed = JsonReader::Parse<ColorDataList>(text);
    if (!parsed) {
        return Error{"region list: " + parsed.error()};
    }
    return parsed;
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
