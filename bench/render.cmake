# Frames per second of the showcase at 1280x720 in software GL, per quality preset.
sj_bench(render_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp LIBS sj_render)
