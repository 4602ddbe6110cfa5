#pragma once
// The UI toolkit, laid out and hit-tested against the screen (the virtual 1280x720 one when
// headless) and drawn by the renderer from the UI's own draw lists (CollectUiDraw,
// CollectWorldUiDraw).
#include "platform/ui/button.h"          // click -> onClick
#include "platform/ui/canvas.h"          // reference resolution, scale, sorting order
#include "platform/ui/canvas_group.h"    // alpha, interactable, blocksRaycasts for a subtree
#include "platform/ui/event_trigger.h"   // pointer down / up bound in scene data
#include "platform/ui/image.h"           // colour, sprite, fill amount
#include "platform/ui/pointer_handler.h" // pointer down / up / click / drag for any behaviour
#include "platform/ui/rect_transform.h"  // anchors, pivot, position, size; ScreenRectOf
#include "platform/ui/slider.h"          // value in a range, onValueChanged
#include "platform/ui/text.h"            // text, size, alignment
#include "platform/ui/ui_draw.h"         // the UI's draw lists, what the renderer draws
#include "platform/ui/ui_system.h"       // routing; UiHitTest, ClickAt
