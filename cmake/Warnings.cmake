function(gs_enable_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # A dropped Subscription unregisters on the spot, so discarding one is always a bug.
  target_compile_options(${target} PRIVATE -Werror=unused-result)
  # GCC 12's optimiser reports out-of-bounds accesses inside std::variant and std::vector copies
  # that cannot happen (known false positives at -O2); they would bury real warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()
