# Runs the database generator on a copy of the demo project, as the README
# shows, and checks that its log lists no blank page and no page without a
# content layout: the demo's pages are drawn.
#   cmake -DDATABASE=<Database> -DDEMO=<demo folder> -DWORK=<scratch folder> -P generator_log.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT EXISTS "${DEMO}/demo.cor")
  message(FATAL_ERROR "no demo project in ${DEMO}")
endif()
file(COPY "${DEMO}/" DESTINATION "${WORK}/demo")
execute_process(COMMAND "${DATABASE}" -0L -1L -2L -3l -hdemo.cor "${WORK}/demo"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Database ended with ${rc}")
endif()
foreach(out utak.bin utak.log)
  if(NOT EXISTS "${WORK}/demo/${out}")
    message(FATAL_ERROR "Database wrote no ${out}")
  endif()
endforeach()
file(STRINGS "${WORK}/demo/utak.log" blank REGEX "is blank in")
file(STRINGS "${WORK}/demo/utak.log" nolayout REGEX "text mode not specified")
if(blank OR nolayout)
  list(JOIN blank "\n" blank)
  list(JOIN nolayout "\n" nolayout)
  message(FATAL_ERROR "utak.log:\n${blank}\n${nolayout}")
endif()
file(REMOVE_RECURSE "${WORK}")
