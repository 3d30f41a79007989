# cpack: the Debian package orvena-7_<version>_amd64.deb of what cmake --install puts
# under /usr. Its dependencies are read from the programs (dpkg-shlibdeps).
include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvena-7)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Orvena-7")
set(CPACK_PACKAGE_CONTACT "Orvena-7 maintainers <maintainers@orvena7.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "speech therapy trainer with voice biofeedback")
# CPack puts the summary before this as the synopsis line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A child's voice, picked up by the signal-processing unit or the computer's\n"
    "microphone, drives short full-screen picture exercises; every exercise\n"
    "records its statistics and the report program writes an RTF report.\n"
    "The unit's serial port is opened by the user at the seat once drvsetup\n"
    "(in the menu) has installed its udev rule, or by members of group dialout.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries beside the programs are no other package's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${ORVENA_STAGE_DIR}")
# The fonts the windows are laid out for, and a sans-serif face for the
# default one: with Liberation alone fontconfig answers "sans-serif" with
# Liberation Mono, and every message box and button is set in it. udev and
# pkexec for drvsetup.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev, pkexec, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_LDCONFIG OFF)
# Purging the package also removes the access rules drvsetup installed.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/cmake/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What every Debian package carries in its documentation folder.
set(orvena_doc "${CMAKE_BINARY_DIR}/package-doc")
file(MAKE_DIRECTORY "${orvena_doc}")
string(TIMESTAMP orvena_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${orvena_doc}/changelog"
     "orvena-7 (${PROJECT_VERSION}) stable; urgency=medium\n\n"
     "  * Package built from the project's CMake install rules.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${orvena_date}\n")
add_custom_command(OUTPUT "${orvena_doc}/changelog.gz"
  COMMAND gzip -9nkf "${orvena_doc}/changelog"
  DEPENDS "${orvena_doc}/changelog" VERBATIM)
add_custom_target(package_doc ALL DEPENDS "${orvena_doc}/changelog.gz")
install(FILES cmake/desktop/copyright "${orvena_doc}/changelog.gz"
        DESTINATION share/doc/orvena-7)

include(CPack)
