# Checks that README holds each of EXAMPLES (files, comma-separated) word for word, so that the
# examples the README shows are the ones the tests build and run.
file(READ "${README}" readme)
string(REPLACE "," ";" examples "${EXAMPLES}")
foreach(example IN LISTS examples)
  file(READ "${example}" text)
  string(FIND "${readme}" "${text}" position)
  if(position LESS 0)
    message(SEND_ERROR "README.md does not show ${example} as it is")
  endif()
endforeach()
