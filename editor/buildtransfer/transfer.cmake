# Sending the controller database to the vehicle and loading firmware: the
# transfer window, the progress dialog and the wrap list.

# The wrap list reader: plain code the fuzz build takes too.
target_sources(editor_buildtransfer PRIVATE wraplist.cpp wraplist.h)

if(TIBRO_FUZZ)
  tibro_add_fuzzer(wraplist_read_fuzz
    SOURCES tests/transfer_wraplist_fuzz.cpp
    LIBS editor_buildtransfer
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/transfer_wraplist_corpus)
  return()
endif()

# The commands, the transfer words and the progress dialog's logic.
target_sources(editor_buildtransfer PRIVATE
  transfer.cpp transfer.h transferargs.cpp transferargs.h
  transferlink.cpp transferlink.h transferdialog.cpp transferdialog.h)

# The two windows over it.
add_library(editor_transfer_ui STATIC frmSimple.cpp frmSimple.h dlgTransfer.cpp dlgTransfer.h)
set_target_properties(editor_transfer_ui PROPERTIES AUTOMOC ON)
target_include_directories(editor_transfer_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(editor_transfer_ui PUBLIC editor_buildtransfer Qt6::Widgets)

# The wrap list, the transfer words, the dialog over a scripted library and
# both windows offscreen.
tibro_add_gtest(transfer_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/transfer_wraplist_tests.cpp
    tests/transfer_args_tests.cpp
    tests/transfer_dialog_tests.cpp
    tests/transfer_windows_tests.cpp
  LIBS editor_transfer_ui platform_shell Qt6::Test)
if(TARGET transfer_tests)
  target_include_directories(transfer_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  add_dependencies(transfer_tests language_ini corvanelang Kelvarin)
endif()

# Both windows on a virtual X server (screenshots in test-artefacts/).
tibro_add_gtest(transfer_xvfb_tests XVFB
  SOURCES ../core/tests/test_support.cpp tests/transfer_xvfb_tests.cpp
  LIBS editor_transfer_ui platform_shell)
if(TARGET transfer_xvfb_tests)
  target_include_directories(transfer_xvfb_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests
    ${CMAKE_CURRENT_SOURCE_DIR}/../mainwindow/tests ${CMAKE_CURRENT_SOURCE_DIR}/../mainwindow)
  add_dependencies(transfer_xvfb_tests language_ini corvanelang Kelvarin)
endif()

# Whole transfers of a demo copy's database with the real library and
# kvsim playing the controller on a pseudo-terminal.
tibro_add_gtest(transfer_kvsim_tests QT DOWNLOAD
  SOURCES ../core/tests/test_support.cpp tests/transfer_kvsim_tests.cpp
  LIBS editor_transfer_ui platform_shell kvsim_core util Qt6::Test)
if(TARGET transfer_kvsim_tests)
  target_include_directories(transfer_kvsim_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  target_compile_definitions(transfer_kvsim_tests PRIVATE TIBRO_DEMO_DIR="${TIBRO_BIN_DIR}/demo")
  add_dependencies(transfer_kvsim_tests language_ini corvanelang Kelvarin kvsim Database demo_project)
endif()
