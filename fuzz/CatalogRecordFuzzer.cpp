// Any bytes as a catalog document, read as each of the record lists the server sends: the reader
// must fail cleanly or give a record whose written form reads back to the same written form.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalog/AchievementDataList.h"
#include "catalog/CategoryList.h"
#include "catalog/DailyColorData.h"
#include "catalog/GameDataList.h"
#include "catalog/JsonRecord.h"
#include "catalog/MusicItemDataList.h"
#include "catalog/PageItemDataList.h"

namespace {
template <typename T> void Check(std::string_view text) {
    auto record = JsonRecord::Parse<T>(text);
    if (!record) {
        return;
    }
    std::string written = JsonRecord::Write(record.value());
    auto again = JsonRecord::Parse<T>(written);
    if (!again || JsonRecord::Write(again.value()) != written) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<GameDataList>(text);
    Check<CategoryList>(text);
    Check<PageItemDataList>(text);
    Check<MusicItemDataList>(text);
    Check<AchievementDataList>(text);
    Check<DailyColorData>(text);
    return 0;
}
