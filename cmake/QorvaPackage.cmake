# Installs the export of every qorva_library, the package config and its version file, and the
# framework's own files (the bundled font and its licence) under share/qorva.
include(CMakePackageConfigHelpers)

install(EXPORT QorvaTargets NAMESPACE Qorva:: DESTINATION ${QORVA_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QorvaConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QorvaConfig.cmake
  INSTALL_DESTINATION ${QORVA_INSTALL_CMAKEDIR}
  PATH_VARS QORVA_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QorvaConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QorvaConfig.cmake ${PROJECT_BINARY_DIR}/QorvaConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/QorvaDependencies.cmake ${QORVA_PACKAGE_MODULES}
        DESTINATION ${QORVA_INSTALL_CMAKEDIR})

# The same files in the build tree, where programs built here look for them (platform/render's
# Font::bundled walks up from the running program to share/qorva).
set(QORVA_FONT_FILES ${PROJECT_SOURCE_DIR}/assets/fonts/DejaVuSans.ttf
                     ${PROJECT_SOURCE_DIR}/assets/fonts/DejaVuSans-LICENSE.txt)
install(FILES ${QORVA_FONT_FILES} DESTINATION ${QORVA_INSTALL_DATADIR}/fonts)
foreach(f IN LISTS QORVA_FONT_FILES)
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${PROJECT_BINARY_DIR}/${QORVA_INSTALL_DATADIR}/fonts/${name} COPYONLY)
endforeach()
