# Helpers shared by every folder's CMakeLists.txt.

# vantu_test(<name> SOURCES ... [LIBS ...] [QT])
# One test executable per deliverable or layer; it lands in the program folder so that
# plug-ins built beside it are found the way the system finds them.
function(vantu_test name)
  if(NOT VANTU_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VANTU_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    WORKING_DIRECTORY ${VANTU_PROGRAM_DIR})
  # Each test program keeps its per-user settings (the class registry among them) in a folder of
  # its own: programs running side by side register and unregister the same classes.
  set_property(TEST ${name} PROPERTY ENVIRONMENT_MODIFICATION
               "XDG_CONFIG_HOME=set:${CMAKE_BINARY_DIR}/test-config/${name}")
endfunction()

# The libraries of test support (the `testing` and `tests` folders), which exist only in a tree
# that builds the tests.
set(VANTU_TEST_SUPPORT_LIBRARIES platform_testing platform_testing_sane platform_testing_widgets
    testing_printers common_testing drivers_engine_testing drivers_engine_testenv
    drivers_dialogs_testing backup_test_support)

# vantu_benchmark(<name> SOURCES ... [LIBS ...] [TEST_SUPPORT]): a Google Benchmark program,
# never a test. One that draws on the test support says TEST_SUPPORT and is built only in a tree
# that builds the tests; one that links it without saying so stops the configuration, whatever
# the options, so that no tree can build the benchmark without what it links.
function(vantu_benchmark name)
  cmake_parse_arguments(B "TEST_SUPPORT" "" "SOURCES;LIBS" ${ARGN})
  if(NOT B_TEST_SUPPORT)
    foreach(lib IN LISTS B_LIBS)
      if(lib IN_LIST VANTU_TEST_SUPPORT_LIBRARIES)
        message(FATAL_ERROR "The benchmark ${name} links the test support ${lib}: "
                            "give it TEST_SUPPORT")
      endif()
    endforeach()
  endif()
  if(NOT VANTU_BUILD_BENCHMARKS OR (B_TEST_SUPPORT AND NOT VANTU_BUILD_TESTS))
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# vantu_shared_library(<name> SOURCES ...): a library the system names "<name>.dll",
# here the file "<name>.so" in the program folder (component libraries, plug-ins,
# the barcode libraries).
function(vantu_shared_library name)
  cmake_parse_arguments(L "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${L_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
endfunction()

# vantu_program_class_table(<program>): the program hands its process-local class table to the
# libraries it loads (VANTU_PROGRAM_CLASS_TABLE_EXPORT in its code): the one export is visible.
function(vantu_program_class_table program)
  target_link_options(${program} PRIVATE "LINKER:--export-dynamic-symbol=VantuProgramClassObject")
endfunction()

# vantu_interfaces(<folder>): the interfaces a library serves to the others, as the
# header-only target "<folder>_interfaces", until the library itself is built.
function(vantu_interfaces folder)
  add_library(${folder}_interfaces INTERFACE)
  target_include_directories(${folder}_interfaces INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${folder}_interfaces INTERFACE platform_com Qt6::Core Qt6::Gui)
endfunction()

# vantu_fake_plugin(<target> <plug-in> <folder> [NO_FACTORY]): a test build of a plug-in
# library under the system's file name "<plug-in>.so" in <folder>, counting its factory calls
# and live objects (common/testing/FakePlugins.cpp); NO_FACTORY leaves the factory export out.
function(vantu_fake_plugin target plugin folder)
  cmake_parse_arguments(P "NO_FACTORY" "" "" ${ARGN})
  string(TOUPPER ${plugin} upper)
  set(factory 1)
  if(P_NO_FACTORY)
    set(factory 0)
  endif()
  vantu_shared_library(${target} SOURCES ${PROJECT_SOURCE_DIR}/common/testing/FakePlugins.cpp)
  target_link_libraries(${target} PRIVATE common_settings format_interfaces backup_interfaces
                        chronicle_interfaces audit_interfaces batch_interfaces phrasebook_interfaces)
  target_compile_definitions(${target} PRIVATE FAKE_${upper}=1 FAKE_FACTORY=${factory})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${plugin} LIBRARY_OUTPUT_DIRECTORY ${folder})
endfunction()

# vantu_test_needs_data(<test>): the test loads the Data library (the shared settings-file
# server) as the program does. The folder of the Data library may come later in the build, so
# the dependency is made once every folder has been read.
function(vantu_test_needs_data test)
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _vantu_depend_on_data \"${test}\")")
endfunction()
function(_vantu_depend_on_data test)
  if(TARGET ${test})
    add_dependencies(${test} Data)
  endif()
endfunction()

# vantu_fpc_peer(<test> <program> <define>): a small Free Pascal program of the test's folder,
# "<program>.pas", built beside the test as an independent reader of our files; the test gets
# its path in the compile definition <define>, empty when fpc is missing (the test then says so).
# The peers share the unit streampeer of platform/testing.
function(vantu_fpc_peer test program define)
  if(NOT TARGET ${test})
    return()
  endif()
  find_program(VANTU_FPC fpc)
  set(peer "")
  if(VANTU_FPC)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/fpc)
    set(peer ${dir}/${program})
    add_custom_command(
      OUTPUT ${peer}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${VANTU_FPC} -v0 -O1 -FE${dir} -FU${dir} -Fu${PROJECT_SOURCE_DIR}/platform/testing
              ${CMAKE_CURRENT_SOURCE_DIR}/${program}.pas
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${program}.pas
              ${PROJECT_SOURCE_DIR}/platform/testing/streampeer.pas
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      COMMENT "Building the Free Pascal peer ${program}"
      VERBATIM)
    add_custom_target(${test}_${program} DEPENDS ${peer})
    add_dependencies(${test} ${test}_${program})
  endif()
  target_compile_definitions(${test} PRIVATE ${define}="${peer}")
endfunction()

# The folder of the libraries that exist only for the tests (fake component classes, test
# plug-ins): never the program folder, so that no fake can stand in for a part of the program.
set(VANTU_TEST_FAKES_DIR ${CMAKE_BINARY_DIR}/test-fakes)

# vantu_test_fake_library(<target>): <target>, a shared library of test support, lands in the
# folder of the test fakes.
function(vantu_test_fake_library target)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VANTU_TEST_FAKES_DIR})
endfunction()

# vantu_program_links(<target> <folder> <library>...): the target <target> links the program's
# libraries (CMake targets of the program folder) into <folder>, a program folder of tests below
# the program folder, as "../<library>.so": a test program there loads the real libraries by the
# paths the program uses, beside the test plug-ins built into <folder>.
function(vantu_program_links target folder)
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder})
  foreach(library IN LISTS ARGN)
    file(RELATIVE_PATH link ${folder} ${VANTU_PROGRAM_DIR}/${library}.so)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E create_symlink ${link} ${folder}/${library}.so)
  endforeach()
  add_custom_target(${target} ${commands} VERBATIM)
  add_dependencies(${target} ${ARGN})
endfunction()

# vantu_run_from(<program> <folder> <links>): <program>, a test program or a helper it starts,
# is built into and runs from <folder>, whose links to the program's libraries the target
# <links> (vantu_program_links) makes.
function(vantu_run_from program folder links)
  if(NOT TARGET ${program})
    return()
  endif()
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  add_dependencies(${program} ${links})
  if(TEST ${program})
    set_tests_properties(${program} PROPERTIES WORKING_DIRECTORY ${folder})
  endif()
endfunction()

# The program folder of the tests that print through the driver engine's test family, built as
# the plug-in "GodexDriver.so" of a family no real driver serves yet (drivers/engine/testing).
set(VANTU_TEST_DRIVER_DIR ${VANTU_PROGRAM_DIR}/test-driver-tests)

# vantu_program_folder_manifest(<file>): every shared library of the build, one line each,
# "<file name>;<folder of its CMakeLists.txt>;<output folder>", for the check that the program
# folder holds no test support (scripts/check-program-folder.py).
function(_vantu_collect_libraries dir out)
  set(lines "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "SHARED_LIBRARY" AND NOT type STREQUAL "MODULE_LIBRARY")
      continue()
    endif()
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
      set(name ${target})
    endif()
    get_target_property(prefix ${target} PREFIX)
    if(prefix STREQUAL "prefix-NOTFOUND")
      set(prefix "lib")
    endif()
    get_target_property(suffix ${target} SUFFIX)
    if(suffix STREQUAL "suffix-NOTFOUND")
      set(suffix ".so")
    endif()
    get_target_property(output ${target} LIBRARY_OUTPUT_DIRECTORY)
    if(NOT output)
      set(output ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
    endif()
    get_target_property(source ${target} SOURCE_DIR)
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND lines "${prefix}${name}${suffix};${source};${output}\n")
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _vantu_collect_libraries(${subdir} sublines)
    string(APPEND lines "${sublines}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
function(vantu_program_folder_manifest file)
  _vantu_collect_libraries(${PROJECT_SOURCE_DIR} lines)
  file(WRITE ${file} "${lines}")
endfunction()

# Test libraries that earlier builds put into the program folder go, so that no stale fake
# stays where the program loads its libraries.
foreach(_stale CommonTestComponents.so PrintJobFakes.so ComTestComponent.so ComTestPlugin.so
               platform_com_tests GodexDriver.so drivers_engine_tests printengine_tests
               printjobs_tests printengine_native_benchmark native_print_child)
  file(REMOVE ${VANTU_PROGRAM_DIR}/${_stale})
endforeach()
