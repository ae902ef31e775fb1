# Installing the game as a desktop application, and its Debian package:
#   cmake --install build/release --prefix P    -> P/bin/paperwing, P/share/paperwing/content,
#     the desktop entry, the icons, the AppStream metadata and the manual page
#   (cd build/release && cpack -G DEB)          -> paperwing_<version>_<arch>.deb
# The program finds its content at ../share/paperwing/content from its own folder, so a
# moved prefix still plays.
set(PW_APP_ID "org.paperwing.Paperwing" CACHE STRING "The game's desktop application id")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(pw_share ${CMAKE_BINARY_DIR}/share)
configure_file(${CMAKE_SOURCE_DIR}/packaging/paperwing.desktop.in
  ${pw_share}/applications/${PW_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/paperwing.metainfo.xml.in
  ${pw_share}/metainfo/${PW_APP_ID}.metainfo.xml @ONLY)

# The icons, drawn from the logo by the game's own code.
set(pw_icon_stamp ${pw_share}/icons/hicolor/scalable/apps/${PW_APP_ID}.svg)
add_custom_command(OUTPUT ${pw_icon_stamp}
  COMMAND pw_make_icons ${pw_share}/icons ${PW_APP_ID}
  DEPENDS pw_make_icons
  COMMENT "Drawing the desktop icons")
# The manual page, from the program's own --help and the key bindings.
set(pw_man ${pw_share}/man/man6/paperwing.6)
add_custom_command(OUTPUT ${pw_man}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pw_share}/man/man6
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_manpage.py $<TARGET_FILE:paperwing>
    ${CMAKE_SOURCE_DIR}/content/input/bindings.json ${pw_man}
  DEPENDS paperwing ${CMAKE_SOURCE_DIR}/tools/make_manpage.py
    ${CMAKE_SOURCE_DIR}/content/input/bindings.json
  COMMENT "Writing the manual page")
add_custom_target(pw_desktop_files ALL DEPENDS ${pw_icon_stamp} ${pw_man})

install(TARGETS paperwing RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/paperwing/content)
install(DIRECTORY ${pw_share}/icons/ DESTINATION share/icons)
install(FILES ${pw_share}/applications/${PW_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${pw_share}/metainfo/${PW_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${pw_man} DESTINATION share/man/man6)

set(CPACK_PACKAGE_NAME paperwing)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Paperwing developers")
set(CPACK_PACKAGE_CONTACT "The Paperwing developers <games@paperwing.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 3D arcade flight game")
set(CPACK_PACKAGE_DESCRIPTION "Take off from the runway, fly through the level and collect\
 the glowing spheres that refill the burning fuel tank.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The fonts are found through fontconfig at run time, so no shared library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fontconfig")
include(CPack)
