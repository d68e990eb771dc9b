# The controller-format page played by an emulator object.
target_sources(editor_designer PRIVATE emulatedpage.cpp emulatedpage.h)
target_link_libraries(editor_designer PUBLIC vistrel_client platform_qdisplay_client)

tibro_add_gtest(emulatedpage_tests QT
  SOURCES ../core/tests/test_support.cpp tests/emulatedpage_tests.cpp
  LIBS editor_designer editor_fontdb platform_jet Qt6::Test)
if(TARGET emulatedpage_tests)
  target_include_directories(emulatedpage_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(emulatedpage_tests language_ini corvanelang Kelvarin vistrel Nevrall)
  target_compile_definitions(emulatedpage_tests PRIVATE VISTREL_REGISTRY="${TIBRO_BIN_DIR}/components.ini")
endif()

# The page on a virtual X server.
if(NOT TIBRO_FUZZ)
  tibro_add_gtest(emulatedpage_xvfb_tests XVFB
    SOURCES ../core/tests/test_support.cpp tests/emulatedpage_xvfb_tests.cpp
    LIBS editor_designer editor_fontdb platform_jet Qt6::Test)
  if(TARGET emulatedpage_xvfb_tests)
    target_include_directories(emulatedpage_xvfb_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
    add_dependencies(emulatedpage_xvfb_tests language_ini corvanelang Kelvarin vistrel Nevrall)
    target_compile_definitions(emulatedpage_xvfb_tests PRIVATE VISTREL_REGISTRY="${TIBRO_BIN_DIR}/components.ini")
  endif()
endif()
