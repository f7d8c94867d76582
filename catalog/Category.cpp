#include "catalog/Category.h"

std::string Category::GetFileName() const {
    return "data_" + std::to_string(categoryID);
}

std::string Category::GetFinishedFileName(int categoryID) {
    return "finished_data_" + std::to_string(categoryID);
}

void to_json(OrderedJson& j, const Category& v) {
    j = OrderedJson{
        {"title", v.title},           {"categoryID", v.categoryID},
        {"requestUrl", v.requestUrl}, {"achievement", v.achievement},
        {"bonus", v.bonus},
    };
}

void from_json(const OrderedJson& j, Category& v) {
    JsonRecord::RequireObject(j, "category");
    JsonRecord::Read(j, "title", v.title);
    JsonRecord::Read(j, "categoryID", v.categoryID);
    JsonRecord::Read(j, "requestUrl", v.requestUrl);
    JsonRecord::Read(j, "achievement", v.achievement);
    JsonRecord::Read(j, "bonus", v.bonus);
}
