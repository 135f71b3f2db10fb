# Assembling an XTension: one MODULE assembled into its bundle folder
# ${LOTVANE_BUNDLE_DIR}/<bundle>/Contents with Info.plist, MacOS/<target>.so
# (exporting only XTActivateCallback) and Resources/.

set(LOTVANE_XTENSION_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}/xtension" CACHE INTERNAL "")

# lotvane_xtension_bundle(TARGET SOURCES a.cpp ... INCLUDE_DIR dir LIBS x y
#                         BUNDLE_NAME "Name.xnt" BUNDLE_ID id VERSION 9.0 DISPLAY_NAME name
#                         RESOURCES file ...)
# The RESOURCES are copied into Resources/ whenever they change, not only when
# the module links; `<TARGET>_resources` is the target that copies them.
# Sets <TARGET>_RESOURCES_DIR in the caller for resources made by other steps.
function(lotvane_xtension_bundle target)
  cmake_parse_arguments(X "" "INCLUDE_DIR;BUNDLE_NAME;BUNDLE_ID;VERSION;DISPLAY_NAME" "SOURCES;LIBS;RESOURCES" ${ARGN})
  set(contents "${LOTVANE_BUNDLE_DIR}/${X_BUNDLE_NAME}/Contents")
  set(exports "${LOTVANE_XTENSION_CMAKE_DIR}/xtension.map")
  add_library(${target} MODULE ${X_SOURCES})
  target_include_directories(${target} PRIVATE ${X_INCLUDE_DIR})
  target_link_libraries(${target} PRIVATE ${X_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${contents}/MacOS"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${exports}")
  target_link_options(${target} PRIVATE "LINKER:--version-script=${exports}")
  # clang's sanitizer runtimes live in the executable that loads the module,
  # so the fuzzing build leaves their symbols to be resolved at load time.
  if(NOT LOTVANE_FUZZ)
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()

  set(XT_EXECUTABLE "${target}${CMAKE_SHARED_MODULE_SUFFIX}")
  set(XT_BUNDLE_ID "${X_BUNDLE_ID}")
  set(XT_VERSION "${X_VERSION}")
  set(XT_DISPLAY_NAME "${X_DISPLAY_NAME}")
  configure_file("${LOTVANE_XTENSION_CMAKE_DIR}/Info.plist.in" "${contents}/Info.plist" @ONLY)
  set(resources "${contents}/Resources")
  set(copied "")
  foreach(source ${X_RESOURCES})
    get_filename_component(file "${source}" NAME)
    add_custom_command(OUTPUT "${resources}/${file}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${resources}"
      COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${resources}/${file}"
      DEPENDS "${source}"
      VERBATIM)
    list(APPEND copied "${resources}/${file}")
  endforeach()
  add_custom_target(${target}_resources DEPENDS ${copied})
  add_dependencies(${target} ${target}_resources)
  set(${target}_RESOURCES_DIR "${resources}" PARENT_SCOPE)
endfunction()
