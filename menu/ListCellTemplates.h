// The default cells of the picture list: rounded cards (the shared shapes of DialogSprites) with a
// soft shadow, a placeholder until the
// thumbnail arrives, the finished mark, the "new" badge and the day pill; a month title row; a pack
// card with its banner, thumbnail, title and subtitle. Each cell carries an ItemDataSource; the list
// sizes the cell, the parts stretch with it.
#pragma once

#include <functional>
#include <memory>

class Engine;
class GameObject;

using CellTemplate = std::function<std::unique_ptr<GameObject>(Engine&)>;

class ListCellTemplates {
public:
    // Corner radius of a card, and inset of a thumbnail inside it, canvas units.
    static constexpr int CARD_RADIUS = 32;
    static constexpr float THUMB_INSET = 12;
    // The corner radius of what sits inset in a card, so that both corners share a centre.
    static constexpr int InnerRadius() { return CARD_RADIUS - static_cast<int>(THUMB_INSET); }

    static std::unique_ptr<GameObject> BuildMediumCell(Engine& engine);
    static std::unique_ptr<GameObject> BuildLargeCell(Engine& engine);
    static std::unique_ptr<GameObject> BuildMonthCell(Engine& engine);
    static std::unique_ptr<GameObject> BuildPackCell(Engine& engine);

    // The fraction of a thumbnail's shorter side its corners lose, so that a thumbnail inset in a
    // card of the given shorter side follows the card's corner.
    static float ThumbCornerFraction(float cardSide);
};
