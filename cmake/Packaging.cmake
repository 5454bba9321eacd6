# `make package`: a Debian package of Tablescope (the programs, the Access reader, the desktop
# files), its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tablescope)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tablescope developers <tablescope@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Browse and query Access databases")
set(CPACK_PACKAGE_DESCRIPTION
    "Tablescope opens Access databases (.mdb, .accdb) read-only and SQLite files, lists their tables\n"
    "and fields, runs typed Access SQL into a grid and builds queries by clicking. Its command line\n"
    "runs a statement into CSV or copies a database into a new SQLite file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by dpkg-shlibdeps: the platform plugins of Qt.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
