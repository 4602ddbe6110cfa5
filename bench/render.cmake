# Frames per second at 1280x720 in software GL, per quality preset: the showcase scene through the
# engine (loaded from assets/scenes/Showcase.json), and the same world as a plain-data frame.
sj_bench(render_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp LIBS sj_game)
target_compile_definitions(render_bench PRIVATE SWAMPJAW_ASSETS_DIR="${SWAMPJAW_ASSETS_DIR}")
