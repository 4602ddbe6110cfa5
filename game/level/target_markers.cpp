#include "game/level/target_markers.h"

#include <algorithm>

#include "game/level/game_manager_mine.h"
#include "game/level/place_reached.h"
#include "game/npc/npc_health_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/minimap.h"
#include "platform/ui/rect_transform.h"

namespace sj {

static const bool registered = RegisterComponent<TargetMarkers>("TargetMarkers", [](auto& t) {
    t.Field("map", &TargetMarkers::map);
    t.Field("targetIcon", &TargetMarkers::targetIcon);
    t.Field("placeIcon", &TargetMarkers::placeIcon);
    t.Field("lookEvery", &TargetMarkers::lookEvery);
});

void TargetMarkers::Start() {
    for (const Ref<RectTransform>& icon : {targetIcon, placeIcon})
        if (icon) icon->gameObject().SetActive(false);
}

void TargetMarkers::Update() {
    if (Time::time() < nextLook_) return;
    nextLook_ = Time::time() + std::max(lookEvery, 0.0f);
    Look();
}

void TargetMarkers::Look() {
    const GameManager_Mine* level = GameManager_Mine::instance.live();
    const bool hunting = level && level->HasStarted() && map;
    const std::vector<GameObject*> targets = hunting ? Wanted(false) : std::vector<GameObject*>{};
    // Places are marked once nothing is left to catch, as the mission reads.
    const std::vector<GameObject*> places = hunting && targets.empty() ? Wanted(true) : std::vector<GameObject*>{};
    Keep(targets, false);
    Keep(places, true);
}

std::vector<GameObject*> TargetMarkers::Wanted(bool places) const {
    std::vector<GameObject*> out;
    if (!places) {
        for (GameObject* o : Engine::Current().Objects(false)) {
            const auto* health = o->GetComponent<NpcHealthManager>();
            if (health && health->IsAlive && health->ItemOflevel) out.push_back(o);
        }
        return out;
    }
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Finish")) out.push_back(o);
    for (PlaceReached* place : FindObjectsOfType<PlaceReached>())
        if (place->enabled() && !place->Reached()) out.push_back(&place->gameObject());
    return out;
}

void TargetMarkers::Keep(const std::vector<GameObject*>& wanted, bool place) {
    // Marks of what is no longer wanted (caught, reached, gone) go.
    std::erase_if(marks_, [&](const Mark& m) {
        if (m.place != place) return false;
        GameObject* object = m.object.get();
        if (object && std::find(wanted.begin(), wanted.end(), object) != wanted.end()) return false;
        if (object && map) map->Untrack(object->transform());
        if (RectTransform* icon = m.icon.get()) Destroy(icon->gameObject());
        return true;
    });
    const Ref<RectTransform>& icon = place ? placeIcon : targetIcon;
    if (!map || !icon) return;
    for (GameObject* object : wanted) {
        const bool marked = std::any_of(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.object.get() == object; });
        if (marked) continue;
        GameObject& copy = Instantiate(icon->gameObject(), &map->transform());
        auto* mark = copy.GetComponent<RectTransform>();
        // Under the player's own dot, which stays on top.
        if (RectTransform* you = map->playerIcon.get()) copy.transform().SetSiblingIndex(you->transform().GetSiblingIndex());
        map->Track(object->transform(), *mark);
        marks_.push_back({Ref<GameObject>(object), Ref<RectTransform>(mark), place});
    }
}

int TargetMarkers::targetsMarked() const {
    return static_cast<int>(std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return !m.place && m.object; }));
}

int TargetMarkers::placesMarked() const {
    return static_cast<int>(std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return m.place && m.object; }));
}

}  // namespace sj
