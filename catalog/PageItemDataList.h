// The top pages of the pager, in display order (the document at the top pages address).
#pragma once

#include <memory>
#include <vector>

#include "catalog/PageItem.h"

class PageItemDataList {
public:
    std::vector<std::shared_ptr<PageItem>> pages;
};

void to_json(OrderedJson& j, const PageItemDataList& v);
void from_json(const OrderedJson& j, PageItemDataList& v);
