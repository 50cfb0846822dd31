# Profile-guided optimisation, for the package build (GCC). With SENARAI_PROFILE=use, the build
# first builds the programs once more, instrumented (SENARAI_PROFILE=generate, in
# profile-training/ under the build), runs them on their training inputs through
# scripts/profile-training (programs/NAME/training_input.txt, none of the benchmarks'), and
# compiles every object with the counts that left. The training runs read files, write to
# /dev/null (never a terminal) and go without address randomisation, so that the counts, and with
# them the programs' bytes, come out the same from the same sources; what the training never runs
# (the terminal front end) is optimised as without a profile.
set(SENARAI_PROFILE "" CACHE STRING
    "Profile-guided optimisation: empty, generate (an instrumented build) or use")
set_property(CACHE SENARAI_PROFILE PROPERTY STRINGS "" generate use)
set(SENARAI_PROFILE_DIR ${CMAKE_BINARY_DIR}/profile CACHE PATH
    "Where the instrumented programs leave their counts")

if(SENARAI_PROFILE STREQUAL "")
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    message(FATAL_ERROR "SENARAI_PROFILE needs GCC")
endif()

# The counts are named after each object's path below its own build, so that the instrumented
# build's names are the optimised build's.
set(senarai_profile_options -fprofile-prefix-path=${CMAKE_BINARY_DIR})
if(SENARAI_PROFILE STREQUAL generate)
    list(APPEND senarai_profile_options -fprofile-generate=${SENARAI_PROFILE_DIR}
        -fprofile-update=single)
    add_compile_options(${senarai_profile_options})
    add_link_options(${senarai_profile_options})
    return()
endif()

# Objects that no trained program links (the tests' helpers) have no counts, and need none.
list(APPEND senarai_profile_options -fprofile-use=${SENARAI_PROFILE_DIR}
    -fprofile-partial-training -Wno-missing-profile)
add_compile_options(${senarai_profile_options})
add_link_options(${senarai_profile_options})

include(ExternalProject)
set(senarai_training_build ${CMAKE_BINARY_DIR}/profile-training)
set(senarai_trained_programs)
set(senarai_training_inputs)
foreach(program IN LISTS SENARAI_PROGRAMS)
    list(APPEND senarai_trained_programs ${senarai_training_build}/programs/${program}/${program})
    list(APPEND senarai_training_inputs ${PROJECT_SOURCE_DIR}/programs/${program}/training_input.txt)
endforeach()
ExternalProject_Add(senarai_instrumented
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${senarai_training_build}
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
        -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
        -DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}
        -DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}
        -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
        -DSENARAI_LTO=${SENARAI_LTO}
        -DSENARAI_PROFILE=generate
        -DSENARAI_PROFILE_DIR=${SENARAI_PROFILE_DIR}
        -DBUILD_TESTING=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${SENARAI_PROGRAMS}
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${senarai_trained_programs}
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL TRUE)

# The counts, made again whenever an instrumented program or a training input changed.
set(senarai_profile_stamp ${SENARAI_PROFILE_DIR}/trained)
add_custom_command(OUTPUT ${senarai_profile_stamp}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/profile-training ${senarai_training_build}
        ${SENARAI_PROFILE_DIR}
    DEPENDS ${senarai_trained_programs} ${senarai_training_inputs}
        ${PROJECT_SOURCE_DIR}/scripts/profile-training
    COMMENT "Training the instrumented programs"
    VERBATIM)
add_custom_target(senarai_profile DEPENDS ${senarai_profile_stamp})
add_dependencies(senarai_profile senarai_instrumented)

# Every object of the directory `dir` and below waits for the counts and is compiled again when
# they change: called at the end of the top-level CMakeLists.txt, once every target is there.
function(senarai_compile_after_training dir)
    senarai_compiled_sources(${dir} sources)
    foreach(source IN LISTS sources)
        string(REPLACE "|" ";" source_and_target "${source}")
        list(GET source_and_target 0 file)
        list(GET source_and_target 1 target)
        set_property(SOURCE ${file} TARGET_DIRECTORY ${target} APPEND PROPERTY
            OBJECT_DEPENDS ${senarai_profile_stamp})
        add_dependencies(${target} senarai_profile)
    endforeach()
endfunction()
