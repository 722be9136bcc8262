# Runs one command (a test program and its arguments, after the script's
# name) with a temporary folder of its own and no runtime folder, as in a CI
# shell, and fails when the command fails or leaves anything in that folder:
#   cmake -P in_fresh_tmpdir.cmake PROGRAM [ARGS...]
# The folder is made under TMPDIR (else /tmp) and removed afterwards. Each
# run has a folder of its own, so runs in parallel do not see each other's.
cmake_minimum_required(VERSION 3.25)
set(command "")
set(stage "cmake options")   # then "script name" (after -P), then "command"
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(stage STREQUAL "command")
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(stage STREQUAL "script name")
    set(stage "command")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    set(stage "script name")
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "usage: cmake -P in_fresh_tmpdir.cmake PROGRAM [ARGS...]")
endif()

set(base "$ENV{TMPDIR}")
if(base STREQUAL "")
  set(base /tmp)
endif()
execute_process(COMMAND mktemp -d "${base}/orva-check-XXXXXX"
                OUTPUT_VARIABLE fresh OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR fresh STREQUAL "")
  message(FATAL_ERROR "cannot make a temporary folder under ${base}")
endif()

set(ENV{TMPDIR} "${fresh}")
unset(ENV{XDG_RUNTIME_DIR})
execute_process(COMMAND ${command} RESULT_VARIABLE result)

file(GLOB left LIST_DIRECTORIES true RELATIVE "${fresh}" "${fresh}/*" "${fresh}/.*")
file(REMOVE_RECURSE "${fresh}")
if(left)
  list(JOIN left ", " left)
  message(SEND_ERROR "the run left in its temporary folder: ${left}")
endif()
if(NOT result EQUAL 0)
  message(SEND_ERROR "the run failed: ${result}")
endif()
