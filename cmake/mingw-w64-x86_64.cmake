# Cross compilation for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread needs). Used for the Windows Qt (scripts/windows-qt.sh) and for the program itself
# (the windows presets).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LOSAR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LOSAR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LOSAR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LOSAR_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${LOSAR_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${LOSAR_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and the Windows Qt only, programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${LOSAR_MINGW_TRIPLET})
if(DEFINED ENV{LOSAR_WINDOWS_QT})
    list(APPEND CMAKE_FIND_ROOT_PATH $ENV{LOSAR_WINDOWS_QT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
