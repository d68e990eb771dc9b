# Stepping codes and reading the Route menu's conversion rules: plain code
# without lists or files, so the fuzz build takes it too (this file is
# included before the editor's CMake file stops for that build).
add_library(editor_coderules STATIC ${CMAKE_CURRENT_LIST_DIR}/codeops_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/codeops.h)
target_include_directories(editor_coderules PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(editor_coderules PUBLIC editor_core Qt6::Core)

tibro_add_fuzzer(coderules_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/coderules_fuzz.cpp
  LIBS editor_coderules
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/tests/coderules_corpus)
