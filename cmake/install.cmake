# What the package installs. Every .sql file of src/db (the schema, the demo company and the
# upgrade statements for databases made before a change) goes to share/horalis, so a new upgrade
# file is packaged without touching this list.
include(GNUInstallDirs)

set(HORALIS_SYSTEMD_UNIT_DIR "/lib/systemd/system" CACHE PATH "Where the systemd units go")

install(TARGETS horalis horalisctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB horalis_sql_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/db/*.sql)
install(FILES ${horalis_sql_files} ${HORALIS_FONTS_DAT} DESTINATION ${CMAKE_INSTALL_DATADIR}/horalis)

install(FILES ${HORALIS_DOC_DIR}/horalis.1 ${HORALIS_DOC_DIR}/horalisctl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${HORALIS_DOC_DIR}/horalis.ini.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES ${HORALIS_DOC_DIR}/horalisctl.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME horalisctl)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/horalis.ini DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/dist/systemd/horalis-importar@.service ${PROJECT_SOURCE_DIR}/dist/systemd/horalis-importar@.timer
        DESTINATION ${HORALIS_SYSTEMD_UNIT_DIR})
