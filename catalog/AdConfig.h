// One ad placement of the ad placement list: which network, what kind of ad, the network's id.
#pragma once

#include <string>

#include "catalog/JsonRecord.h"

class AdConfig {
public:
    std::string adProvider; // "admob", "chartboost" or "colony"
    int adKind = 0;         // 1001 banner, 1002 interstitial, 1003 rewarded video
    std::string adID;       // the network's placement id; the zone id for "colony"
    std::string extraTag;   // free text, carried only
};

void to_json(OrderedJson& j, const AdConfig& v);
void from_json(const OrderedJson& j, AdConfig& v);
