# Regenerating a range of destinations: the run, the log and lock lines, and
# (outside the fuzz build) the options, exceptions, errors and lock windows.

# The readers of the two list files: plain code the fuzz build takes too.
target_sources(editor_buildtransfer PRIVATE regenlines.cpp regenlines.h)
target_link_libraries(editor_buildtransfer PRIVATE platform_shell)

if(TIBRO_FUZZ)
  tibro_add_fuzzer(regenlines_fuzz
    SOURCES tests/regenlines_fuzz.cpp
    LIBS editor_buildtransfer
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/regenlines_corpus)
endif()

if(NOT TIBRO_FUZZ)
  # The run and the windows' logic, over the designer's regeneration.
  target_sources(editor_buildtransfer PRIVATE
    regenrun.cpp regenrun.h regenlists.cpp regenlists.h regensigns.cpp regensigns.h)
  target_link_libraries(editor_buildtransfer PUBLIC editor_designer editor_content)

  # The four windows over it.
  add_library(editor_regen_ui STATIC
    frmRegenSigns.cpp frmRegenSigns.h frmExceptions.cpp frmExceptions.h
    frmRegenErr.cpp frmRegenErr.h frmRegLock.cpp frmRegLock.h regenwindows.h)
  set_target_properties(editor_regen_ui PROPERTIES AUTOMOC ON)
  target_include_directories(editor_regen_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(editor_regen_ui PUBLIC editor_buildtransfer Qt6::Widgets)

  tibro_add_gtest(regen_tests QT
    SOURCES
      ../core/tests/test_support.cpp
      tests/regenlines_tests.cpp
      tests/regenrun_tests.cpp
      tests/regenlists_tests.cpp
      tests/frmRegenSigns_tests.cpp
    LIBS editor_regen_ui editor_fontdb platform_jet platform_shell Qt6::Test)
  if(TARGET regen_tests)
    target_include_directories(regen_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
    add_dependencies(regen_tests language_ini corvanelang Kelvarin)
  endif()
endif()

# The four windows on a virtual X server (screenshots in test-artefacts/).
if(NOT TIBRO_FUZZ)
  tibro_add_gtest(regen_xvfb_tests XVFB
    SOURCES ../core/tests/test_support.cpp tests/regen_xvfb_tests.cpp
    LIBS editor_regen_ui editor_fontdb platform_jet platform_shell)
  if(TARGET regen_xvfb_tests)
    target_include_directories(regen_xvfb_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
    add_dependencies(regen_xvfb_tests language_ini corvanelang Kelvarin)
  endif()
endif()

# The run on a copy of the demo project, with the real designer engine.
if(NOT TIBRO_FUZZ)
  tibro_add_gtest(regen_demo_tests QT
    SOURCES ../core/tests/test_support.cpp tests/regen_demo_tests.cpp
    LIBS editor_regen_ui editor_fontdb platform_jet platform_shell)
  if(TARGET regen_demo_tests)
    target_include_directories(regen_demo_tests PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
    add_dependencies(regen_demo_tests language_ini corvanelang Kelvarin demo_project)
  endif()
endif()
