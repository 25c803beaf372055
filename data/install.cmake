# Desktop integration of an installed program: the desktop entry, the MIME type of .qbt files,
# the program's and the documents' icons in the hicolor theme, and the AppStream metainfo.
include(GNUInstallDirs)

set(_terevin_data ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${_terevin_data}/terevin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_terevin_data}/terevin-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME terevin.xml)
install(FILES ${_terevin_data}/pl.terevin.Terevin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(_terevin_icon IN ITEMS terevin:apps application-x-terevin:mimetypes)
    string(REPLACE ":" ";" _terevin_icon ${_terevin_icon})
    list(GET _terevin_icon 0 _terevin_name)
    list(GET _terevin_icon 1 _terevin_context)
    set(_terevin_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${_terevin_data}/icons/${_terevin_name}.svg
        DESTINATION ${_terevin_theme}/scalable/${_terevin_context})
    foreach(_terevin_size IN ITEMS 48 256)
        install(FILES ${_terevin_data}/icons/${_terevin_name}-${_terevin_size}.png
            DESTINATION ${_terevin_theme}/${_terevin_size}x${_terevin_size}/${_terevin_context}
            RENAME ${_terevin_name}.png)
    endforeach()
endforeach()
