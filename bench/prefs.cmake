sj_bench(prefs_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp LIBS sj_prefs)
