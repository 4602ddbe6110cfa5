# Scene switch: 2,000 objects and 1,000 box colliders loaded from a file in place of another such
# scene, beside the same objects made by code and the same boxes added to Bullet directly.
sj_bench(scene_switch_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_switch_bench.cpp LIBS sj_data sj_physics ${BULLET_LIBRARIES})
target_include_directories(scene_switch_bench PRIVATE ${BULLET_INCLUDE_DIRS})
