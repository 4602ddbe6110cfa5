# Physics alone: a resting and a falling world through the engine, beside the same world stepped
# with Bullet directly (the floor).
sj_bench(physics_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics_bench.cpp LIBS sj_physics ${BULLET_LIBRARIES})
target_include_directories(physics_bench PRIVATE ${BULLET_INCLUDE_DIRS})
