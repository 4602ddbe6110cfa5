/*
 * Shows and hides a warning strip by asking Prefs::Problem at each update. InstallSaveNotice
 * builds the objects, a canvas root with a strip and a label under it, and hands strip and label
 * to the SaveNotice on the root; Update then turns the problem into text with TextFor. The
 * component sits on the root and not on the strip, so it keeps running while the strip is
 * inactive.
 */
#include "app/save_notice.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<SaveNotice>("SaveNotice");

namespace {

constexpr float kHeight = 36;

RectTransform& Place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                     Vector2 pivot) {
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    rt.pivot = pivot;
    return rt;
}

}  // namespace

std::string SaveNotice::TextFor(const std::string& problem) {
    if (problem.empty()) return "";
    // Another copy of the game or another version's file: this run never writes.
    const bool never = problem.find("another") != std::string::npos;
    // "the disk is full" gives "Progress is not being saved: the disk is full. It will be saved as
    // soon as it can be."
    return "Progress is not being saved: " + problem + ". " +
           (never ? "Nothing from this run will be kept." : "It will be saved as soon as it can be.");
}

void SaveNotice::Update() {
    const std::string text = TextFor(Prefs::Problem());
    // Both are written only on a change, so an update that finds nothing new leaves the UI alone.
    if (strip->activeSelf() != !text.empty()) strip->SetActive(!text.empty());
    if (message->text != text) message->text = text;
}

SaveNotice& InstallSaveNotice(Engine& engine) {
    GameObject& root = engine.CreateObject("SaveNotice");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = SaveNotice::kSortingOrder;
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    SaveNotice& notice = root.AddComponent<SaveNotice>();

    GameObject& strip = engine.CreateObject("Strip");
    strip.transform().SetParent(&root.transform(), false);
    // Anchored across the parent's bottom edge with the pivot there too, so it grows kHeight
    // upwards.
    Place(strip, {0, 0}, {1, 0}, {0, 0}, {0, kHeight}, {0.5f, 0});
    Image& back = strip.AddComponent<Image>();
    back.color = Color(0.55f, 0.10f, 0.06f, 0.85f);
    back.raycastTarget = false;

    GameObject& label = engine.CreateObject("Message");
    label.transform().SetParent(&strip.transform(), false);
    // Stretched over the strip but 40 narrower in all: 20 free at each side.
    Place(label, {0, 0}, {1, 1}, {0, 0}, {-40, 0}, {0.5f, 0.5f});
    Text& text = label.AddComponent<Text>();
    text.fontSize = 20;
    text.color = Color::white();
    text.alignment = Text::Anchor::MiddleCenter;
    text.raycastTarget = false;

    notice.strip = Ref<GameObject>(&strip);
    notice.message = Ref<Text>(&text);
    strip.SetActive(false);
    engine.DontDestroyOnLoad(root);
    return notice;
}

}  // namespace sj
