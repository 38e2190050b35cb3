# Data beside the program: the thread tables of bin/Floss, generated from the colour
# facts in data/threads by the project's own tool, and the language files of bin/Languages.

add_executable(mkfloss ${CMAKE_SOURCE_DIR}/tools/mkfloss.cpp)
# The tool is part of the build, not of the program: keep it out of bin/.
set_target_properties(mkfloss PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

file(GLOB KQV_THREAD_FACTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/threads/*.csv)
set(KQV_FLOSS_TABLES
  DmcFls1.tbl DmcFls2.tbl DmcFls3.tbl AcadFls1.tbl
  AncFls1.tbl JpcFls1.tbl MadFls1.tbl AnwFls1.tbl DmlFls1.tbl AppFls1.tbl RajFls1.tbl
  PalKeys.tbl UrsaSmb.tbl)
list(TRANSFORM KQV_FLOSS_TABLES PREPEND ${KQV_BIN_DIR}/Floss/ OUTPUT_VARIABLE KQV_FLOSS_OUTPUTS)

add_custom_command(
  OUTPUT ${KQV_FLOSS_OUTPUTS}
  COMMAND mkfloss ${CMAKE_SOURCE_DIR}/data/threads ${KQV_BIN_DIR}/Floss
  DEPENDS mkfloss ${KQV_THREAD_FACTS}
  COMMENT "Generating the thread tables in bin/Floss"
  VERBATIM)

file(GLOB KQV_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Languages/*.lng)
set(KQV_LANGUAGE_OUTPUTS)
foreach(lng IN LISTS KQV_LANGUAGE_FILES)
  get_filename_component(name ${lng} NAME)
  add_custom_command(
    OUTPUT ${KQV_BIN_DIR}/Languages/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${lng} ${KQV_BIN_DIR}/Languages/${name}
    DEPENDS ${lng}
    COMMENT "Copying ${name} to bin/Languages"
    VERBATIM)
  list(APPEND KQV_LANGUAGE_OUTPUTS ${KQV_BIN_DIR}/Languages/${name})
endforeach()

add_custom_target(DATA ALL DEPENDS ${KQV_FLOSS_OUTPUTS} ${KQV_LANGUAGE_OUTPUTS})

# The program, the tests and the benchmarks are defined after this file is read; hook
# them up once the whole project is known.
function(kqv_depend_on_data)
  foreach(target IN ITEMS KorvalentaQV core_tests viewer_tests kqv_bench)
    if(TARGET ${target})
      add_dependencies(${target} DATA)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kqv_depend_on_data)
