# Creating a project: File > New and Options > Sign config.
target_sources(editor_project PRIVATE newproject.cpp newproject.h)

# The handlers over answered dialogs, and the sign types a new user's
# tibro.ini offers (scripts/first-run with the program folder's template).
if(NOT TIBRO_FUZZ)
  tibro_add_gtest(editor_project_new_tests QT
    SOURCES
      ../core/tests/test_support.cpp
      tests/newproject_tests.cpp
    LIBS editor_project editor_fontdb platform_jet platform_shell tibro_ordinary_user Nevrall Qt6::Test)
  if(TARGET editor_project_new_tests)
    target_include_directories(editor_project_new_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
    target_compile_definitions(editor_project_new_tests PRIVATE TIBRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(editor_project_new_tests language_ini corvanelang Kelvarin demo_project font_database
                     signtypes_template)
  endif()
endif()
