# Navigation alone: crowds walking random routes through the engine's agents, beside the same
# crowds driven through DetourCrowd directly (the floor).
sj_bench(nav_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/nav_bench.cpp LIBS sj_nav ${DETOUR_CROWD_LIB} ${DETOUR_LIB})
target_include_directories(nav_bench PRIVATE ${RECAST_INCLUDE_DIR})
