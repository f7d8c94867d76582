#include "menu/TopPanelFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "menu/SnapPagerController.h"

namespace {
constexpr float ARRIVED = 0.1f; // layout units: closer than this counts as there
}

void TopPanelFollower::OnScroll(float delta, float listY) {
    if (!panel) {
        return;
    }
    Vector3 p = panel->localPosition();
    if (delta > 0) {
        if (listY < 0) {
            return;
        }
        // Never higher than the list has moved: a list springing back from a pull past its top
        // would otherwise leave the panel raised over a list at its top.
        float y = std::min({p.y + delta * 0.5f, restPosition.y + hideHeight, restPosition.y + listY});
        if (std::abs(y - p.y) > ARRIVED) {
            panel->SetLocalPosition({p.x, y, p.z});
        } else if (pager && std::abs(p.y - (restPosition.y + hideHeight)) <= ARRIVED) {
            // Out of sight: the pager's cards need not turn. Only then: a list that moves a hair
            // at its top (its first layout does) leaves the panel where it is, in full view.
            pager->SuspendLayout();
        }
    } else {
        if (listY > hideHeight) {
            return;
        }
        // Measured from the resting place, so the panel returns to exactly where it started.
        float y = restPosition.y + std::max(listY, 0.0f);
        if (std::abs(y - p.y) > ARRIVED) {
            panel->SetLocalPosition({p.x, y, p.z});
        } else if (pager) {
            pager->ResumeLayout();
        }
    }
}

void TopPanelFollower::StandFor(float listY) {
    if (!panel) {
        return;
    }
    // It neither covers the first rows nor jumps at the next scroll.
    Vector3 p = panel->localPosition();
    panel->SetLocalPosition({p.x, restPosition.y + std::clamp(listY, 0.0f, hideHeight), p.z});
}
