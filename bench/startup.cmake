# Start-up: the game's headless and windowed starts (to exit after one frame) beside an empty C++
# program and a bare SDL + OpenGL window, each a process started from startup_bench.
add_executable(startup_empty ${CMAKE_CURRENT_LIST_DIR}/startup_empty.cpp)
add_executable(startup_window ${CMAKE_CURRENT_LIST_DIR}/startup_window.cpp)
target_link_libraries(startup_window PRIVATE SDL2::SDL2 PkgConfig::EPOXY)
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_compile_definitions(startup_bench PRIVATE SWAMPJAW_GAME="$<TARGET_FILE:swampjaw>"
                           STARTUP_EMPTY="$<TARGET_FILE:startup_empty>" STARTUP_WINDOW="$<TARGET_FILE:startup_window>")
add_dependencies(startup_bench swampjaw startup_empty startup_window)
