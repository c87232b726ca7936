# Most of a clean build's time goes into what every file compiles again:
# the toolkit's and the test framework's inline code, and under the
# sanitizers its instrumentation. Compiling the files of a library or a test
# program sixteen at a time (one generated file that includes them) more
# than halves a clean build on a small machine; sixteen take about a
# quarter less than eight, at the cost of a slower rebuild of one edited
# file. Files with flags of their own stay single, as CMake keeps them out
# of the batches. A file-local name (an anonymous namespace, a static
# function) must therefore be unique within its library or test program.
# ORVANE_UNITY=OFF compiles file by file, for the quickest rebuild of one
# edited file.
option(ORVANE_UNITY "Compile the sources of each library and test program in batches" ON)

function(orvane_unity target)
  if(ORVANE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # Every file of a batch is an included file to the compiler, which then
    # warns of each test fixture kept in an anonymous namespace as if a
    # header declared it.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
