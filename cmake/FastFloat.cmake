# fast_float (header-only, Debian libfast-float-dev) converts decimal input exactly on every
# platform, also where the C++ library has no floating-point std::from_chars (WebAssembly). Without
# it the C++ library's std::from_chars does, as exactly. A cross build takes the host's headers,
# from a folder that holds them alone, so that no other header of the host can shadow the target's.
if(CMAKE_CROSSCOMPILING)
  find_path(D2O_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h PATHS /usr/include
            NO_CMAKE_FIND_ROOT_PATH)
  if(D2O_FAST_FLOAT_INCLUDE_DIR)
    set(fast_float_headers ${CMAKE_BINARY_DIR}/fast-float-include)
    file(MAKE_DIRECTORY ${fast_float_headers})
    file(CREATE_LINK ${D2O_FAST_FLOAT_INCLUDE_DIR}/fast_float ${fast_float_headers}/fast_float
         SYMBOLIC)
    add_library(FastFloat::fast_float INTERFACE IMPORTED)
    target_include_directories(FastFloat::fast_float INTERFACE ${fast_float_headers})
    set(FastFloat_FOUND TRUE)
  endif()
else()
  find_package(FastFloat CONFIG QUIET)
endif()
if(NOT FastFloat_FOUND)
  message(STATUS "d2o: decimal input through std::from_chars (fast_float not found, Debian: "
                 "libfast-float-dev)")
endif()

# Links target to the decimal conversion chosen here.
function(d2o_use_decimal_conversion target)
  if(FastFloat_FOUND)
    target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:FastFloat::fast_float>)
    target_compile_definitions(${target} PRIVATE D2O_HAVE_FAST_FLOAT=1)
  endif()
endfunction()
