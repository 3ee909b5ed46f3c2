# Include layout: every header is included as "qvt/<folder>/<header>.h", the path it has under
# src/, in the library's own sources as in its users' code and in an installed prefix, so that no
# generic folder name such as "platform/" enters a user's include path.
set(QVT_SOURCE_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/src)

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
    $<BUILD_INTERFACE:${QVT_SOURCE_INCLUDE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${TARGET} ${SCOPE} cxx_std_20)
  set_target_properties(${TARGET} PROPERTIES EXPORT_NAME ${EXPORT_NAME})
  add_library(Qvt::${EXPORT_NAME} ALIAS ${TARGET})
  set_property(GLOBAL APPEND PROPERTY QVT_EXPORTED_TARGETS ${TARGET})
endfunction()
