# The sign designer's window over its model.
target_sources(editor_designer PRIVATE frmGfxDesign.cpp frmGfxDesign.h)

# The window driven offscreen.
tibro_add_gtest(frmGfxDesign_tests QT
  SOURCES ../core/tests/test_support.cpp tests/frmGfxDesign_tests.cpp
  LIBS editor_designer editor_fontdb platform_jet Qt6::Test)
if(TARGET frmGfxDesign_tests)
  target_include_directories(frmGfxDesign_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(frmGfxDesign_tests language_ini corvanelang Kelvarin)
endif()

# The window on a virtual X server, on an orange-dot sign.
if(NOT TIBRO_FUZZ)
  tibro_add_gtest(frmGfxDesign_xvfb_tests XVFB
    SOURCES ../core/tests/test_support.cpp tests/frmGfxDesign_xvfb_tests.cpp
    LIBS editor_designer editor_fontdb platform_jet Qt6::Test)
  if(TARGET frmGfxDesign_xvfb_tests)
    target_include_directories(frmGfxDesign_xvfb_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
    add_dependencies(frmGfxDesign_xvfb_tests language_ini corvanelang Kelvarin demo_project)
  endif()
endif()
