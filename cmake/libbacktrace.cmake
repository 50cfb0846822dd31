# senarai_libbacktrace: GCC's libbacktrace, which reads a program's DWARF debug information for a
# fault's report. An INTERFACE target that gives its header; its objects are in
# SENARAI_LIBBACKTRACE_OBJECTS (Linux) or the OBJECT target senarai_libbacktrace_objects
# (Windows), for the console's archive.
if(TARGET senarai_libbacktrace)
    return()
endif()
set(backtrace_dir ${CMAKE_BINARY_DIR}/libbacktrace)
add_library(senarai_libbacktrace INTERFACE)
target_include_directories(senarai_libbacktrace SYSTEM INTERFACE ${backtrace_dir}/include)

if(NOT WIN32)
    # Debian's build, which GCC's run-time files bring (libgcc-12-dev): its header is copied, so
    # that a compiler other than GCC (the fuzz targets' clang) finds it without GCC's own headers.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
        OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${archive}")
        # clang names no file of GCC's: ask GCC itself, which Debian installs beside it.
        execute_process(COMMAND gcc -print-file-name=libbacktrace.a
            OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    get_filename_component(archive_dir ${archive} DIRECTORY)
    if(NOT EXISTS ${archive} OR NOT EXISTS ${archive_dir}/include/backtrace.h)
        message(FATAL_ERROR "No libbacktrace.a beside GCC (${archive}): install libgcc-12-dev")
    endif()
    file(COPY ${archive_dir}/include/backtrace.h DESTINATION ${backtrace_dir}/include)
    file(MAKE_DIRECTORY ${backtrace_dir}/objects)
    execute_process(COMMAND ${CMAKE_AR} x ${archive} WORKING_DIRECTORY ${backtrace_dir}/objects
        RESULT_VARIABLE extracted)
    if(NOT extracted EQUAL 0)
        message(FATAL_ERROR "Could not take the objects out of ${archive}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${archive})
    file(GLOB SENARAI_LIBBACKTRACE_OBJECTS ${backtrace_dir}/objects/*.o)
    set(SENARAI_LIBBACKTRACE_OBJECTS ${SENARAI_LIBBACKTRACE_OBJECTS} CACHE INTERNAL "")
    return()
endif()

# Windows: Debian's MinGW ships no libbacktrace, so it is built from GCC's own sources, with the
# configuration that GCC's build would find for a 64-bit PE target.
set(gcc_sources /usr/src/gcc-12/gcc-12.2.0-dfsg.tar.xz)
if(NOT EXISTS ${gcc_sources})
    message(FATAL_ERROR "No ${gcc_sources}: install gcc-12-source")
endif()
set(source_dir ${backtrace_dir}/gcc-12.2.0)
if(NOT EXISTS ${source_dir}/libbacktrace/pecoff.c)
    file(MAKE_DIRECTORY ${backtrace_dir})
    execute_process(COMMAND tar -xJf ${gcc_sources} --wildcards
            gcc-12.2.0/libbacktrace/* gcc-12.2.0/include/*
        WORKING_DIRECTORY ${backtrace_dir} RESULT_VARIABLE extracted)
    if(NOT extracted EQUAL 0)
        message(FATAL_ERROR "Could not take libbacktrace out of ${gcc_sources}")
    endif()
endif()
file(COPY ${source_dir}/libbacktrace/backtrace.h DESTINATION ${backtrace_dir}/include)
# Its header takes <stdint.h> for granted only with glibc.
target_compile_definitions(senarai_libbacktrace INTERFACE HAVE_STDINT_H=1)
file(WRITE ${backtrace_dir}/config/config.h [=[
/* What GCC's configure finds for x86_64-w64-mingw32. */
#define BACKTRACE_ELF_SIZE 64
#define BACKTRACE_XCOFF_SIZE 64
#define HAVE_ATOMIC_FUNCTIONS 1
#define HAVE_SYNC_FUNCTIONS 1
#define HAVE_DECL_STRNLEN 1
#define HAVE_DECL_GETPAGESIZE 0
#define HAVE_INTTYPES_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_STRINGS_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_UNISTD_H 1
#define HAVE_GETIPINFO 1
#define HAVE_LSTAT 0
#define HAVE_READLINK 0
#define STDC_HEADERS 1
#define SIZEOF_CHAR 1
#define SIZEOF_INT 4
#define SIZEOF_LONG 4
#define SIZEOF_SHORT 2
#define SIZEOF_VOID_P 8
]=])
file(WRITE ${backtrace_dir}/config/backtrace-supported.h [=[
#define BACKTRACE_SUPPORTED 1
#define BACKTRACE_USES_MALLOC 1
#define BACKTRACE_SUPPORTS_THREADS 1
#define BACKTRACE_SUPPORTS_DATA 0
]=])
enable_language(C)
add_library(senarai_libbacktrace_objects OBJECT
    ${source_dir}/libbacktrace/alloc.c
    ${source_dir}/libbacktrace/atomic.c
    ${source_dir}/libbacktrace/dwarf.c
    ${source_dir}/libbacktrace/fileline.c
    ${source_dir}/libbacktrace/pecoff.c
    ${source_dir}/libbacktrace/posix.c
    ${source_dir}/libbacktrace/read.c
    ${source_dir}/libbacktrace/sort.c
    ${source_dir}/libbacktrace/state.c)
target_include_directories(senarai_libbacktrace_objects PRIVATE
    ${backtrace_dir}/config ${source_dir}/libbacktrace ${source_dir}/include)
# GCC's own code, compiled as GCC compiles it: none of this project's warnings.
target_compile_options(senarai_libbacktrace_objects PRIVATE -w -O2 -funwind-tables)
set_target_properties(senarai_libbacktrace_objects PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
