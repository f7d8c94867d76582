// One tab of the category bar, with the names of its cache files.
#pragma once

#include <string>

#include "catalog/JsonRecord.h"

class Category {
public:
    std::string title;        // tab label
    int categoryID = 0;       // names the cache files
    std::string requestUrl;   // the category's picture list
    bool achievement = false; // carried only
    bool bonus = false;       // the bonus tab: its pictures are the local bonus list

    // "data_{0}": the gzip cache of the category's picture list.
    std::string GetFileName() const;
    // "finished_data_{0}": the category's finished picture ids.
    std::string GetFinishedFileName() const { return GetFinishedFileName(categoryID); }
    static std::string GetFinishedFileName(int categoryID);
};

void to_json(OrderedJson& j, const Category& v);
void from_json(const OrderedJson& j, Category& v);
