# `cmake --install` lays the game out as a desktop expects: the program in bin, its assets in share/quib-hearts, which
# the program finds from where it lies itself, and the menu entry and its icon where desktops look for them.

include(GNUInstallDirs)

install(TARGETS quib-hearts RUNTIME)
# The fonts are links to those of the system's font packages, and stay links.
install(DIRECTORY ${QUIB_ASSETS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quib-hearts)
install(FILES assets/quib-hearts.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUIB_ASSETS}/art/window-icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quib-hearts.svg)

# The way from the installed program to the folder that holds its assets' folder, such as "../share".
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE binaries)
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE data)
cmake_path(RELATIVE_PATH data BASE_DIRECTORY ${binaries})
target_compile_definitions(platform PRIVATE QUIB_DATA_FROM_PROGRAM="${data}")
