# vantu_odr_check(<target> <source folder>): a target of ALL that fails the build when one
# qualified class name is defined twice in the folder's sources (scripts/check-odr.py). Two
# layouts under one name link without a word, also across plug-ins that share a record, and
# break at run time; a test of the check alone would let such a tree build.
function(vantu_odr_check target root)
  add_custom_target(${target} ALL
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts/check-odr.py ${root}
    COMMENT "Checking that every class name has one definition"
    VERBATIM)
endfunction()
