# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers

# Run at install time, when the prefix is known (a .deb installs to another prefix than a
# configure names): writes the reefwise launcher and the desktop entry, which name the
# installed program and catalogue in full, and the launcher the version it prints. Set
# before this runs: REEFWISE_PACKAGING_SOURCE, REEFWISE_LIBDIR, REEFWISE_DATADIR,
# REEFWISE_DESKTOP_ID and REEFWISE_VERSION.

# The two files hold these paths as plain text, unquoted in the desktop entry: a prefix
# with blanks, quotes or shell characters is refused rather than written half-escaped.
if(NOT CMAKE_INSTALL_PREFIX MATCHES "^/[A-Za-z0-9_./+-]*$")
  message(FATAL_ERROR "Install prefix \"${CMAKE_INSTALL_PREFIX}\": only letters, digits and _ . / + - are supported")
endif()

set(REEFWISE_PROGRAM "${CMAKE_INSTALL_PREFIX}/${REEFWISE_LIBDIR}/reefwise")
set(REEFWISE_CATALOGUE_FOLDER "${CMAKE_INSTALL_PREFIX}/${REEFWISE_DATADIR}")
set(REEFWISE_LAUNCHER "${CMAKE_INSTALL_PREFIX}/bin/reefwise")

set(launcher "$ENV{DESTDIR}${REEFWISE_LAUNCHER}")
message(STATUS "Installing: ${launcher}")
configure_file("${REEFWISE_PACKAGING_SOURCE}/reefwise-launcher.in" "${launcher}" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(desktop_entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${REEFWISE_DESKTOP_ID}.desktop")
message(STATUS "Installing: ${desktop_entry}")
configure_file("${REEFWISE_PACKAGING_SOURCE}/${REEFWISE_DESKTOP_ID}.desktop.in" "${desktop_entry}" @ONLY)

# Listed with the other installed files, so that the install manifest names them too.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${launcher}" "${desktop_entry}")
