# For a cross build: the build-time producers (pattern tables, book compiler, embedding)
# are built for the build machine as a nested native build of this project configured
# with PENTAD_PRODUCERS_ONLY, and imported under their usual target names, so the
# resource commands run them as in a native build. The nested build is the default
# build command of ExternalProject: under a Makefile generator that is $(MAKE), a
# recursive make that shares the parent's job slots (a plain `cmake --build` there
# would run serially, its make cut off from the jobserver).
include(ExternalProject)
set(HOST_PRODUCERS_DIR ${CMAKE_BINARY_DIR}/host-producers)
set(HOST_PRODUCERS pattern_producer book_compiler embed_resources)
set(HOST_PRODUCER_FILES)
foreach(tool ${HOST_PRODUCERS})
  list(APPEND HOST_PRODUCER_FILES ${HOST_PRODUCERS_DIR}/${tool})
endforeach()
ExternalProject_Add(host_producers
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${HOST_PRODUCERS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPENTAD_PRODUCERS_ONLY=ON -DPENTAD_TESTS=OFF -DPENTAD_BENCH=OFF
             -DCMAKE_TOOLCHAIN_FILE=
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${HOST_PRODUCER_FILES})
foreach(tool ${HOST_PRODUCERS})
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${HOST_PRODUCERS_DIR}/${tool})
  add_dependencies(${tool} host_producers)
endforeach()
