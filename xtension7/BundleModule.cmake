# The XTension modules: the host layer over the settings library, one MODULE
# per generation (the same sources with one generation file), each assembled
# into its bundle folder (cmake/XTensionBundle.cmake) with its resources.
set(LOTVANE_XT7_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CurrentLayout7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CustomSlug7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/DocumentList6.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/DocumentList7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/HostPreferencesFolder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/MainDialog7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/MainDialogItems6.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/MainDialogItems7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/OutputNames7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/OutputStyles7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/PreflightWindow7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/PrintLogWindow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/PrintLoop.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/ReportDocument7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/SetupFuncGroups7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/XTActivate7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/XTCallbacks7.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/XTSetup.cpp
)
set(LOTVANE_XT7_DIR ${CMAKE_CURRENT_SOURCE_DIR})

# lotvane_xtension7(TARGET GENERATION_SOURCE file BUNDLE_NAME name BUNDLE_ID id
#                   RESOURCE_STEM Lotvane7 VERSION 7.0 DISPLAY_NAME name)
function(lotvane_xtension7 target)
  cmake_parse_arguments(X "" "GENERATION_SOURCE;BUNDLE_NAME;BUNDLE_ID;RESOURCE_STEM;VERSION;DISPLAY_NAME" "" ${ARGN})
  lotvane_xtension_bundle(${target}
    SOURCES ${LOTVANE_XT7_SOURCES} ${X_GENERATION_SOURCE}
    INCLUDE_DIR ${LOTVANE_XT7_DIR}/include
    LIBS lotvane_xtshared_output lotvane_xt7_preflight lotvane_xtshared lotvane_xt7_run lotvane_xt7_names lotvane_xt7_settings MyLibrariesQ8XT xdk cocoa carbon foundation
    BUNDLE_NAME "${X_BUNDLE_NAME}" BUNDLE_ID "${X_BUNDLE_ID}" VERSION "${X_VERSION}" DISPLAY_NAME "${X_DISPLAY_NAME}"
    RESOURCES ${LOTVANE_XT7_DIR}/resources/Master.strings ${LOTVANE_XT7_DIR}/resources/${X_RESOURCE_STEM}.rsrc
              ${LOTVANE_XT7_DIR}/resources/${X_RESOURCE_STEM}.nib)
endfunction()

lotvane_xtension7(Lotvane7XT
  GENERATION_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/XTGeneration7.cpp
  BUNDLE_NAME "Corvel Lotvane 7.xnt"
  BUNDLE_ID "com.quark.QuarkXPress.XTensions.Corvel Lotvane 7.0.Bundle"
  RESOURCE_STEM Lotvane7
  DISPLAY_NAME "Corvel Lotvane 7"
  VERSION 7.0)

lotvane_xtension7(Lotvane6XT
  GENERATION_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/XTGeneration6.cpp
  BUNDLE_NAME "Corvel Lotvane 6.xnt"
  BUNDLE_ID "com.quark.QuarkXPress.XTensions.Corvel Lotvane 6.01.Bundle"
  RESOURCE_STEM Lotvane6
  DISPLAY_NAME "Corvel Lotvane 6"
  VERSION 6.01)

if(LOTVANE_TESTS)
  # The bundles as the host of their version loads them (dlopen).
  lotvane_test(xtension7_host_tests
    SOURCES tests/XTension7HostTest.cpp tests/MainDialog7Test.cpp tests/BatchSession7Test.cpp
            tests/PreflightSession7Test.cpp
            tests/Generation6SessionTest.cpp tests/ReportSession7Test.cpp
    LIBS qxp_runner qxphost render lotvane_xt7_settings automation cocoa cf xdk foundation)
  target_include_directories(xtension7_host_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/qxphost/tests)
  # Lotvane9XT is defined in a folder read after this one; the dependency is
  # resolved when the build is generated.
  add_dependencies(xtension7_host_tests Lotvane7XT Lotvane6XT Lotvane9XT)

  # The same sources linked into the test, to look at the XTension's state.
  lotvane_test(xtension7_linked_tests
    SOURCES tests/XTension7LinkedTest.cpp tests/OutputNames7LinkedTest.cpp tests/PrintLogWindowTest.cpp
            tests/BatchOutputLinkedTest.cpp tests/MainDialog7LinkedTest.cpp ${LOTVANE_XT7_SOURCES} src/XTGeneration7.cpp
    LIBS qxphost render lotvane_xtshared_output lotvane_xt7_preflight lotvane_xtshared lotvane_xt7_run lotvane_xt7_names lotvane_xt7_settings
         MyLibrariesQ8XT automation cocoa cf xdk carbon foundation)
  target_include_directories(xtension7_linked_tests PRIVATE include ${CMAKE_SOURCE_DIR}/platform/qxphost/tests
                             ${CMAKE_SOURCE_DIR}/engine/run/tests)
  add_dependencies(xtension7_linked_tests Lotvane7XT)
endif()

# The benchmark of the generation-7 batch (bench/) runs these sources linked in.
if(TARGET batch7_run)
  target_sources(batch7_run PRIVATE ${LOTVANE_XT7_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/src/XTGeneration7.cpp)
  target_link_libraries(batch7_run PRIVATE lotvane_xtshared_output lotvane_xt7_preflight lotvane_xtshared lotvane_xt7_run lotvane_xt7_names
                        lotvane_xt7_settings MyLibrariesQ8XT automation cocoa cf xdk carbon foundation)
  add_dependencies(batch7_run Lotvane7XT)
endif()
