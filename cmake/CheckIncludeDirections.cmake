# Fails when a source file includes from a folder that comes after its own in
# the project's order of subsystems:
#   support, platform < library < register < attendance < voice, reports, safety < kiosk
#   < app, tools
# support and platform are one base and may include each other; folders of the
# same rank otherwise never include each other.
# Run: cmake -DSOURCE_DIR=<tree> -P CheckIncludeDirections.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(RANK_support 0)
set(RANK_platform 0)
set(RANK_library 1)
set(RANK_register 2)
set(RANK_attendance 3)
set(RANK_voice 4)
set(RANK_reports 4)
set(RANK_safety 4)
set(RANK_kiosk 5)
set(RANK_app 6)
set(RANK_tools 6)
set(FOLDERS support platform library register attendance voice reports safety kiosk app tools)

set(violations "")
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
        "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*$" "\\1" target "${line}")
            if(NOT DEFINED RANK_${target} OR target STREQUAL folder)
                continue()
            endif()
            set(own ${RANK_${folder}})
            set(theirs ${RANK_${target}})
            if(theirs GREATER own OR (theirs EQUAL own AND NOT own EQUAL 0))
                string(STRIP "${line}" line)
                list(APPEND violations "${source}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes against the order of the subsystems:\n  ${text}")
endif()
message(STATUS "Includes follow the order of the subsystems.")
