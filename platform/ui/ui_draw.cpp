/*
 * Flattens the active UI into plain draw items. A walk from ui_layout yields nodes in draw order
 * with frames and group alpha already resolved; AppendItems turns each active image or text
 * graphic on them into one item and keeps that order. Screen canvases share a single list, while
 * each world canvas gets its own list beside its matrix.
 */
#include "platform/ui/ui_draw.h"

#include <cmath>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace sj {
namespace {

// Highest origin a fill method takes: 0 to 3 for Radial360, 0 or 1 for the others, so an origin of
// 3 under another method is clamped to 1.
int OriginLimit(Image::FillMethod m) { return m == Image::FillMethod::Radial360 ? 3 : 1; }

void AppendItems(const std::vector<UiNode>& nodes, std::vector<UiDrawItem>& out) {
    // A button's tint lands on its target graphic, which may sit on another object.
    std::map<const Graphic*, const Selectable*> shownBy;
    // This needs its own pass, since a target graphic can come earlier in the walk than its
    // selectable. If two selectables share a graphic, the later one wins.
    for (const UiNode& n : nodes)
        for (const Selectable* s : n.object->GetComponents<Selectable>())
            if (s->isActiveAndEnabled())
                if (const Graphic* g = s->TargetGraphic()) shownBy[g] = s;

    for (const UiNode& n : nodes) {
        for (const Graphic* g : n.object->GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            UiDrawItem item;
            item.rect = n.frame.Screen();
            item.scale = std::fabs(n.frame.scale.y);
            item.sortingOrder = n.canvas->sortingOrder;
            item.color = g->color;
            if (const auto it = shownBy.find(g); it != shownBy.end()) {
                item.selectable = true;
                item.state = it->second->currentState();
                item.color = item.color * it->second->StateColor();
            }
            // Applied after the tint, so a group at 0.5 halves whatever alpha the graphic and its
            // state gave.
            item.color.a *= n.alpha;
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                item.kind = UiDrawItem::Kind::Image;
                item.sprite = image->sprite;
                item.fillMethod = image->fillMethod;
                item.fillAmount = image->fillAmount();
                item.fillOrigin = Mathf::Clamp(image->fillOrigin, 0, OriginLimit(image->fillMethod));
                item.fillClockwise = image->fillClockwise;
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                item.kind = UiDrawItem::Kind::Text;
                item.text = text->text;
                item.fontSize = text->fontSize;
                item.minFontSize = text->SmallestFontSize();
                item.alignment = text->alignment;
            } else {
                continue;  // a bare Graphic draws nothing
            }
            out.push_back(std::move(item));
        }
    }
}

}  // namespace

void CollectUiDraw(std::vector<UiDrawItem>& out) {
    out.clear();
    std::vector<UiNode> nodes;
    WalkUi(nodes);
    AppendItems(nodes, out);
}

void CollectWorldUiDraw(std::vector<UiWorldCanvasDraw>& out) {
    out.clear();
    std::vector<UiNode> nodes;
    for (const Canvas* c : FindObjectsOfType<Canvas>()) {
        // Nested canvases are skipped because the walk from their root visits them; taking them
        // here as well would draw them twice.
        if (!c->enabled() || c->renderMode != Canvas::RenderMode::WorldSpace || !c->IsRootCanvas()) continue;
        UiWorldCanvasDraw canvas;
        canvas.world = c->transform().localToWorldMatrix();
        // Clears the node list first, so nothing carries over from the previous canvas.
        WalkWorldCanvas(*c, nodes);
        AppendItems(nodes, canvas.items);
        if (!canvas.items.empty()) out.push_back(std::move(canvas));
    }
}

}  // namespace sj
