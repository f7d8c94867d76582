// One entry of the main menu's news panel, and the list of them ("dataList").
#pragma once

#include <string>
#include <vector>

#include "catalog/JsonRecord.h"

class NewsItem {
public:
    std::string title;
    std::string subTitle;
    std::string url; // opened by the cell's button
    std::string thumbUrl;
    std::string buttonTitle;
};

class NewsItemDataList {
public:
    std::vector<NewsItem> dataList;
};

void to_json(OrderedJson& j, const NewsItem& v);
void from_json(const OrderedJson& j, NewsItem& v);
void to_json(OrderedJson& j, const NewsItemDataList& v);
void from_json(const OrderedJson& j, NewsItemDataList& v);
