# The Debian hardening set, as dpkg-buildflags gives it with hardening=+all:
# stack protector, format checks, fortified functions, full RELRO, bind now
# and position-independent executables. Only the hardening flags are taken,
# not dpkg's optimisation or debug flags, which the build type decides.
# Sanitizer and fuzz builds bring run-time checks of their own and leave it out.
set(TALLYBOARD_HARDENING_COMPILE -fstack-protector-strong -Wformat -Werror=format-security)
set(TALLYBOARD_HARDENING_DEFINE -D_FORTIFY_SOURCE=2)
set(TALLYBOARD_HARDENING_LINK -Wl,-z,relro -Wl,-z,now)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
    foreach(kind CXXFLAGS CPPFLAGS LDFLAGS)
        execute_process(
            COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        set(DPKG_${kind} ${flags})
    endforeach()
    list(FILTER DPKG_CXXFLAGS INCLUDE REGEX "^-(fstack-|fcf-|Wformat|Werror=format)")
    list(FILTER DPKG_CPPFLAGS INCLUDE REGEX "^-D_FORTIFY_SOURCE")
    list(FILTER DPKG_LDFLAGS INCLUDE REGEX "^-Wl,-z,")
    set(TALLYBOARD_HARDENING_COMPILE ${DPKG_CXXFLAGS})
    set(TALLYBOARD_HARDENING_DEFINE ${DPKG_CPPFLAGS})
    set(TALLYBOARD_HARDENING_LINK ${DPKG_LDFLAGS})
endif()

if(NOT TALLYBOARD_SANITIZE AND NOT TALLYBOARD_FUZZ)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
    target_compile_options(tallyboard_flags INTERFACE ${TALLYBOARD_HARDENING_COMPILE}
        # Fortified functions need the optimiser; a Debug build would only warn.
        $<$<NOT:$<CONFIG:Debug>>:${TALLYBOARD_HARDENING_DEFINE}>)
    target_link_options(tallyboard_flags INTERFACE ${TALLYBOARD_HARDENING_LINK})
endif()
