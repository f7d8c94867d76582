// The ad display document: whether a full-screen ad is shown before and after playing.
#pragma once

#include "catalog/JsonRecord.h"

class AdDisplayConfig {
public:
    bool fullBeforePlay = false;
    bool fullAfterPlay = false;
};

void to_json(OrderedJson& j, const AdDisplayConfig& v);
void from_json(const OrderedJson& j, AdDisplayConfig& v);
