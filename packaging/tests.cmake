# The checks of the install, of the example built against it, and of the Debian package. Each is
# one call of check.sh; `stage` and `deb` make what the others look at.
enable_testing()

function(senarai_package_check name)
    cmake_parse_arguments(PARSE_ARGV 1 check "" "TIMEOUT;SETUP" "NEEDS")
    add_test(NAME package.${name}
        COMMAND bash ${senarai_packaging_dir}/check.sh ${name} ${CMAKE_BINARY_DIR}
            ${CMAKE_INSTALL_LIBDIR} ${PROJECT_VERSION})
    set_tests_properties(package.${name} PROPERTIES TIMEOUT ${check_TIMEOUT})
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
senarai_package_check(example-cmake TIMEOUT 240 NEEDS senarai_staged)
senarai_package_check(example-pkg-config TIMEOUT 120 NEEDS senarai_staged)

senarai_package_check(deb TIMEOUT 240 SETUP senarai_deb)
senarai_package_check(lintian TIMEOUT 240 NEEDS senarai_deb)
senarai_package_check(deb-contents TIMEOUT 60 NEEDS senarai_deb)
