# What a Windows install holds besides the programs, the libraries, the CMake package and the
# pkg-config file (packaging.cmake), and its two packages, made by `cpack --preset windows`:
#   examples/antrian/   the exercise done, to start one's own from, with a Code::Blocks and a
#                       Dev-C++ project
#   BACA-SAYA.txt       for students, in Indonesian and English: where the folder goes, the
#                       compilers, each way to build (IDE, cmd, PowerShell, MSYS2's bash,
#                       pkg-config, CMake), the keys, the exit codes and run-time errors
#   senarai-prompt.cmd  a cmd prompt with the programs on PATH
#   senarai.ico, copyright.txt
# The texts a Windows user opens have CR LF line ends, which every editor there shows. The ZIP is
# what a student unpacks, its one folder named `senarai` as BACA-SAYA.txt says; the installer
# (NSIS, 64 bits) puts the same files into C:\Senarai for a lab.
set(senarai_windows_dir ${CMAKE_CURRENT_LIST_DIR})
set(senarai_windows_texts ${CMAKE_CURRENT_BINARY_DIR}/windows)

# senarai_windows_text(source name [CONFIGURED]): `source` with CR LF line ends as `name`, its
# @VARIABLES@ replaced when CONFIGURED (a project file's own @ stays as it is otherwise).
function(senarai_windows_text source name)
    if(ARGN STREQUAL CONFIGURED)
        configure_file(${source} ${senarai_windows_texts}/${name} @ONLY NEWLINE_STYLE CRLF)
        return()
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${senarai_windows_texts}/${name} "${text}")
endfunction()
senarai_windows_text(${senarai_windows_dir}/BACA-SAYA.txt BACA-SAYA.txt CONFIGURED)
senarai_windows_text(${senarai_windows_dir}/senarai-prompt.cmd senarai-prompt.cmd CONFIGURED)
senarai_windows_text(${senarai_packaging_dir}/copyright copyright.txt)
senarai_windows_text(${senarai_windows_dir}/antrian.cbp antrian.cbp)
senarai_windows_text(${senarai_windows_dir}/antrian.dev antrian.dev)
senarai_windows_text(${PROJECT_SOURCE_DIR}/examples/antrian/main.cpp main.cpp)
senarai_windows_text(${PROJECT_SOURCE_DIR}/examples/antrian/CMakeLists.txt CMakeLists.txt)

install(FILES ${senarai_windows_texts}/main.cpp ${senarai_windows_texts}/CMakeLists.txt
    ${senarai_windows_texts}/antrian.cbp ${senarai_windows_texts}/antrian.dev
    DESTINATION examples/antrian)
install(FILES ${senarai_windows_texts}/BACA-SAYA.txt ${senarai_windows_texts}/senarai-prompt.cmd
    ${senarai_windows_texts}/copyright.txt ${senarai_windows_dir}/senarai.ico DESTINATION .)

# Each program's version resource and icon (senarai.ico, made from senarai.svg with ImageMagick:
# convert -background none senarai.svg -define icon:auto-resize=48,32,16 senarai.ico).
enable_language(RC)
set(senarai_icon ${senarai_windows_dir}/senarai.ico)
set(CPACK_PACKAGE_VENDOR Senarai)
set(senarai_copyright "Copyright 2026 Senarai maintainers, Expat licence")
file(STRINGS ${PROJECT_SOURCE_DIR}/programs/programs.txt senarai_program_lines REGEX "^[^#]")
foreach(line IN LISTS senarai_program_lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 senarai_name)
    list(GET fields 2 senarai_description)
    configure_file(${senarai_windows_dir}/version.rc.in
        ${CMAKE_CURRENT_BINARY_DIR}/windows/${senarai_name}.rc @ONLY)
    target_sources(${senarai_name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows/${senarai_name}.rc)
endforeach()

set(CPACK_GENERATOR ZIP NSIS64)
set(CPACK_PACKAGE_NAME senarai)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME senarai-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Teaching programs about a singly linked list, in Indonesian")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Senarai)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Senarai)
set(CPACK_STRIP_FILES TRUE)
# The values go to CPack as they are, NSIS's quotes and backslashes among them.
set(CPACK_VERBATIM_VARIABLES ON)
# The ZIP's one folder is `senarai` (per_generator.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${senarai_windows_dir}/per_generator.cmake)


# The installer, from a template of the project's own (NSIS.template.in).
set(CMAKE_MODULE_PATH ${senarai_windows_dir} ${CMAKE_MODULE_PATH})
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "Senarai ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Senarai ${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE ${senarai_windows_texts}/copyright.txt)
set(CPACK_NSIS_INSTALLED_ICON_NAME senarai.ico)
set(CPACK_NSIS_SENARAI_ICON ${senarai_icon})
set(CPACK_NSIS_SENARAI_COPYRIGHT ${senarai_copyright})
set(CPACK_NSIS_SENARAI_MENU_FOLDER Senarai)

# The Start Menu folder: an entry for each program, a prompt with the programs on PATH, the text
# for students, the example's folder and the uninstaller.
set(senarai_shortcuts)
foreach(program IN LISTS SENARAI_PROGRAMS)
    list(APPEND senarai_shortcuts "${program}.lnk|$INSTDIR\\bin\\${program}.exe||")
endforeach()
list(APPEND senarai_shortcuts
    "Senarai — Prompt.lnk|$SYSDIR\\cmd.exe|/k $\\\"$INSTDIR\\senarai-prompt.cmd$\\\"|$INSTDIR\\senarai.ico"
    "BACA-SAYA.lnk|$INSTDIR\\BACA-SAYA.txt||"
    "Contoh antrian.lnk|$INSTDIR\\examples\\antrian||"
    "Uninstall.lnk|$INSTDIR\\Uninstall.exe||")
set(CPACK_NSIS_SENARAI_CREATE_SHORTCUTS "")
set(CPACK_NSIS_SENARAI_DELETE_SHORTCUTS "")
foreach(shortcut IN LISTS senarai_shortcuts)
    string(REPLACE "|" ";" parts "${shortcut}")
    list(GET parts 0 name)
    list(GET parts 1 target)
    list(GET parts 2 arguments)
    list(GET parts 3 icon)
    string(APPEND CPACK_NSIS_SENARAI_CREATE_SHORTCUTS
        "  CreateShortCut \"\${MENU_FOLDER}\\${name}\" \"${target}\" \"${arguments}\" \"${icon}\"\n")
    string(APPEND CPACK_NSIS_SENARAI_DELETE_SHORTCUTS "  Delete \"\${MENU_FOLDER}\\${name}\"\n")
endforeach()
include(CPack)
