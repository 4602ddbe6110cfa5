# Physics and navigation: a 500 x 500 world through the engine, and the same world stepped with
# Bullet and DetourCrowd directly (the floor).
sj_bench(physics_nav_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics_nav_bench.cpp
         LIBS sj_nav ${BULLET_LIBRARIES} ${RECAST_LIB} ${DETOUR_CROWD_LIB} ${DETOUR_LIB})
target_include_directories(physics_nav_bench PRIVATE ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
