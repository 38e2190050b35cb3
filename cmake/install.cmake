# Installing (cmake --install, prefix /usr/local unless chosen): the program with its
# Floss and Languages folders in a folder of its own under the library folder, where it
# finds them beside itself, and a link to it in bin; under share the desktop entry, the
# file types and the icon. Without DESTDIR (staging for a package) the install also
# refreshes the prefix's MIME and desktop-entry caches, so the file manager knows the
# types at once.

include(GNUInstallDirs)

set(KQV_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/KorvalentaQV)
set(KQV_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)

install(TARGETS KorvalentaQV RUNTIME DESTINATION ${KQV_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${KQV_BIN_DIR}/Floss DESTINATION ${KQV_INSTALL_PROGRAM_DIR}
        FILES_MATCHING PATTERN "*.tbl")
install(DIRECTORY ${KQV_BIN_DIR}/Languages DESTINATION ${KQV_INSTALL_PROGRAM_DIR}
        FILES_MATCHING PATTERN "*.lng")

# bin/KorvalentaQV: a relative link, so the installed tree may be moved or staged whole.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  file(RELATIVE_PATH KQV_LINK_TARGET "${CMAKE_INSTALL_FULL_BINDIR}"
       "${CMAKE_INSTALL_FULL_LIBDIR}/KorvalentaQV/KorvalentaQV")
  set(KQV_INSTALLED_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}/KorvalentaQV")
else()
  file(RELATIVE_PATH KQV_LINK_TARGET "/${CMAKE_INSTALL_BINDIR}" "/${KQV_INSTALL_PROGRAM_DIR}/KorvalentaQV")
  # Left for the install step: cmake --install --prefix may choose another prefix.
  set(KQV_INSTALLED_PROGRAM "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/KorvalentaQV")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK "${KQV_LINK_TARGET}" ${CMAKE_BINARY_DIR}/install/KorvalentaQV SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/KorvalentaQV DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry names the installed program by its full path, known only when the
# install runs; the build writes one for the configured prefix, which the tests check.
set(KQV_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/desktop/KorvalentaQV.desktop)
set(KQV_DESKTOP_INPUTS
  ${KQV_DESKTOP_DIR}/DesktopEntry.cmake ${KQV_DESKTOP_DIR}/KorvalentaQV.desktop.in
  ${KQV_DESKTOP_DIR}/KorvalentaQV.xml)
add_custom_command(
  OUTPUT ${KQV_DESKTOP_ENTRY}
  COMMAND ${CMAKE_COMMAND}
          -DKQV_DESKTOP_TEMPLATE=${KQV_DESKTOP_DIR}/KorvalentaQV.desktop.in
          -DKQV_MIME_PACKAGE=${KQV_DESKTOP_DIR}/KorvalentaQV.xml
          -DKQV_PROGRAM=${CMAKE_INSTALL_FULL_BINDIR}/KorvalentaQV
          -DKQV_DESKTOP_OUTPUT=${KQV_DESKTOP_ENTRY}
          -P ${KQV_DESKTOP_DIR}/DesktopEntry.cmake
  DEPENDS ${KQV_DESKTOP_INPUTS}
  COMMENT "Writing the desktop entry"
  VERBATIM)
add_custom_target(DESKTOP_ENTRY ALL DEPENDS ${KQV_DESKTOP_ENTRY})

install(CODE "
  set(KQV_DESKTOP_TEMPLATE \"${KQV_DESKTOP_DIR}/KorvalentaQV.desktop.in\")
  set(KQV_MIME_PACKAGE \"${KQV_DESKTOP_DIR}/KorvalentaQV.xml\")
  set(KQV_PROGRAM \"${KQV_INSTALLED_PROGRAM}\")
  set(KQV_DESKTOP_OUTPUT \"${CMAKE_BINARY_DIR}/install/KorvalentaQV.desktop\")
  include(\"${KQV_DESKTOP_DIR}/DesktopEntry.cmake\")
")
install(FILES ${CMAKE_BINARY_DIR}/install/KorvalentaQV.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KQV_DESKTOP_DIR}/KorvalentaQV.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${KQV_DESKTOP_DIR}/KorvalentaQV.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(data \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    if(IS_ABSOLUTE \"${CMAKE_INSTALL_DATADIR}\")
      set(data \"${CMAKE_INSTALL_DATADIR}\")
    endif()
    find_program(KQV_UPDATE_MIME_DATABASE update-mime-database)
    if(KQV_UPDATE_MIME_DATABASE)
      message(STATUS \"Updating the MIME database in \${data}/mime\")
      execute_process(COMMAND \"\${KQV_UPDATE_MIME_DATABASE}\" \"\${data}/mime\" OUTPUT_QUIET)
    endif()
    find_program(KQV_UPDATE_DESKTOP_DATABASE update-desktop-database)
    if(KQV_UPDATE_DESKTOP_DATABASE)
      execute_process(COMMAND \"\${KQV_UPDATE_DESKTOP_DATABASE}\" -q \"\${data}/applications\")
    endif()
  endif()
")

# The checkers come from scripts/deps.sh; a missing one fails its test, not the configure.
if(KQV_BUILD_TESTS)
  add_test(NAME desktop_entry_valid COMMAND desktop-file-validate ${KQV_DESKTOP_ENTRY})
  add_test(NAME mime_package_valid
           COMMAND xmllint --noout --dtdvalid ${KQV_DESKTOP_DIR}/mime-package.dtd ${KQV_DESKTOP_DIR}/KorvalentaQV.xml)
  add_test(NAME icon_well_formed COMMAND xmllint --noout ${KQV_DESKTOP_DIR}/KorvalentaQV.svg)
  # The types Qt's MIME database gives files, for the install test to compare with GLib's.
  add_executable(kqv_mime_type_of ${CMAKE_SOURCE_DIR}/tests/desktop/MimeTypeOf.cpp)
  target_link_libraries(kqv_mime_type_of PRIVATE Qt6::Core)
  add_test(NAME install_and_start
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/desktop/InstallTest.py ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR} $<TARGET_FILE:kqv_sample_files> $<TARGET_FILE:kqv_mime_type_of>)
  set_tests_properties(install_and_start PROPERTIES TIMEOUT 600)
endif()
