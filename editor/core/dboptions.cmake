# The configuration dialog (frmDatabaseOptions): its plain model and its
# window.
target_sources(editor_core PRIVATE
  databaseoptions.cpp databaseoptions.h frmDatabaseOptions.cpp frmDatabaseOptions.h)

tibro_add_gtest(databaseoptions_tests QT
  SOURCES
    tests/test_support.cpp
    tests/databaseoptions_tests.cpp
    tests/databaseoptions_window_tests.cpp
  LIBS editor_core platform_shell Qt6::Test)
if(TARGET databaseoptions_tests)
  add_dependencies(databaseoptions_tests language_ini corvanelang Kelvarin)
endif()

tibro_add_gtest(databaseoptions_xvfb_tests XVFB
  SOURCES
    tests/test_support.cpp
    tests/databaseoptions_xvfb_tests.cpp
  LIBS editor_core platform_shell)
if(TARGET databaseoptions_xvfb_tests)
  add_dependencies(databaseoptions_xvfb_tests language_ini corvanelang Kelvarin)
endif()
