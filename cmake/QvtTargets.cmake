# Include layout: users include the library's headers as "qvt/<folder>/<header>.h", from the
# source tree (through a link in the build tree) as from an installed prefix, so that no generic
# folder name such as "platform/" enters a user's include path.
set(QVT_BUILD_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${QVT_BUILD_INCLUDE_DIR})
if(NOT EXISTS ${QVT_BUILD_INCLUDE_DIR}/qvt)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src ${QVT_BUILD_INCLUDE_DIR}/qvt SYMBOLIC)
endif()
# The library's own sources may also name headers from the source folders directly; this
# reaches only the targets of this project, never its users.
include_directories(${PROJECT_SOURCE_DIR}/src)

include(GNUInstallDirs)

# qvt_library(<target> <export name>): gives a library of this project its public include
# directory, C++20 for its users, an alias Qvt::<export name> and a place in the export set.
set_property(GLOBAL PROPERTY QVT_EXPORTED_TARGETS "")
function(qvt_library TARGET EXPORT_NAME)
  get_target_property(TYPE ${TARGET} TYPE)
  if(TYPE STREQUAL "INTERFACE_LIBRARY")
    set(SCOPE INTERFACE)
  else()
    set(SCOPE PUBLIC)
  endif()
  target_include_directories(${TARGET} ${SCOPE}
    $<BUILD_INTERFACE:${QVT_BUILD_INCLUDE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${TARGET} ${SCOPE} cxx_std_20)
  set_target_properties(${TARGET} PROPERTIES EXPORT_NAME ${EXPORT_NAME})
  add_library(Qvt::${EXPORT_NAME} ALIAS ${TARGET})
  set_property(GLOBAL APPEND PROPERTY QVT_EXPORTED_TARGETS ${TARGET})
endfunction()
