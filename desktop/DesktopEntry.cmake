# Writes the desktop entry: the template with the program's path in Exec and every file
# type of the MIME package's own in MimeType (an application type that begins with its
# comment), so the two lists cannot drift apart. The registered types the package only
# extends and the text types it names for other programs' files are not listed.
#   KQV_DESKTOP_TEMPLATE  the .desktop.in file
#   KQV_MIME_PACKAGE      the shared-mime-info package file
#   KQV_PROGRAM           absolute path of the installed program
#   KQV_DESKTOP_OUTPUT    the entry to write
# Runs as a script (cmake -P) at build time and is included by the install step.

# The program as the first word of Exec: quoted when it holds a character the entry's
# command line reserves, then with every backslash doubled for the entry's string escapes.
function(kqv_exec_program path out)
  if(path MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The program path '${path}' holds a line break or tab; no desktop entry can start it.")
  endif()
  set(arg "${path}")
  if(arg MATCHES "[ \"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" arg "${arg}")
    string(REPLACE "\"" "\\\"" arg "${arg}")
    string(REPLACE "`" "\\`" arg "${arg}")
    string(REPLACE "$" "\\$" arg "${arg}")
    set(arg "\"${arg}\"")
  endif()
  string(REPLACE "\\" "\\\\" arg "${arg}")
  string(REPLACE "%" "%%" arg "${arg}")
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()

function(kqv_write_desktop_entry)
  file(READ "${KQV_MIME_PACKAGE}" package)
  string(REGEX MATCHALL "<mime-type type=\"application/[^\"]+\">[ \t\r\n]*<comment>" elements "${package}")
  set(types "")
  foreach(element IN LISTS elements)
    string(REGEX REPLACE "^<mime-type type=\"([^\"]+)\">.*$" "\\1" type "${element}")
    string(APPEND types "${type};")
  endforeach()
  if(types STREQUAL "")
    message(FATAL_ERROR "${KQV_MIME_PACKAGE} defines no file type.")
  endif()
  kqv_exec_program("${KQV_PROGRAM}" KQV_EXEC)
  set(KQV_MIME_TYPES "${types}")
  configure_file("${KQV_DESKTOP_TEMPLATE}" "${KQV_DESKTOP_OUTPUT}" @ONLY)
endfunction()

kqv_write_desktop_entry()
