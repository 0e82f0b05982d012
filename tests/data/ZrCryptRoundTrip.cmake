# Runs zr-crypt on a published vector and back, and checks that a wrong key fails cleanly.
# Inputs: ZR_CRYPT (the tool), DATA (tests/testdata/store), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expected_rc)
  execute_process(COMMAND ${ZR_CRYPT} ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "zr-crypt ${ARGN}: exit ${rc}, expected ${expected_rc}: ${err}")
  endif()
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

function(same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()

run(0 enc k3y ${DATA}/v4-plain.json ${WORK}/v4.bin)
same(${WORK}/v4.bin ${DATA}/v4-cipher.bin)
run(0 dec k3y ${DATA}/v4-cipher.bin ${WORK}/v4.json)
same(${WORK}/v4.json ${DATA}/v4-plain.json)

run(1 dec k3z ${DATA}/v4-cipher.bin ${WORK}/wrong.json)
if(NOT last_error MATCHES "cannot decrypt")
  message(FATAL_ERROR "a wrong key should say so, got: ${last_error}")
endif()
if(EXISTS ${WORK}/wrong.json)
  message(FATAL_ERROR "a failed decryption must not write its output")
endif()
run(1 dec k3y ${DATA}/no-such-file ${WORK}/none.json)
