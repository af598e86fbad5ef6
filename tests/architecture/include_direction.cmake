# Dependencies run one way: app -> export and install -> cleanup -> text, with
# platform (POSIX helpers) below export and install. Every include of the
# program's own headers is spelt from src/ ("cleanup/document.h"), so a
# folder's name in an include says which library it reaches.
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

# One spelling: a quoted include names its library folder (or the generated
# headers' "plumade/").
find_includes("" "\"(([^\"/]*\")|((\\.\\.|\\.)/))")
find_includes("" "\"[^\"]*/" )
list(FILTER offences EXCLUDE REGEX "include[ \t]*\"(app|cleanup|export|install|platform|text|plumade)/[^\"]*\"")
# Each library reaches only the ones below it.
foreach(library text platform cleanup export install)
  find_includes(${library} "[<\"]app/")
endforeach()
find_includes(export "[<\"]install/")
find_includes(install "[<\"]export/")
foreach(library text platform)
  find_includes(${library} "[<\"](cleanup|export|install)/")
endforeach()
find_includes(platform "[<\"]text/")
find_includes(text "[<\"]platform/")
find_includes(cleanup "[<\"](export|install|platform)/")
foreach(library text platform cleanup)
  find_includes(${library} "[<\"]Q")
endforeach()

if(offences)
  list(REMOVE_DUPLICATES offences)
  list(JOIN offences "\n  " listed)
  message(FATAL_ERROR "Includes against the dependency direction or the one spelling:\n  ${listed}")
endif()
