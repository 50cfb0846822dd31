# The checks of the install, of the example built against it, and of the Debian package. Each is
# one call of check.sh; `stage`, `moved-install`, `student-programs` and `deb` make what the others
# look at. The installed programs run their worked examples through worked_example_through_pipe of
# the tests' support; students' programs built against the moved install run in tests/student.
enable_testing()
if(NOT TARGET worked_example_through_pipe)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_BINARY_DIR}/tests/support)
endif()

function(senarai_package_check name)
    cmake_parse_arguments(PARSE_ARGV 1 check "" "TIMEOUT;SETUP" "NEEDS")
    add_test(NAME package.${name}
        COMMAND bash ${senarai_packaging_dir}/check.sh ${name} ${CMAKE_BINARY_DIR}
            ${CMAKE_INSTALL_LIBDIR} ${PROJECT_VERSION} $<TARGET_FILE:worked_example_through_pipe>)
    set_tests_properties(package.${name} PROPERTIES TIMEOUT ${check_TIMEOUT} LABELS package)
    if(check_SETUP)
        set_tests_properties(package.${name} PROPERTIES FIXTURES_SETUP ${check_SETUP})
    endif()
    if(check_NEEDS)
        set_tests_properties(package.${name} PROPERTIES FIXTURES_REQUIRED "${check_NEEDS}")
    endif()
endfunction()

senarai_package_check(stage TIMEOUT 60 SETUP senarai_staged)
senarai_package_check(installed-files TIMEOUT 60 NEEDS senarai_staged)
senarai_package_check(manual-pages TIMEOUT 60 NEEDS senarai_staged)
senarai_package_check(desktop-files TIMEOUT 30 NEEDS senarai_staged)
senarai_package_check(desktop-launch TIMEOUT 150 NEEDS senarai_staged)
senarai_package_check(install-after-run TIMEOUT 1200)
senarai_package_check(example-cmake TIMEOUT 240 NEEDS senarai_staged)
# An install made with another prefix than the build's, then moved: what pkg-config and the CMake
# package find there, and what students' programs built against it do.
senarai_package_check(moved-install TIMEOUT 60 SETUP senarai_moved)
senarai_package_check(example-pkg-config TIMEOUT 120 NEEDS senarai_moved)
senarai_package_check(student-programs TIMEOUT 600 NEEDS senarai_moved SETUP senarai_student_programs)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/student ${CMAKE_BINARY_DIR}/tests/student)

senarai_package_check(deb TIMEOUT 240 SETUP senarai_deb)
senarai_package_check(lintian TIMEOUT 240 NEEDS senarai_deb)
senarai_package_check(deb-contents TIMEOUT 60 NEEDS senarai_deb)
