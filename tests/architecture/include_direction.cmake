# Dependencies run app -> export/install -> cleanup: no file outside src/app
# includes anything from it, and the clean-up includes nothing of Qt. The
# POSIX helpers that export and install share include nothing of the program
# and nothing of Qt.
# Run with: cmake -DSOURCE_DIR=<the src folder> -P include_direction.cmake
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: ${SOURCE_DIR}")
endif()

set(offences "")
# Appends "<file>: <line>" for every include line of the files under `folder`
# that matches `pattern`.
function(find_includes folder pattern)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      list(APPEND offences "${name}: ${line}")
    endforeach()
  endforeach()
  set(offences "${offences}" PARENT_SCOPE)
endfunction()

foreach(library cleanup export install)
  find_includes(${library} "[<\"]app/")
endforeach()
find_includes(cleanup "[<\"]Q")
find_includes(platform "[<\"](app|cleanup|export|install)/")
find_includes(platform "[<\"]Q")

if(offences)
  list(JOIN offences "\n  " listed)
  message(FATAL_ERROR "Includes against the dependency direction:\n  ${listed}")
endif()
