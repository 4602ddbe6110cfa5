#include "game/level/target_markers.h"

#include <algorithm>
#include <cmath>

#include "game/level/game_manager_mine.h"
#include "game/level/place_reached.h"
#include "game/npc/npc_health_manager.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/minimap.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace sj {

static const bool registered = RegisterComponent<TargetMarkers>("TargetMarkers", [](auto& t) {
    t.Field("map", &TargetMarkers::map);
    t.Field("targetIcon", &TargetMarkers::targetIcon);
    t.Field("placeIcon", &TargetMarkers::placeIcon);
    t.Field("pins", &TargetMarkers::pins);
    t.Field("pinIcon", &TargetMarkers::pinIcon);
    t.Field("pinHeight", &TargetMarkers::pinHeight);
    t.Field("pinRange", &TargetMarkers::pinRange);
    t.Field("lookEvery", &TargetMarkers::lookEvery);
});

namespace {

// The top of what can be seen of a target: its capsule's top, else pinHeight over its feet.
Vector3 TopOf(const GameObject& target, float pinHeight) {
    const Transform& t = target.transform();
    const auto* capsule = target.GetComponent<CapsuleCollider>();
    if (!capsule) return t.position() + Vector3::up() * pinHeight;
    const float up = capsule->direction == 1 ? capsule->height / 2 : capsule->radius;
    return t.TransformPoint(capsule->center + Vector3::up() * up);
}

void Show(const Ref<RectTransform>& element, bool shown) {
    if (RectTransform* e = element.get(); e && e->gameObject().activeSelf() != shown) e->gameObject().SetActive(shown);
}

}  // namespace

void TargetMarkers::Start() {
    for (const Ref<RectTransform>& icon : {targetIcon, placeIcon, pinIcon}) Show(icon, false);
}

void TargetMarkers::OnEnable() { Show(pins, true); }

void TargetMarkers::OnDisable() { Show(pins, false); }

void TargetMarkers::Update() {
    if (Time::time() < nextLook_) return;
    nextLook_ = Time::time() + std::max(lookEvery, 0.0f);
    Look();
}

void TargetMarkers::LateUpdate() {
    if (marks_.empty() || !pins) return;
    // The camera fills the screen; the layer may not (a canvas kept clear of the banner).
    const Rect layer = ScreenRectOf(*pins);
    for (const Mark& m : marks_) PlacePin(m, camera_.get(), layer);
}

void TargetMarkers::Look() {
    camera_ = Ref<Camera>(Camera::Drawing());  // the pins go where this one shows the targets
    const GameManager_Mine* level = GameManager_Mine::instance.live();
    const bool hunting = level && level->HasStarted() && map;
    const std::vector<GameObject*> targets = hunting ? Wanted(false) : std::vector<GameObject*>{};
    // Places are marked once nothing is left to catch, as the mission reads.
    const std::vector<GameObject*> places = hunting && targets.empty() ? Wanted(true) : std::vector<GameObject*>{};
    Keep(targets, false);
    Keep(places, true);
}

std::vector<GameObject*> TargetMarkers::Wanted(bool places) {
    std::vector<GameObject*> out;
    if (!places) {
        for (GameObject* o : Engine::Current().Objects(false)) {
            const auto* health = o->GetComponent<NpcHealthManager>();
            if (health && health->StillToCatch()) out.push_back(o);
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
        for (const Ref<RectTransform>& element : {m.icon, m.pin})
            if (RectTransform* e = element.get()) Destroy(e->gameObject());
        return true;
    });
    const Ref<RectTransform>& icon = place ? placeIcon : targetIcon;
    if (!map || !icon) return;
    for (GameObject* object : wanted) {
        const bool marked = std::any_of(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.object.get() == object; });
        if (marked) continue;
        // Over the player's own dot: a target right beside the animal still shows.
        RectTransform* mark = Copy(icon, Ref<RectTransform>(map->GetComponent<RectTransform>()));
        if (!mark) return;  // a map that is no UI element has nowhere to show marks
        map->Track(object->transform(), *mark);
        RectTransform* pin = place ? nullptr : Copy(pinIcon, pins);
        marks_.push_back({Ref<GameObject>(object), Ref<RectTransform>(mark), Ref<RectTransform>(pin), place});
    }
}

RectTransform* TargetMarkers::Copy(const Ref<RectTransform>& original, const Ref<RectTransform>& parent) const {
    if (!original || !parent) return nullptr;
    GameObject& copy = Instantiate(original->gameObject(), &parent->transform());
    return copy.GetComponent<RectTransform>();
}

void TargetMarkers::PlacePin(const Mark& m, const Camera* camera, const Rect& layer) const {
    RectTransform* pin = m.pin.get();
    const GameObject* object = m.object.get();
    if (!pin) return;
    bool shown = object && camera;
    Vector2 at;  // where in the pins' layer, 0..1 from its bottom left
    if (shown) {
        const Vector3 view = camera->WorldToViewportPoint(TopOf(*object, pinHeight) + Vector3::up() * 0.2f);
        at = {(view.x * Screen::width() - layer.x) / layer.width, (view.y * Screen::height() - layer.y) / layer.height};
        shown = view.z > 0 && view.z < pinRange && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1;
    }
    Show(Ref<RectTransform>(pin), shown);
    if (!shown) return;
    // Its tip on the spot over the target's head, bobbing a little.
    pin->anchorMin = pin->anchorMax = at;
    pin->pivot = {0.5f, 0};
    pin->anchoredPosition = {0, 6 + 6 * std::sin(Time::time() * 5)};
}

int TargetMarkers::targetsMarked() const {
    return static_cast<int>(std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return !m.place && m.object; }));
}

int TargetMarkers::placesMarked() const {
    return static_cast<int>(std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return m.place && m.object; }));
}

}  // namespace sj
