# What a Windows install holds besides the programs, the libraries, the CMake package and the
# pkg-config file (packaging.cmake), and its two packages, made by `cpack --preset windows`:
#   examples/antrian/   the exercise done, to start one's own from
#   BACA-SAYA.txt       for students, in Indonesian and English: the options of a MinGW IDE and of
#                       the command line
#   copyright.txt
# The ZIP is what a student unpacks next to the IDE; the installer (NSIS, 64 bits) puts the same
# files under Program Files, with a Start Menu entry for each program and an uninstaller.
set(senarai_windows_dir ${CMAKE_CURRENT_LIST_DIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/antrian DESTINATION examples)
install(FILES ${senarai_windows_dir}/BACA-SAYA.txt DESTINATION .)
install(FILES ${senarai_packaging_dir}/copyright DESTINATION . RENAME copyright.txt)

set(CPACK_GENERATOR ZIP NSIS64)
set(CPACK_PACKAGE_NAME senarai)
set(CPACK_PACKAGE_VENDOR Senarai)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME senarai-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Teaching programs about a singly linked list, in Indonesian")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Senarai)
set(CPACK_STRIP_FILES TRUE)
# A Start Menu entry for each program, named after it, in the folder Senarai.
set(CPACK_PACKAGE_EXECUTABLES "")
foreach(program IN LISTS SENARAI_PROGRAMS)
    list(APPEND CPACK_PACKAGE_EXECUTABLES ${program} ${program})
endforeach()

set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "Senarai ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Senarai ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
include(CPack)
