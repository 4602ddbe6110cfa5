#pragma once
// Ready-made helpers on top of core, ui and render.
#include "platform/packages/depth_of_field_effect.h"  // drives the camera's depth of field
#include "platform/packages/minimap.h"               // icons of tracked objects around the player on a UI map
#include "platform/packages/path_follower.h"         // follows a WaypointPath: loop, stop, ping-pong
#include "platform/packages/pulse_tween.h"           // a looping scale swell while enabled (a highlight)
#include "platform/packages/scene_loader.h"          // loads a scene behind a loading screen with progress
#include "platform/packages/screen_fade.h"           // full-screen colour fades in real time
#include "platform/packages/shine_effect.h"          // a band of light sweeping across a UI element
#include "platform/packages/simple_path_follower.h"  // walks a WaypointPath by index
#include "platform/packages/touch_pad.h"             // finger movement -> "Mouse X" / "Mouse Y"
#include "platform/packages/tween_punch.h"           // a springy knock to scale / position, back to the start
#include "platform/packages/typewriter.h"            // types a Text letter by letter
#include "platform/packages/virtual_joystick.h"      // on-screen stick -> "Horizontal" / "Vertical"
#include "platform/packages/waypoint_path.h"         // an ordered route of transforms
