// The categories of the category bar, in tab order (the document at the category list address).
#pragma once

#include <memory>
#include <vector>

#include "catalog/Category.h"

class CategoryList {
public:
    std::vector<std::shared_ptr<Category>> dataList;
};

void to_json(OrderedJson& j, const CategoryList& v);
void from_json(const OrderedJson& j, CategoryList& v);
