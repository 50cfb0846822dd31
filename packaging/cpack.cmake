# The Debian package, made by `cpack --preset package` from a build configured for /usr.
set(SENARAI_MAINTAINER "Senarai maintainers <maintainers@users.noreply.c-seed-6619329c.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME senarai)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SENARAI_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching programs about a singly linked list, in Indonesian")

# `text` in lines of at most 72 characters, broken between words, the first line begun with
# `first` and each after it with `rest`: the description's lines, which Debian wants shorter
# than 80.
function(senarai_wrapped text first rest out)
    string(REGEX MATCHALL "[^ ]+" words "${text}")
    set(lines "")
    set(line "${first}")
    set(start "${first}")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL start)
            string(APPEND line "${word}")
        elseif(length GREATER 72)
            string(APPEND lines "${line}\n")
            set(line "${rest}${word}")
            set(start "${rest}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    set(${out} "${lines}${line}" PARENT_SCOPE)
endfunction()

# The programs of the list, each with its English description, as lines shown as they are.
set(senarai_program_items "")
foreach(program IN LISTS SENARAI_PROGRAMS)
    senarai_wrapped("${program} -- ${SENARAI_PROGRAM_${program}_EN}" "  * " "    " item)
    string(APPEND senarai_program_items "${item}\n")
endforeach()
set(CPACK_PACKAGE_DESCRIPTION
    "Small interactive programs that show the operations of a singly linked
list of 16-bit integers on an 80x25 text console, step by step, talking
to the user in Indonesian:
${senarai_program_items}
On a terminal the console is drawn as a window; through pipes the
programs read and write plain text.

The console and the list are also installed as static libraries with
their headers, a CMake package (Senarai) and a pkg-config file (senarai),
so that students can write their own programs on them.")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SENARAI_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs load ncursesw (and through it tinfo) when they start on a terminal
# (console/front_ends/terminal/curses_library.hpp), which dpkg-shlibdeps cannot see: what it says
# for a program linked with them, calling the same functions.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncursesw6 (>= 6), libtinfo6 (>= 6)")
# What building one's own program against the installed libraries takes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "g++, cmake, pkgconf")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
