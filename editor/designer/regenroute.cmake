# Rendering a destination again (regenerateRoute).
target_sources(editor_designer PRIVATE regenroute.cpp regenroute.h)

tibro_add_gtest(regenroute_tests QT
  SOURCES ../core/tests/test_support.cpp tests/regenroute_tests.cpp
  LIBS editor_designer editor_fontdb platform_jet)
if(TARGET regenroute_tests)
  target_include_directories(regenroute_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(regenroute_tests language_ini corvanelang Kelvarin)
endif()
