# Native build with Clang (the x86-64 hardware extended path, as with GCC).
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
