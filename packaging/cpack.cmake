# The Debian package, made by `cpack --preset package` from a build configured for /usr.
set(SENARAI_MAINTAINER "Senarai maintainers <maintainers@users.noreply.c-seed-6619329c.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME senarai)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SENARAI_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching programs about a singly linked list, in Indonesian")
set(CPACK_PACKAGE_DESCRIPTION
    "Three small interactive programs that show the operations of a singly
linked list of 16-bit integers on an 80x25 text console, step by step,
talking to the user in Indonesian: antri, a menu for queue data;
tailprune, which removes the last element again and again until the list
is empty; and midsplice, which inserts an element behind a position the
user names. On a terminal the console is drawn as a window; through pipes
the programs read and write plain text.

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
# What building one's own program against the installed libraries takes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "g++, cmake, pkgconf, libncurses-dev")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
