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

namespace {
constexpr JsonFieldTable PAGE_ITEM_FIELDS{
    "page",
    JsonRecord::INTS,
    JsonField{"Title", &PageItem::Title},
    JsonField{"SubTitle", &PageItem::SubTitle},
    JsonField{"ThumbUrl", &PageItem::ThumbUrl},
    JsonField{"ItemID", &PageItem::ItemID},
    JsonField{"RequestUrl", &PageItem::RequestUrl},
    JsonField{"ItemKind", &PageItem::ItemKind},
    JsonField{"HintFree", &PageItem::HintFree},
    JsonField{"ImageUrl", &PageItem::ImageUrl},
    JsonField{"MapUrl", &PageItem::MapUrl},
    JsonField{"PieceUrl", &PageItem::PieceUrl},
    JsonField{"Action", &PageItem::Action},
    JsonField{"ActiveFrom", &PageItem::ActiveFrom},
    JsonField{"ActiveEnd", &PageItem::ActiveEnd},
    JsonField{"categoryids", &PageItem::categoryids, JsonAbsent::EmptyArray},
};
} // namespace

void to_json(OrderedJson& j, const PageItem& v) {
    PAGE_ITEM_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, PageItem& v) {
    PAGE_ITEM_FIELDS.Read(j, v);
}
