# Drawing a page's dots as the sign shows them.
target_sources(editor_designer PRIVATE dotdraw.cpp dotdraw.h)

tibro_add_gtest(dotdraw_tests QT
  SOURCES ../core/tests/test_support.cpp tests/dotdraw_tests.cpp
  LIBS editor_designer)
if(TARGET dotdraw_tests)
  target_include_directories(dotdraw_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  add_dependencies(dotdraw_tests language_ini corvanelang Kelvarin)
endif()
