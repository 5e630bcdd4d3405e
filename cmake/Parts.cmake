# The optional parts of the build (d2o-table, the tests, the benchmarks, the Python module, the
# web page), each chosen by a cache option D2O_BUILD_<PART>:
# - AUTO: built when what it needs is found; otherwise configuring says in one line what that is
#   (by name and Debian package) and goes on without it;
# - ON: required: configuring stops with an error naming what is missing;
# - OFF: not built, said in one line.
# A part's folder looks for what the part needs only when its option is not OFF, then decides
# with d2o_part; the tests of a part are registered only where its targets exist.

# d2o_part_option(<option> <description> [<default>]): declares the cache option of a part,
# AUTO unless <default> is given, and refuses any value but AUTO, ON and OFF.
function(d2o_part_option option description)
  set(default AUTO)
  if(ARGC GREATER 2)
    set(default ${ARGV2})
  endif()
  set(${option} ${default} CACHE STRING
    "${description}: AUTO (when what it needs is found), ON or OFF")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
  if(NOT "${${option}}" MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "${option} is \"${${option}}\": it takes AUTO, ON or OFF")
  endif()
endfunction()

# d2o_part(<option> <label> <result> [NATIVE] [NEEDS <found> <name> <package>...]): sets <result>
# in the caller's scope to whether the part <label> of <option> is built. Each NEEDS triple is a
# variable that is true when a dependency was found, its name and its Debian package ("" for none,
# such as another part); NATIVE: the part is never built in a cross build.
function(d2o_part option label result)
  cmake_parse_arguments(PARSE_ARGV 3 arg "NATIVE" "" "NEEDS")
  set(${result} FALSE PARENT_SCOPE)
  if("${${option}}" STREQUAL "OFF")
    message(STATUS "${label}: not built (${option} is OFF)")
    return()
  endif()
  if(arg_NATIVE AND CMAKE_CROSSCOMPILING)
    if("${${option}}" STREQUAL "ON")
      message(FATAL_ERROR "${option} is ON, but ${label} is not built in a cross build")
    endif()
    message(STATUS "${label}: not built in a cross build")
    return()
  endif()
  set(names)
  set(packages)
  while(arg_NEEDS)
    list(POP_FRONT arg_NEEDS found name package)
    if(NOT ${found})
      list(APPEND names "${name}")
      if(package)
        list(APPEND packages ${package})
      endif()
    endif()
  endwhile()
  if(NOT names)
    set(${result} TRUE PARENT_SCOPE)
    return()
  endif()
  list(JOIN names ", " missing)
  string(REGEX REPLACE ", ([^,]*)$" " and \\1" missing "${missing}")
  list(JOIN packages " " packages)
  if("${${option}}" STREQUAL "ON")
    if(packages)
      string(APPEND missing " (Debian: ${packages})")
    endif()
    message(FATAL_ERROR "${option} is ON, but ${label} needs what is missing: ${missing}")
  endif()
  if(packages)
    string(APPEND missing ", Debian: ${packages}")
  endif()
  message(STATUS "${label}: not built (needs ${missing})")
endfunction()
