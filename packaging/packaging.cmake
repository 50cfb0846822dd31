# What `cmake --install` puts where, and the Debian package made from it:
#   bin/                          the programs of programs/programs.txt
#   include/senarai/              the console's and the list's public headers
#   lib/                          the native console and the list, as static libraries
#   lib/cmake/Senarai/            find_package(Senarai): Senarai::console, Senarai::list
#   lib/pkgconfig/senarai.pc      pkg-config senarai
#   share/man/man1, man/id/man1   a manual page per program, in English and in Indonesian
#   share/man/man3, man/id/man3   the library's manual page, senarai(3), in both
#   share/applications, icons     a desktop menu entry per program, run in a terminal
# Each program's manual pages and desktop entry lie in its folder, programs/NAME/.
#   share/doc/senarai/            copyright, changelog and the example program
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(senarai_packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(senarai_programs ${SENARAI_PROGRAMS})

install(TARGETS ${senarai_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The libraries. Static, so that a program of one's own links its own EndProcess in place of the
# console's, as the fuzz harness does; their names say whose they are in a shared lib directory.
set_target_properties(console PROPERTIES OUTPUT_NAME senarai-console)
set_target_properties(list PROPERTIES OUTPUT_NAME senarai-list)
# The public headers need C++17 (std::string_view), and say so to a compiler that gives less.
target_compile_features(console INTERFACE cxx_std_17)
# Only what a program calls: the public headers; the console's state and its front ends stay
# inside the library.
install(TARGETS console list EXPORT SenaraiTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(senarai_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Senarai)
install(EXPORT SenaraiTargets NAMESPACE Senarai:: DESTINATION ${senarai_cmake_dir})
configure_package_config_file(${senarai_packaging_dir}/SenaraiConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/SenaraiConfig.cmake INSTALL_DESTINATION ${senarai_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/SenaraiConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/SenaraiConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/SenaraiConfigVersion.cmake DESTINATION ${senarai_cmake_dir})

# The pkg-config file finds the prefix from where it lies itself, so that the install may be moved.
set(senarai_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_INCLUDEDIR})
    message(FATAL_ERROR "senarai.pc needs CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR "
        "relative to the prefix")
endif()
file(RELATIVE_PATH senarai_pc_to_prefix /prefix/${senarai_pc_dir} /prefix)
string(REGEX REPLACE "/$" "" senarai_pc_to_prefix ${senarai_pc_to_prefix})
set(senarai_pc_template ${senarai_packaging_dir}/senarai.pc.in)
if(WIN32)
    set(senarai_pc_template ${senarai_packaging_dir}/windows/senarai.pc.in)
endif()
# dlopen, with which the console loads ncursesw, is in the C library from glibc 2.34 on.
set(senarai_pc_dl_libs "")
if(NOT WIN32 AND NOT senarai_dlopen_in_libc)
    set(senarai_pc_dl_libs " -l${CMAKE_DL_LIBS}")
endif()
configure_file(${senarai_pc_template} ${CMAKE_CURRENT_BINARY_DIR}/senarai.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/senarai.pc DESTINATION ${senarai_pc_dir})

# On Windows: the example, the texts for students, and a ZIP and an installer.
if(WIN32)
    include(${senarai_packaging_dir}/windows/windows.cmake)
    return()
endif()

# Manual pages and the changelog are installed compressed, without a time stamp, as Debian wants.
set(senarai_compressed)
function(senarai_compress source output)
    get_filename_component(folder ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9nc ${source} > ${output}
        DEPENDS ${source} VERBATIM)
    set(senarai_compressed ${senarai_compressed} ${output} PARENT_SCOPE)
endfunction()

# The lines of a page's SEE ALSO that name the programs' pages: every program's but `except`'s.
function(senarai_program_pages except out)
    set(lines)
    foreach(program IN LISTS senarai_programs)
        if(NOT program STREQUAL except)
            list(APPEND lines ".BR ${program} (1),")
        endif()
    endforeach()
    list(JOIN lines "\n" joined)
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# A manual page in English and in Indonesian, `name` in `section`, from `folder`/LANGUAGE/, with
# its @PROGRAM_PAGES@ filled in.
function(senarai_manual_page folder name section)
    senarai_program_pages(${name} PROGRAM_PAGES)
    foreach(language en id)
        set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${language}/${name}.${section})
        configure_file(${folder}/${language}/${name}.${section} ${page} @ONLY)
        senarai_compress(${page} ${page}.gz)
        if(language STREQUAL en)
            install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
        else()
            install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man${section})
        endif()
    endforeach()
    set(senarai_compressed ${senarai_compressed} PARENT_SCOPE)
endfunction()

foreach(program ${senarai_programs})
    set(folder ${PROJECT_SOURCE_DIR}/programs/${program})
    senarai_manual_page(${folder}/man ${program} 1)
    install(FILES ${folder}/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()
senarai_manual_page(${senarai_packaging_dir}/man senarai 3)
install(FILES ${senarai_packaging_dir}/senarai.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

senarai_compress(${senarai_packaging_dir}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${senarai_packaging_dir}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The exercise done, as a start for one's own: copy it, then build it against the installed library.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
add_custom_target(senarai_compressed_files ALL DEPENDS ${senarai_compressed})
# Everything the install takes, for a build that made only some targets (scripts/run makes this
# one): `cmake --build --preset default --target installable`, then `cmake --install`.
add_custom_target(installable)
add_dependencies(installable ${senarai_programs} console list senarai_compressed_files)

include(${senarai_packaging_dir}/cpack.cmake)

# The checks of the install and of the package; the package preset runs them.
option(SENARAI_PACKAGE_TESTS "Test the install, the example and the Debian package" OFF)
if(SENARAI_PACKAGE_TESTS)
    include(${senarai_packaging_dir}/tests.cmake)
endif()
