# Regenerates the prototype tables into WORK and compares them byte for
# byte with the committed ones in TABLES.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TABLEGEN} ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the table generator failed (${rc})")
endif()
foreach(name bessel gaussian legendre linph05 linph5 gauss6 gauss12)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    ${WORK}/${name}.tbl ${TABLES}/${name}.tbl RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "tables/${name}.tbl differs from the generator's output; "
                        "rebuild the target 'tables' and commit the result")
  endif()
endforeach()
