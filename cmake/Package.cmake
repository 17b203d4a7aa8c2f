# `cpack -G DEB` in a build tree makes a Debian package of what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME ventilon)
set(CPACK_PACKAGE_VENDOR "Ventilon developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VENTILON_SUMMARY}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ventilon)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A training game for logic classes; "games" would want the program in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VENTILON_MAINTAINER})
if(VENTILON_WEBSITE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VENTILON_WEBSITE})
endif()
# The first line is the synopsis above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Switches feed current through pipes and logic gates (NOT, AND, OR, XOR,
implication, equivalence, half and full adder, RS trigger) to mechanisms
whose platforms hold a crystal; switch the current so that the crystal drops
platform by platform onto the cushion. Ten levels, a records table, and a
scheme designer with its own editor for writing levels. The user interface
is in ${VENTILON_LANGUAGES}.")
# Library dependencies are worked out from the programs; the window needs Qt's platform plugins
# and the fonts the pictures and texts are drawn in, which no library link shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)
