# The play scene "GamePlay" (its third level, the autopilot hunting): a headless frame beside the
# floor of its physics and navigation, and the frame rate at 1280x720 in software GL per preset.
sj_bench(gameplay_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/gameplay_bench.cpp LIBS sj_app)
target_compile_definitions(gameplay_bench PRIVATE SWAMPJAW_ASSETS_DIR="${SWAMPJAW_ASSETS_DIR}")
