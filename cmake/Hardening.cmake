# The hardening Debian builds its packages with, for optimised builds for Linux: checked
# buffer functions, stack protection, a position-independent program and read-only relocations
# bound at start. The fuzzers, the Windows build and the browser's go without it:
# _FORTIFY_SOURCE hides calls from AddressSanitizer, and the linker options are ELF's.
include(CheckPIESupported)

if(WIN32 OR EMSCRIPTEN OR MORVANE_BUILD_FUZZERS)
    return()
endif()

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# _FORTIFY_SOURCE needs optimisation, so Debug builds leave it out rather than warn.
add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>
                    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>
                    -fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
