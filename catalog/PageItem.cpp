#include "catalog/PageItem.h"

std::shared_ptr<GameData> PageItem::CreateGameData() const {
    auto data = std::make_shared<GameData>();
    data->itemID = ItemID;
    data->thumbUrl = ThumbUrl;
    data->imageUrl = ImageUrl;
    data->mapUrl = MapUrl;
    data->pieceUrl = PieceUrl;
    data->hintFree = HintFree;
    data->itemKind = GameData::ITEM_KIND_FREE_MEDIUM;
    if (categoryids && !categoryids->empty()) {
        data->categoryids = categoryids;
    }
    return data;
}

void to_json(OrderedJson& j, const PageItem& v) {
    j = OrderedJson{
        {"Title", v.Title},           {"SubTitle", v.SubTitle},
        {"ThumbUrl", v.ThumbUrl},     {"ItemID", v.ItemID},
        {"RequestUrl", v.RequestUrl}, {"ItemKind", v.ItemKind},
        {"HintFree", v.HintFree},     {"ImageUrl", v.ImageUrl},
        {"MapUrl", v.MapUrl},         {"PieceUrl", v.PieceUrl},
        {"Action", v.Action},         {"ActiveFrom", v.ActiveFrom},
        {"ActiveEnd", v.ActiveEnd},   {"categoryids", JsonRecord::WriteInts(v.categoryids)},
    };
}

void from_json(const OrderedJson& j, PageItem& v) {
    JsonRecord::RequireObject(j, "page");
    JsonRecord::Read(j, "Title", v.Title);
    JsonRecord::Read(j, "SubTitle", v.SubTitle);
    JsonRecord::Read(j, "ThumbUrl", v.ThumbUrl);
    JsonRecord::Read(j, "ItemID", v.ItemID);
    JsonRecord::Read(j, "RequestUrl", v.RequestUrl);
    JsonRecord::Read(j, "ItemKind", v.ItemKind);
    JsonRecord::Read(j, "HintFree", v.HintFree);
    JsonRecord::Read(j, "ImageUrl", v.ImageUrl);
    JsonRecord::Read(j, "MapUrl", v.MapUrl);
    JsonRecord::Read(j, "PieceUrl", v.PieceUrl);
    JsonRecord::Read(j, "Action", v.Action);
    JsonRecord::Read(j, "ActiveFrom", v.ActiveFrom);
    JsonRecord::Read(j, "ActiveEnd", v.ActiveEnd);
    JsonRecord::Read(j, "categoryids", v.categoryids);
}
