# Writes the version of the programs into OUTPUT (a C++ source) and OUTPUT_TEXT (the
# bare string), run at every build so that a new commit is seen without reconfiguring.
# The version is `git describe` of the checkout when it has a tag, else the project
# version FALLBACK and the commit ("1.0.0-g6e1ecee123", "-dirty" for local changes),
# else FALLBACK alone (a source tree without git). A file is rewritten only when its
# text changes, so an unchanged version rebuilds nothing.
#   cmake -DSOURCE_DIR=... -DFALLBACK=1.0.0 -DOUTPUT=version.cpp -DOUTPUT_TEXT=version.txt -P version.cmake
set(version "${FALLBACK}")
find_package(Git QUIET)
if(GIT_FOUND)
  # Only the checkout's own history counts, not that of a repository around it.
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE top_status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(top_status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(top_status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --tags --dirty
                    OUTPUT_VARIABLE described RESULT_VARIABLE described_status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(described_status EQUAL 0 AND described)
      string(REGEX REPLACE "^v" "" version "${described}")
    else()
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
                      OUTPUT_VARIABLE commit RESULT_VARIABLE commit_status
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(commit_status EQUAL 0 AND commit)
        set(version "${FALLBACK}-g${commit}")
      endif()
    endif()
  endif()
endif()

function(write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

write_if_changed("${OUTPUT}" "// Generated at build time by cmake/version.cmake.
#include \"common/version.h\"

const char* pentad::version() { return \"${version}\"; }
")
write_if_changed("${OUTPUT_TEXT}" "${version}\n")
