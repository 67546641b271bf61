# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads, which Qt's
# std::thread use needs). Used for Qt's own build and for the program's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PAROSKOP_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PAROSKOP_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAROSKOP_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PAROSKOP_MINGW}-windres)
set(CMAKE_AR ${PAROSKOP_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${PAROSKOP_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers for Windows only; programs (the host Qt's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PAROSKOP_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The Windows Qt lives outside the root path, named by CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
