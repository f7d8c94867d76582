#include "catalog/Category.h"

std::string Category::GetFileName() const {
    return "data_" + std::to_string(categoryID);
}

std::string Category::GetFinishedFileName(int categoryID) {
    return "finished_data_" + std::to_string(categoryID);
}

namespace {
constexpr JsonFieldTable CATEGORY_FIELDS{
    "category",
    JsonRecord::INTS,
    JsonField{"title", &Category::title},
    JsonField{"categoryID", &Category::categoryID},
    JsonField{"requestUrl", &Category::requestUrl},
    JsonField{"achievement", &Category::achievement},
    JsonField{"bonus", &Category::bonus},
};
} // namespace

void to_json(OrderedJson& j, const Category& v) {
    CATEGORY_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, Category& v) {
    CATEGORY_FIELDS.Read(j, v);
}
