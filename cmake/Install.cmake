# cmake --install: programs and libraries in lib/orvena-7, the read-only data
# (pictures, sounds, help, the schema and the defaults of a user's working
# folder) in share/orvena-7, desktop entries, icons and AppStream metadata
# where the desktop looks for them.
include_guard(GLOBAL)

set(ORVENA_INSTALL_PROGRAMS "lib/orvena-7")
set(ORVENA_INSTALL_DATA "share/orvena-7")
set(ORVENA_ICON_DIR "${ORVENA_STAGE_DIR}/icons")

# What a user's working folder starts from: a fresh database and settings,
# made apart from the stage's own, which hold the developer's lessons.
set(ORVENA_DEFAULTS_DIR "${CMAKE_BINARY_DIR}/defaults")
add_custom_target(install_defaults ALL
  COMMAND "${CMAKE_COMMAND}" -DSQLITE3=${ORVENA_SQLITE3}
          -DSCHEMA=${CMAKE_SOURCE_DIR}/report/schema.sql
          -DDB=${ORVENA_DEFAULTS_DIR}/user_data
          -DINI=${ORVENA_DEFAULTS_DIR}/orvena.ini
          -P ${CMAKE_SOURCE_DIR}/cmake/StageUserData.cmake
  COMMENT "Making the defaults of a user's working folder"
  VERBATIM)

install(TARGETS VoxMenu drvsetup drvstore RUNTIME DESTINATION ${ORVENA_INSTALL_PROGRAMS})
install(TARGETS sessreport RUNTIME DESTINATION ${ORVENA_INSTALL_PROGRAMS}/sessreport)
install(TARGETS OrvenaSoundProcessor VoxSound orvena_system orvena_forms orvena_usblink orvena_audio
        LIBRARY DESTINATION ${ORVENA_INSTALL_PROGRAMS})
install(FILES installer/SiUSBXp.inf DESTINATION ${ORVENA_INSTALL_PROGRAMS})

# Every data file the build staged, by kind; programs, libraries and the
# stage's own database and settings stay behind.
install(DIRECTORY "${ORVENA_STAGE_DIR}/" DESTINATION ${ORVENA_INSTALL_DATA}
        FILES_MATCHING
        PATTERN "*.bmp" PATTERN "*.BMP" PATTERN "*.jpg" PATTERN "*.png" PATTERN "*.wav"
        PATTERN "*.html" PATTERN "*.css" PATTERN "*.chm"
        PATTERN "sessreport" EXCLUDE)
install(FILES report/schema.sql DESTINATION ${ORVENA_INSTALL_DATA})
install(FILES "${ORVENA_DEFAULTS_DIR}/orvena.ini" "${ORVENA_DEFAULTS_DIR}/user_data"
        DESTINATION ${ORVENA_INSTALL_DATA}/defaults)

# Desktop integration.
install(FILES cmake/desktop/orvena-7.desktop cmake/desktop/orvena-7-report.desktop
        DESTINATION share/applications)
install(FILES cmake/desktop/org.orvena7.Orvena7.metainfo.xml DESTINATION share/metainfo)
foreach(size 48 64 128 256)
  install(FILES "${ORVENA_ICON_DIR}/${size}/orvena-7.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${ORVENA_ICON_DIR}/orvena-7.svg" DESTINATION share/icons/hicolor/scalable/apps)
# drvsetup runs as root through pkexec, which wants its absolute path.
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(ORVENA_DRVSETUP \"\${prefix}/${ORVENA_INSTALL_PROGRAMS}/drvsetup\")
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/desktop/orvena-7-drvsetup.desktop.in\"
                 \"\$ENV{DESTDIR}\${prefix}/share/applications/orvena-7-drvsetup.desktop\" @ONLY)
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/desktop/org.orvena7.drvsetup.policy.in\"
                 \"\$ENV{DESTDIR}\${prefix}/share/polkit-1/actions/org.orvena7.drvsetup.policy\" @ONLY)
")
# Short names on the path, for a terminal and for the menu entries.
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${ORVENA_INSTALL_PROGRAMS}/VoxMenu \"\${bin}/orvena-7\" SYMBOLIC)
  file(CREATE_LINK ../${ORVENA_INSTALL_PROGRAMS}/sessreport/sessreport \"\${bin}/orvena-7-report\" SYMBOLIC)
")

add_test(NAME InstallLayout
         COMMAND "${CMAKE_SOURCE_DIR}/cmake/tests/install-test.sh" "${CMAKE_BINARY_DIR}" "${ORVENA_SQLITE3}")
set_tests_properties(InstallLayout PROPERTIES TIMEOUT 120)
add_test(NAME PackagePurge
         COMMAND "${CMAKE_SOURCE_DIR}/cmake/tests/postrm-test.sh" "${CMAKE_SOURCE_DIR}/cmake/debian/postrm")
