# The interfaces of the plug-ins loaded by file name, and of the component libraries created
# by class identifier, that the binding below serves.
set(VANTU_PLUGIN_INTERFACES format_interfaces backup_interfaces chronicle_interfaces
    audit_interfaces batch_interfaces phrasebook_interfaces)
set(VANTU_COMPONENT_INTERFACES tablestore_interfaces accesscontrol_interfaces
    design_interfaces importsetup_interfaces)

# Settings files, registry, component and plug-in binding, printer selection and the format
# record: the part of the common foundation that reaches other libraries.
add_library(common_settings STATIC
  zFormatData.cpp
  zRegistry.cpp
  zVntRegistry.cpp
  zColorText.cpp
  zSettingsLog.cpp
  IniFileInterface.cpp
  KeptSettings.cpp
  zAppIniFile_Ge.cpp
  zVntIniFile.cpp
  VntInterfaceFactory.cpp
  DynamicIntFactory.cpp
  VantuInterface.cpp
  zInit.cpp
  zPrinterFonts.cpp
)
target_include_directories(common_settings PUBLIC ${PROJECT_SOURCE_DIR})
# Its headers name the other libraries' interfaces by declaration only, but for the settings
# file and the printer holder; a caller links the interfaces it includes.
target_link_libraries(common_settings
  PUBLIC common platform_com data_interfaces printengine_interfaces Qt6::Core Qt6::Gui
  PRIVATE ${VANTU_COMPONENT_INTERFACES} ${VANTU_PLUGIN_INTERFACES}
          platform_path platform_text platform_numeric platform_inifile ${CMAKE_DL_LIBS})

if(VANTU_BUILD_TESTS)
  vantu_test(common_settings_tests
    SOURCES
      tests/zFormatDataTest.cpp
      tests/zRegistryTest.cpp
      tests/SettingsFilesTest.cpp
      tests/zVntIniFileTest.cpp
      tests/zPrinterFontsTest.cpp
      tests/zInitTest.cpp
    LIBS common_settings common common_testing platform_testing platform_path platform_ui
         platform_inifile)
  if(TARGET common_settings_tests)
    add_dependencies(common_settings_tests Data)
  endif()

  # The plug-in loader reads the program folder, so each of its tests runs from a folder of
  # its own that holds the plug-ins under the system's file names: one with every plug-in,
  # one with plug-ins that lack their factory and some that are missing altogether.
  set(_plugins_all ${VANTU_PROGRAM_DIR}/plugin-tests)
  set(_plugins_bad ${VANTU_PROGRAM_DIR}/plugin-missing-tests)
  foreach(_plugin Format Backup Chronicle Audit Batch Phrasebook ScanBridge)
    vantu_fake_plugin(common_fake_${_plugin} ${_plugin} ${_plugins_all})
  endforeach()
  foreach(_plugin Format Chronicle Batch Data)
    vantu_fake_plugin(common_nofactory_${_plugin} ${_plugin} ${_plugins_bad} NO_FACTORY)
  endforeach()

  vantu_test(common_plugin_tests
    SOURCES tests/DynamicIntFactoryTest.cpp tests/CoreIntfsTest.cpp
    LIBS common_settings common common_testing platform_testing platform_path
         ${VANTU_PLUGIN_INTERFACES} ${VANTU_COMPONENT_INTERFACES})
  vantu_test(common_plugin_missing_tests
    SOURCES tests/DynamicIntFactoryMissingTest.cpp
    LIBS common_settings common common_testing platform_testing platform_path platform_ui
         ${VANTU_PLUGIN_INTERFACES})
  if(TARGET common_plugin_tests)
    set_target_properties(common_plugin_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${_plugins_all})
    set_target_properties(common_plugin_missing_tests PROPERTIES
                          RUNTIME_OUTPUT_DIRECTORY ${_plugins_bad})
    add_dependencies(common_plugin_tests common_fake_Format common_fake_Backup
                     common_fake_Chronicle common_fake_Audit common_fake_Batch
                     common_fake_Phrasebook common_fake_ScanBridge)
    add_dependencies(common_plugin_missing_tests common_nofactory_Format
                     common_nofactory_Chronicle common_nofactory_Batch common_nofactory_Data)
  endif()
endif()
