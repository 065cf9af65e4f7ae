# Runs lupdate on the sources into a copy of the catalogue TS, then lrelease on the copy:
# a text marked in the sources but missing from TS, or there without a finished
# translation, fails the check and is named.
# Usage: cmake -DLUPDATE=.. -DLRELEASE=.. -DSOURCES=src -DTS=quor_en.ts -DWORK=dir
#              -DOPTIONS=<lupdate options> -P check_translations.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} ${SOURCES} -extensions cpp,h ${OPTIONS} -ts ${copy}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${errors}")
endif()
execute_process(COMMAND ${LRELEASE} ${copy} -qm ${WORK}/check.qm
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lrelease failed: ${errors}")
endif()
message(STATUS "${report}")
if(report MATCHES "Ignored [0-9]+ untranslated" OR report MATCHES "[1-9][0-9]* unfinished")
  # Name the texts: each unfinished message's source.
  file(READ ${copy} xml)
  string(REGEX MATCHALL "<source>[^<]*</source>\n[ ]*<translation type=\"unfinished\"" open
         "${xml}")
  list(LENGTH open count)
  string(REPLACE "<translation type=\"unfinished\"" "" open "${open}")
  message(FATAL_ERROR "${count} text(s) without English in ${TS} "
          "(cmake --build build --target update_translations, then translate them):\n${open}")
endif()
