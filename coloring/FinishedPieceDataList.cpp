#include "coloring/FinishedPieceDataList.h"

#include <charconv>

#include "engine/storage/File.h"
#include "engine/storage/JsonFieldTable.h"

namespace {
// Height of the picture; the region boxes count y from its top.
constexpr int DEFAULT_IMAGE_SIZE = 2048;

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    size_t last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

bool ParseInt(const std::string& token, int& out) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}
} // namespace

namespace {
constexpr JsonFieldTable FINISHED_PIECE_DATA_LIST_FIELDS{
    "colored-region record",
    JsonInts::CutFraction,
    JsonField{"dataList", &FinishedPieceDataList::dataList},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const FinishedPieceDataList& v) {
    FINISHED_PIECE_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, FinishedPieceDataList& v) {
    FINISHED_PIECE_DATA_LIST_FIELDS.Read(j, v);
}

Result<FinishedPieceDataList> FinishedPieceDataList::FromJson(const std::string& text) {
    auto parsed = JsonReader::Parse<FinishedPieceDataList>(text);
    if (!parsed) {
        return Error{"colored-region record: " + parsed.error()};
    }
    return parsed;
}

std::string FinishedPieceDataList::ToJson() const {
    return nlohmann::ordered_json(*this).dump();
}

Result<std::optional<FinishedPieceDataList>>
FinishedPieceDataList::ParseFinishedPieceText(const std::vector<ColorData>& listColorData,
                                              const std::string& text) {
    if (text.empty()) {
        return std::optional<FinishedPieceDataList>{};
    }
    // A lone "3" is valid JSON too, so only an object counts as the JSON form.
    if (JsonReader::NestsTooDeep(text)) {
        return Error{"colored-region record: the document nests too deep"};
    }
    if (auto j = JsonReader::ParseText(text); j && j->is_object()) {
        try {
            FinishedPieceDataList list;
            from_json(j.value(), list);
            return std::optional<FinishedPieceDataList>(std::move(list));
        } catch (const std::exception& e) {
            return Error{std::string("colored-region record: ") + e.what()};
        }
    }

    std::vector<const TextRegion*> regions;
    for (const ColorData& color : listColorData) {
        for (const TextRegion& region : color.regions) {
            regions.push_back(&region);
        }
    }
    FinishedPieceDataList list;
    size_t pos = 0;
    while (true) {
        size_t comma = text.find(',', pos);
        std::string token =
            Trim(text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        int index = 0;
        if (!ParseInt(token, index)) {
            return Error{"colored-region record: \"" + token + "\" is not a region index"};
        }
        for (const TextRegion* region : regions) {
            if (region->index == index) {
                auto [cx, cy] = region->GetCenter();
                list.dataList.push_back(FinishedPiece::CreatePiece(
                    index, static_cast<int>(cx), DEFAULT_IMAGE_SIZE - 1 - static_cast<int>(cy)));
                break;
            }
        }
        if (comma == std::string::npos) {
            break;
        }
        pos = comma + 1;
    }
    return std::optional<FinishedPieceDataList>(std::move(list));
}

Result<std::optional<FinishedPieceDataList>>
FinishedPieceDataList::LoadFinishedPieceDataList(const std::vector<ColorData>& listColorData,
                                                 const std::string& filePath) {
    std::string text;
    try {
        text = File::ReadAllText(filePath, File::MAX_JSON_BYTES);
    } catch (const IOException& e) {
        return Error{e.what()};
    }
    return ParseFinishedPieceText(listColorData, text);
}
