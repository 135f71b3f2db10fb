# Assembling a companion application: its executable (a thin main over the
# application's library) in ${LOTVANE_BUNDLE_DIR}/<NAME>.app/Contents/MacOS
# and the Info.plist that names it, its identifier, version and interface file.

set(LOTVANE_APPLICATION_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}/application" CACHE INTERNAL "")

# lotvane_application_bundle(NAME MAIN src/main.cpp LIB library BUNDLE_ID id VERSION 9.0 INTERFACE file)
# Sets `bundle` and `resources` (its Contents/Resources folder) in the caller.
function(lotvane_application_bundle name)
  cmake_parse_arguments(A "" "MAIN;LIB;BUNDLE_ID;VERSION;INTERFACE" "" ${ARGN})
  set(app_bundle "${LOTVANE_BUNDLE_DIR}/${name}.app")
  add_executable(${name} ${A_MAIN})
  target_link_libraries(${name} PRIVATE ${A_LIB})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${app_bundle}/Contents/MacOS")
  set(APP_EXECUTABLE ${name})
  set(APP_BUNDLE_ID ${A_BUNDLE_ID})
  set(APP_NAME ${name})
  set(APP_VERSION ${A_VERSION})
  set(APP_INTERFACE ${A_INTERFACE})
  configure_file("${LOTVANE_APPLICATION_CMAKE_DIR}/Info.plist.in" "${app_bundle}/Contents/Info.plist" @ONLY)
  set(bundle "${app_bundle}" PARENT_SCOPE)
  set(resources "${app_bundle}/Contents/Resources" PARENT_SCOPE)
endfunction()
