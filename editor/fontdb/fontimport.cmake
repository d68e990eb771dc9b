# The font editor's printing and preview, character bitmaps, the import of
# characters from desktop fonts and the font comparison.

# The plain code, into the font database library (the fuzz build too).
target_sources(editor_fontdb PRIVATE
  charbitmap.cpp charbitmap.h
  fontprint.cpp fontprint.h
  charimport.cpp charimport.h
  fontcompare.cpp fontcompare.h)
target_link_libraries(editor_fontdb PUBLIC platform_winfont PRIVATE platform_codepage)

# The character picture reader over arbitrary files.
if(TIBRO_FUZZ)
  tibro_add_fuzzer(charbitmap_fuzz
    SOURCES tests/charbitmap_fuzz.cpp
    LIBS editor_fontdb platform_ui
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/charbitmap_corpus)
else()

# The windows: the preview, the import and its options, the comparison,
# and the font printer.
add_library(editor_fonttools_ui STATIC
  fonttools/fonttools.cpp fonttools/fonttools.h
  fonttools/fontprintqt.cpp fonttools/fontprintqt.h
  fonttools/frmFontPrev.cpp fonttools/frmFontPrev.h
  fonttools/frmCharImp.cpp fonttools/frmCharImp.h
  fonttools/frmCharOptions.cpp fonttools/frmCharOptions.h
  fonttools/frmFontCompare.cpp fonttools/frmFontCompare.h)
set_target_properties(editor_fonttools_ui PROPERTIES AUTOMOC ON)
target_include_directories(editor_fonttools_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/fonttools)
target_link_libraries(editor_fonttools_ui
  PUBLIC editor_fontdb editor_fontdb_ui Qt6::Widgets Qt6::PrintSupport
  PRIVATE platform_ui platform_shell)

tibro_add_gtest(editor_fonttools_tests QT
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests/test_support.cpp
    tests/charbitmap_tests.cpp
    tests/fontprint_tests.cpp
    tests/charimport_tests.cpp
    tests/fontcompare_tests.cpp
    tests/fonttools_windows_tests.cpp
  LIBS editor_fonttools_ui platform_jet platform_shell platform_ui Qt6::Test)
if(TARGET editor_fonttools_tests)
  target_include_directories(editor_fonttools_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(editor_fonttools_tests PRIVATE TIBRO_TEST_ARTEFACT_DIR="${CMAKE_BINARY_DIR}/test-artefacts")
  add_dependencies(editor_fonttools_tests language_ini corvanelang)
endif()

tibro_add_gtest(editor_fonttools_xvfb_tests XVFB
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests/test_support.cpp
    tests/fonttools_xvfb_tests.cpp
  LIBS editor_fonttools_ui platform_jet platform_shell platform_ui Qt6::Test)
if(TARGET editor_fonttools_xvfb_tests)
  target_include_directories(editor_fonttools_xvfb_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  add_dependencies(editor_fonttools_xvfb_tests language_ini corvanelang)
endif()
endif()
