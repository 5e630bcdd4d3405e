# WebAssembly, built with Debian's emscripten and run by node. The programs use the host's file
# system and standard streams directly (NODERAWFS), so piped dialogues and the test data work as
# in a native build; C++ exceptions are caught (they are off by default in emscripten).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_C_FLAGS_INIT -fexceptions)
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-fexceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1")

# Linking runs emscripten's JavaScript optimizer, which needs Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# node 20 loads the module only without its experimental fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
