# Runs orvek-bench-signature and compares its line with the committed signature.
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orvek-bench-signature failed (${rc})")
endif()
file(READ ${EXPECTED} expected)
string(STRIP "${out}" out)
string(STRIP "${expected}" expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "bench signature changed:\n  now      ${out}\n  expected ${expected}\n"
                      "A change that alters a decision updates bench/signature.txt and says why.")
endif()
message(STATUS "${out}")
