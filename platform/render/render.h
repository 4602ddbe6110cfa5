#pragma once
// The render module, as game code and the program meet it.
#include "platform/render/camera.h"                 // field of view, clipping, clear, main camera, screen <-> world
#include "platform/render/light.h"                  // the sun
#include "platform/render/material.h"               // shader kind, colour, main texture, named floats ("_Transparency")
#include "platform/render/mesh.h"                   // mesh assets (a rig's with bind poses)
#include "platform/render/mesh_filter.h"            // which mesh an object draws
#include "platform/render/mesh_renderer.h"          // draws it with a list of materials
#include "platform/render/model_object.h"           // a procedural model as an object tree of parts
#include "platform/render/particle_system.h"        // bursts, sprays, blood, splashes
#include "platform/render/quality_settings.h"       // the quality level in use, by index
#include "platform/render/render_assets.h"          // skies, primitives, textures by name
#include "platform/render/render_settings.h"        // the scene's sky, fog and ambient light
#include "platform/render/render_system.h"          // window + GL renderer in the frame; screenshots
#include "platform/render/renderer.h"               // materials (shared or its own), sorting order, shadows
#include "platform/render/scene_render_settings.h"  // a scene's own sky, fog and ambient
#include "platform/render/skinned_mesh_renderer.h"  // draws a rig following its bones
#include "platform/render/texture.h"                // pictures made by code
#include "platform/render/water.h"                  // animated water with shore foam
// Below the components: render_frame.h (one frame as plain data), gpu_renderer.h (draws it),
// window.h, primitives.h, model_data.h, quality.h, sky.h, particles.h, font.h, ui_draw_list.h.
