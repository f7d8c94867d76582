// The ad placement list document, in order of preference.
#pragma once

#include <vector>

#include "catalog/AdConfig.h"

class AdConfigs {
public:
    std::vector<AdConfig> listAdConfig;
};

void to_json(OrderedJson& j, const AdConfigs& v);
void from_json(const OrderedJson& j, AdConfigs& v);
