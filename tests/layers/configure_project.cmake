# cmake -DPROJECT_DIR=<dir> -DBUILD_DIR=<dir> -DORVALIS_SOURCE_DIR=<dir> -DGENERATOR=<name>
#       -DCXX_COMPILER=<path> -P configure_project.cmake
# Configures the small project of the layers check afresh; its layers.graph lands in BUILD_DIR.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE "${BUILD_DIR}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${PROJECT_DIR}" -B "${BUILD_DIR}" -G "${GENERATOR}"
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DORVALIS_SOURCE_DIR=${ORVALIS_SOURCE_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${BUILD_DIR}/layers.graph")
    message(FATAL_ERROR "the layers project did not configure:\n${output}")
endif()
