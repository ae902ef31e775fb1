# pw_library(<target> SOURCES <file>... [PUBLIC <lib>...] [PRIVATE <lib>...])
#
# One static library per source folder, the folder this is called from. The sources are
# listed explicitly, so a missing one fails the configure.
#
# Headers are reached as "<folder under src>/Name.hpp", but src/ itself is on no include
# path: each library gets an include root of its own under the build folder, holding links
# to its folder's public headers (the *.hpp files directly in the folder), and a private
# root holding its detail/ headers. A target sees the public roots of the libraries it
# links (PUBLIC ones transitively) and nothing else, so including a header of a folder the
# target does not link fails to build. PUBLIC and PRIVATE name exactly the libraries whose
# headers the folder includes: PUBLIC those its public headers include.
#
# DETAIL_IN_PUBLIC_HEADERS: a public header holds detail/ types by value, so the users'
# compilers must find them too; their code still may not include them (scripts/check-layers
# refuses any include of another folder's detail/).
function(pw_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DETAIL_IN_PUBLIC_HEADERS" "" "SOURCES;PUBLIC;PRIVATE")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pw_library(${target}): unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "pw_library(${target}): no SOURCES")
  endif()
  add_library(${target} STATIC ${arg_SOURCES})
  target_link_libraries(${target} PUBLIC pw_options ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

  file(RELATIVE_PATH folder ${PW_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_root ${CMAKE_BINARY_DIR}/include/${target})
  set(private_root ${CMAKE_BINARY_DIR}/include-detail/${target})
  file(REMOVE_RECURSE ${public_root} ${private_root})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.hpp)
  file(GLOB detail_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} detail/*.hpp)
  file(MAKE_DIRECTORY ${public_root}/${folder})
  foreach(header IN LISTS headers)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public_root}/${folder}/${header}
      SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${public_root})
  if(detail_headers)
    file(MAKE_DIRECTORY ${private_root}/${folder}/detail)
    foreach(header IN LISTS detail_headers)
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${private_root}/${folder}/${header}
        SYMBOLIC)
    endforeach()
    if(arg_DETAIL_IN_PUBLIC_HEADERS)
      target_include_directories(${target} PUBLIC ${private_root})
    else()
      target_include_directories(${target} PRIVATE ${private_root})
    endif()
  endif()
  set_property(TARGET ${target} PROPERTY PW_DETAIL_ROOT ${private_root})
endfunction()

# pw_test_detail(<test target> <library>): lets a test of a folder include its detail/
# headers, which no other target sees.
function(pw_test_detail test_target library)
  get_target_property(root ${library} PW_DETAIL_ROOT)
  target_include_directories(${test_target} PRIVATE ${root})
endfunction()
