cmake_minimum_required(VERSION 3.25)
# Installs the build into PREFIX and checks what a file manager needs to open a song file in
# the program: the desktop entry runs the installed program with one file (%f), names the song
# file type, and the type covers *.vxl in any letter case.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(f bin/vorlane share/vorlane/HelpHTML/helpcontents.html share/applications/vorlane.desktop
    share/mime/packages/vorlane.xml share/icons/hicolor/scalable/apps/vorlane.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/vorlane.desktop" entry)
foreach(line "Exec=\"${PREFIX}/bin/vorlane\" %f" "Icon=vorlane" "MimeType=application/x-vorlane-song;"
    "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks: ${line}")
  endif()
endforeach()

file(READ "${PREFIX}/share/mime/packages/vorlane.xml" mime)
if(NOT mime MATCHES "<mime-type type=\"application/x-vorlane-song\">" OR NOT mime MATCHES "<glob pattern=\"\\*\\.vxl\"/>")
  message(FATAL_ERROR "the song file type is not application/x-vorlane-song for *.vxl")
endif()
# A glob is matched without regard to letter case unless it says otherwise: SONG.VXL is a song.
if(mime MATCHES "case-sensitive=\"true\"")
  message(FATAL_ERROR "the *.vxl glob must match SONG.VXL too")
endif()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} "${PREFIX}/share/applications/vorlane.desktop"
    RESULT_VARIABLE invalid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(invalid OR said)
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
endif()
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  execute_process(COMMAND ${UPDATE_MIME} "${PREFIX}/share/mime" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  file(STRINGS "${PREFIX}/share/mime/globs2" globs)
  if(failed OR NOT "50:application/x-vorlane-song:*.vxl" IN_LIST globs)
    message(FATAL_ERROR "update-mime-database does not take the song file type")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
