# ORIVREG_SANITIZE builds every target of the tree (library, program, tests, tools) with the
# compiler's sanitizers, for instance -DORIVREG_SANITIZE="address;undefined". The tests then
# run with the options and the leak suppressions of tests/hardening (see scripts/run-tests.sh).
set(ORIVREG_SANITIZE "" CACHE STRING
    "Sanitizers to build with, a list such as address;undefined (empty: none)")

if(ORIVREG_SANITIZE)
    set(_orivreg_known_sanitizers address undefined leak)
    foreach(_sanitizer IN LISTS ORIVREG_SANITIZE)
        if(NOT _sanitizer IN_LIST _orivreg_known_sanitizers)
            message(FATAL_ERROR "ORIVREG_SANITIZE: unknown sanitizer '${_sanitizer}' "
                                "(known: ${_orivreg_known_sanitizers})")
        endif()
    endforeach()
    list(JOIN ORIVREG_SANITIZE "," _orivreg_sanitizers)
    # Frame pointers give whole stacks in the reports; a finding of undefined behaviour ends the
    # run like any other, so that a test cannot pass over it.
    add_compile_options(-fsanitize=${_orivreg_sanitizers} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${_orivreg_sanitizers})
    if("undefined" IN_LIST ORIVREG_SANITIZE)
        add_compile_options(-fno-sanitize-recover=undefined)
        add_link_options(-fno-sanitize-recover=undefined)
    endif()
    message(STATUS "Sanitizers: ${_orivreg_sanitizers}")
endif()
