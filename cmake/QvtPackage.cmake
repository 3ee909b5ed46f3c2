# The two targets users link: Qvt::Data, the Qt-free layers (string table, report data object
# and file, edit formats, number scanners), and Qvt::Widgets, the Qt controls and the item model.
add_library(qvt_data INTERFACE)
target_link_libraries(qvt_data INTERFACE
  qvt_replist_data qvt_editformat qvt_numscan qvt_dstruct qvt_stringl qvt_platform)
qvt_library(qvt_data Data)

if(QVT_WIDGETS)
  add_library(qvt_widgets INTERFACE)
  target_link_libraries(qvt_widgets INTERFACE qvt_data)
  foreach(LIB qvt_platform_qt qvt_replist qvt_numio qvt_colsel qvt_models)
    if(TARGET ${LIB})
      target_link_libraries(qvt_widgets INTERFACE ${LIB})
    endif()
  endforeach()
  qvt_library(qvt_widgets Widgets)
endif()

if(NOT QVT_INSTALL)
  return()
endif()

include(CMakePackageConfigHelpers)
set(QVT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QvtReportListView)

get_property(QVT_TARGETS GLOBAL PROPERTY QVT_EXPORTED_TARGETS)
install(TARGETS ${QVT_TARGETS}
  EXPORT QvtReportListViewTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Only the public headers: a header whose name ends in "_p.h" belongs to its library's sources.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/qvt/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qvt
  FILES_MATCHING PATTERN "*.h"
  PATTERN "*_p.h" EXCLUDE
  PATTERN "demo" EXCLUDE
  PATTERN "designer" EXCLUDE)
install(EXPORT QvtReportListViewTargets
  NAMESPACE Qvt::
  DESTINATION ${QVT_CMAKE_DIR})

set(QVT_WITH_WIDGETS ${QVT_WIDGETS})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QvtReportListViewConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QvtReportListViewConfig.cmake
  INSTALL_DESTINATION ${QVT_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QvtReportListViewConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/QvtReportListViewConfig.cmake
  ${PROJECT_BINARY_DIR}/QvtReportListViewConfigVersion.cmake
  DESTINATION ${QVT_CMAKE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET qvt_designer)
  set(QVT_DESIGNER_PLUGIN_DIR "${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer" CACHE STRING
      "Where the Designer plugin is installed, relative to the prefix (Designer finds it there \
or through QT_PLUGIN_PATH)")
  install(TARGETS qvt_designer LIBRARY DESTINATION ${QVT_DESIGNER_PLUGIN_DIR})
endif()
