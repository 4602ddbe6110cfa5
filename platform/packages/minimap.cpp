/*
 * Turns world positions into icon positions on a flat map once per late tick. LateUpdate drops
 * entries whose target or icon is gone, then sends each remaining target through MapPoint,
 * compares its distance with RimRadius, and lets Place and SetShown act on the icon. Track and
 * Untrack edit the same list between ticks, so a newly tracked icon is placed at the next
 * LateUpdate.
 */
#include "platform/packages/minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace sj {

static const bool registered = RegisterComponent<Minimap>("Minimap", [](auto& t) {
    RegisterEnum<Minimap::Outside>("MinimapOutside", {{"Clamp", 0}, {"Hide", 1}});
    t.Field("player", &Minimap::player);
    t.Field("playerIcon", &Minimap::playerIcon);
    t.Field("radius", &Minimap::radius);
    t.Field("zoom", &Minimap::zoom);
    t.Field("outside", &Minimap::outside);
    t.Field("rotateWithPlayer", &Minimap::rotateWithPlayer);
});

namespace {

float PositiveOr(float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; }

}  // namespace

void Minimap::Track(Transform& target, RectTransform& icon) {
    for (Entry& e : tracked_) {
        if (e.target.get() != &target) continue;
        // The replaced icon is hidden because this entry no longer updates it; passing the same
        // icon again must not hide it.
        if (RectTransform* old = e.icon.get(); old && old != &icon) SetShown(*old, false);
        e.icon = icon;
        return;
    }
    tracked_.push_back({target, icon});
}

void Minimap::Untrack(const Transform& target) {
    std::erase_if(tracked_, [&](const Entry& e) {
        if (e.target.get() != &target) return false;
        if (RectTransform* icon = e.icon.get()) SetShown(*icon, false);
        return true;
    });
}

float Minimap::RimRadius() const {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area) return 0;
    // A map that is not square uses its shorter side: 200 by 120 gives a rim of 60.
    const Rect r = area->rect();
    return std::max(0.0f, std::min(r.width, r.height) / 2);
}

Vector2 Minimap::MapPoint(const Vector3& world) const {
    const Transform* p = player.get();
    if (!p) return {};
    const Vector3 d = world - p->position();
    Vector2 v{d.x, d.z};
    if (rotateWithPlayer) {
        // The heading goes up the map and the player's right goes right.
        const Vector2 f = Vector2{p->forward().x, p->forward().z}.normalized();
        // Dot products with the player's right (f.y, -f.x) and with the heading f. Facing +x, f is
        // (1, 0), so a point 10 m ahead at (10, 0) becomes (0, 10), straight up.
        if (f.magnitude() > 0) v = {v.x * f.y - v.y * f.x, v.x * f.x + v.y * f.y};
    }
    const float metres = PositiveOr(radius, 50) / PositiveOr(zoom, 1);
    // With radius 50, zoom 2 and a rim of 100 units, 25 metres reach the rim, so a point 10 m away
    // lands 40 units out.
    return v * (RimRadius() / metres);
}

void Minimap::LateUpdate() {
    // Pruning comes first because the loop below dereferences both references without a check.
    std::erase_if(tracked_, [](const Entry& e) {
        if (e.target.get() && e.icon.get()) return false;
        if (RectTransform* icon = e.icon.get()) SetShown(*icon, false);  // its object is gone
        return true;
    });
    const bool havePlayer = player.get() != nullptr;
    if (RectTransform* icon = playerIcon.get()) {
        Place(*icon, {});
        SetShown(*icon, havePlayer);
    }
    const float rim = RimRadius();
    for (const Entry& e : tracked_) {
        RectTransform& icon = *e.icon;
        if (!havePlayer) {
            SetShown(icon, false);
            continue;
        }
        Vector2 at = MapPoint(e.target->position());
        const float far = at.magnitude();
        const bool beyond = far > rim;
        if (beyond && outside == Outside::Hide) {
            SetShown(icon, false);
            continue;
        }
        // Scaling by rim / far keeps the direction: (30, 40) with a rim of 25 is 50 away and
        // becomes (15, 20).
        if (beyond) at = far > 0 ? at * (rim / far) : Vector2{};
        Place(icon, at);
        SetShown(icon, true);
    }
}

void Minimap::Place(RectTransform& icon, Vector2 at) {
    icon.anchorMin = icon.anchorMax = {0.5f, 0.5f};  // measured from the map's centre
    icon.pivot = {0.5f, 0.5f};                       // and centred on its spot
    icon.anchoredPosition = at;
}

void Minimap::SetShown(RectTransform& icon, bool shown) {
    if (icon.gameObject().activeSelf() != shown) icon.gameObject().SetActive(shown);
}

}  // namespace sj
