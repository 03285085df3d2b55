# Cross build of the 32-bit Windows module (Orvek.dll) with the i686 mingw-w64 toolchain;
# Windows programs built here (tests, build-time tools) run under wine.
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ORVEK_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVEK_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${ORVEK_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${ORVEK_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${ORVEK_MINGW_PREFIX}-objdump)

# Look for libraries and headers of the target only in the toolchain's own tree.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVEK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest and add_custom_command put this in front of every Windows program they run.
# The top CMakeLists.txt adds the build's own headless wine settings in front of it.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
