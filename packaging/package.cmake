# The Debian package: cmake --build build --target package makes terevin_<version>_<arch>.deb
# with everything `cmake --install` puts under the prefix /usr, the copyright file and the
# changelog. Its dependencies are those dpkg-shlibdeps finds in the binaries, plus what no
# library link reveals: the browser engine's helper process, the platform plugins of Qt and the
# font the templates print with. The Polish dictionary of the spelling check is recommended.
set(_terevin_doc ${CMAKE_INSTALL_DATADIR}/doc/terevin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${_terevin_doc})

# Debian wants the changelog and the manual page compressed without a time stamp, so that
# builds are reproducible.
find_program(TEREVIN_GZIP gzip REQUIRED)
set(_terevin_compressed)
foreach(_terevin_file IN ITEMS changelog terevin.1)
    set(_terevin_gz ${CMAKE_BINARY_DIR}/packaging/${_terevin_file}.gz)
    add_custom_command(OUTPUT ${_terevin_gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND ${TEREVIN_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/${_terevin_file} > ${_terevin_gz}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_terevin_file}
        VERBATIM)
    list(APPEND _terevin_compressed ${_terevin_gz})
endforeach()
add_custom_target(terevin_packaging_docs ALL DEPENDS ${_terevin_compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${_terevin_doc})
install(FILES ${CMAKE_BINARY_DIR}/packaging/terevin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME terevin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Zespół Terevin <terevin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the documentation of an accident at work")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Terevin is a Polish desktop editor in which the person who documents an\n"
    "accident at work prepares the accident card (Karta wypadku), the protocol\n"
    "(Protokół wypadku) and the statistical card Z-KW, with worksheets for the\n"
    "circumstances and the causes. The whole documentation is one .qbt file;\n"
    "each form is printed, saved as a PDF or exported to HTML.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The register of accidents keeps its database through Qt SQL's drivers, plugins that no link
# reveals either: SQLite always, PostgreSQL for a register that a team shares. The spelling check
# works only with the Polish dictionary, which nothing links either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin, qt6-qpa-plugins, fonts-dejavu-core, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6sql6-psql, hunspell-pl")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
