# Read by CPack for each of its generators. The students' ZIP, named with the version as the
# installer is, holds one folder named `senarai`, the folder BACA-SAYA.txt names.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX /senarai)
endif()
