# What a Debian system expects beside the program, and the Debian package.
#
#   cmake --build build --target package     (or: cd build && cpack)
#
# makes build/blgrowth_<version>_<arch>.deb. Included by the top-level
# CMakeLists.txt; needs nothing at configure time beyond CMake itself.
include(GNUInstallDirs)

set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})
set(packaged ${CMAKE_BINARY_DIR}/packaging)
set(metainfo_id org.example.blgrowth)

# Debian compresses manual pages and changelogs, without names or times in
# the gzip header, so that the same sources give the same package.
add_custom_command(
  OUTPUT ${packaged}/blgrowth.1.gz ${packaged}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packaged}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/assets/blgrowth.1 > ${packaged}/blgrowth.1.gz
  COMMAND gzip -9n -c ${packaging_dir}/changelog > ${packaged}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/blgrowth.1 ${packaging_dir}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(compressed_docs ALL DEPENDS ${packaged}/blgrowth.1.gz ${packaged}/changelog.gz)

install(FILES ${packaged}/blgrowth.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/assets/${metainfo_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/copyright ${packaged}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page is made from --help and --version by help2man, and kept in
# the sources so that building needs no help2man:
#   cmake --build build --target manpage
# Its one-line name, here and in the check that it is up to date
# (Package.ManualPageMatchesHelp).
set(BLGROWTH_MANPAGE_NAME "show how boundary layers grow between two parallel plates")
find_program(HELP2MAN help2man)
if(HELP2MAN)
  add_custom_target(manpage
    COMMAND ${HELP2MAN} --no-info --section=1 "--name=${BLGROWTH_MANPAGE_NAME}"
            --output=${PROJECT_SOURCE_DIR}/assets/blgrowth.1 $<TARGET_FILE:blgrowth>
    DEPENDS blgrowth
    COMMENT "Writing assets/blgrowth.1 from blgrowth --help")
endif()

# ---------------------------------------------------------------- the package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blgrowth)
set(CPACK_PACKAGE_VENDOR "The blgrowth authors")
set(CPACK_PACKAGE_CONTACT "The blgrowth authors <blgrowth@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "boundary-layer growth between two parallel plates")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop program for teaching fluid mechanics: pick one of sixteen fluids,
set the plate gap and the inlet velocity, and see how the boundary layers grow
along both walls of the channel, where the flow turns transitional and
turbulent, and where it becomes fully developed (the entry length). The figure
can be saved as PNG, SVG or PDF and the data as CSV, and the same results are
available from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # blgrowth_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts are what the window and
# the figure are drawn in: DejaVu Sans in the plot, "Times" (Nimbus Roman)
# in the labels.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-urw-base35")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
