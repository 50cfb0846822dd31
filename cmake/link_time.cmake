# What link-time optimisation asks of the build beside CMake's own INTERPROCEDURAL_OPTIMIZATION:
# objects that come out the same every time, and installed static libraries that hold ordinary
# code only.

# senarai_compiled_sources(DIR OUT): every C and C++ source that a target of DIR or below
# compiles, as FILE|TARGET (FILE absolute), for settings that go on each object.
function(senarai_compiled_sources dir out)
    set(found)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(kind ${target} TYPE)
        if(NOT kind MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\.(cpp|c)$")
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
                list(APPEND found "${source}|${target}")
            endif()
        endforeach()
    endforeach()
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        senarai_compiled_sources(${subdirectory} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# GCC names the link-time form's symbols and sections after a random number unless given a seed,
# so that an object compiled twice differs; seeded with its source's path, each object comes out
# the same from the same sources (the installed static libraries hold them).
function(senarai_seed_link_time_objects dir)
    if(NOT CMAKE_INTERPROCEDURAL_OPTIMIZATION OR NOT CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        return()
    endif()
    senarai_compiled_sources(${dir} sources)
    foreach(source IN LISTS sources)
        string(REPLACE "|" ";" source_and_target "${source}")
        list(GET source_and_target 0 file)
        list(GET source_and_target 1 target)
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE seed)
        set_property(SOURCE ${file} TARGET_DIRECTORY ${target} APPEND PROPERTY
            COMPILE_OPTIONS -frandom-seed=${seed})
    endforeach()
endfunction()

# The installed static libraries lose the link-time form that their objects carry beside their
# code (SENARAI_LTO_FAT_OBJECTS), as Debian strips it: it serves only the GCC that wrote it, and
# records the paths of the build. The prefix is the install's own (`cmake --install --prefix`
# may give another than the build's).
function(senarai_install_archives_as_code archives)
    if(NOT CMAKE_INTERPROCEDURAL_OPTIMIZATION OR NOT SENARAI_LTO_FAT_OBJECTS)
        return()
    endif()
    foreach(archive IN LISTS archives)
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\"
            --remove-section=.gnu.lto_* --remove-section=.gnu.debuglto_*
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${archive}>\"
            COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
endfunction()
