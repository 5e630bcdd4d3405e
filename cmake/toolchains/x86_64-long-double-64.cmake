# x86-64 with a 64-bit long double (as with MSVC): long double is then not the extended format,
# so the build must take the software extended path by itself.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -mlong-double-64)
set(CMAKE_CXX_FLAGS_INIT -mlong-double-64)
