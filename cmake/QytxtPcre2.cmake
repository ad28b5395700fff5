# PCRE2's 8-bit library, as the target qytxt_pcre2: the heading patterns are matched by character
# with it. Linux links the system's (libpcre2-dev). The Windows build links a static copy that
# scripts/build-pcre2-windows builds into its build folder the first time the folder is configured.
if(TARGET qytxt_pcre2)
    return()
endif()

if(WIN32)
    set(QYTXT_PCRE2_PREFIX ${CMAKE_BINARY_DIR}/pcre2 CACHE PATH "PCRE2 built for Windows")
    if(NOT EXISTS ${QYTXT_PCRE2_PREFIX}/lib/libpcre2-8.a)
        message(STATUS "Building PCRE2 for Windows into ${QYTXT_PCRE2_PREFIX}")
        execute_process(
            COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-pcre2-windows ${CMAKE_TOOLCHAIN_FILE} ${QYTXT_PCRE2_PREFIX}
            RESULT_VARIABLE built)
        if(NOT built EQUAL 0)
            message(FATAL_ERROR "PCRE2 for Windows could not be built: see scripts/build-pcre2-windows")
        endif()
    endif()
    add_library(qytxt_pcre2_static STATIC IMPORTED GLOBAL)
    # Without PCRE2_STATIC its header declares the functions as a DLL's.
    set_target_properties(qytxt_pcre2_static PROPERTIES
        IMPORTED_LOCATION ${QYTXT_PCRE2_PREFIX}/lib/libpcre2-8.a
        INTERFACE_INCLUDE_DIRECTORIES ${QYTXT_PCRE2_PREFIX}/include
        INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
    add_library(qytxt_pcre2 INTERFACE)
    target_link_libraries(qytxt_pcre2 INTERFACE qytxt_pcre2_static)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET GLOBAL libpcre2-8)
    add_library(qytxt_pcre2 INTERFACE)
    target_link_libraries(qytxt_pcre2 INTERFACE PkgConfig::PCRE2)
endif()
