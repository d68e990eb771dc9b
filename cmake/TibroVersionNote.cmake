# tibro_version_note(target): the program or shared library carries the
# release's version numbers (project(... VERSION a.b.c.d)) as an ELF note
# that VersionInformation reads. The note's name "Tibro" and type must match
# platform/shell/versionnote.h.
set(TIBRO_VERSION_NOTE_TYPE 0x5442)
# Major, minor, build, revision; a version given with fewer than four
# numbers counts the missing ones as 0.
set(TIBRO_VERSION_NOTE_WORDS "")
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND TIBRO_VERSION_NOTE_WORDS ${number})
endforeach()
list(JOIN TIBRO_VERSION_NOTE_WORDS ", " TIBRO_VERSION_NOTE_WORDS)
set(TIBRO_VERSION_NOTE_SOURCE ${CMAKE_BINARY_DIR}/generated/tibro_version_note.c)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version_note.c.in ${TIBRO_VERSION_NOTE_SOURCE} @ONLY)

function(tibro_version_note target)
  target_sources(${target} PRIVATE ${TIBRO_VERSION_NOTE_SOURCE})
endfunction()
