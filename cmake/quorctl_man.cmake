# Writes the quorctl man page with help2man from the program's own help texts: the
# general usage, then a section with each command's usage text.
# Run with -DQUORCTL=<program> -DHELP2MAN=<help2man> -DOUT=<quorctl.1> -DWORK=<folder>.
execute_process(COMMAND ${QUORCTL} --help OUTPUT_VARIABLE usage RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "quorctl --help failed")
endif()
string(REGEX MATCHALL "\n  [a-z][a-z-]+ " lines "${usage}")
set(include "[COMMANDS]\n")
foreach(line ${lines})
  string(STRIP "${line}" command)
  execute_process(COMMAND ${QUORCTL} help ${command} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "quorctl help ${command} failed")
  endif()
  # Plain text inside .nf: backslashes and leading dots or quotes made literal.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(APPEND include ".SS ${command}\n.nf\n${text}.fi\n")
endforeach()
file(WRITE ${WORK}/quorctl.h2m "${include}")
execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr --name "command-line companion of the quor data logger host"
                        --include ${WORK}/quorctl.h2m --output ${OUT} ${QUORCTL}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man failed")
endif()
