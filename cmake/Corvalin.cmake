# corvalin_biblioteca(name [VENTANAS] SOURCES... LIBS libs...): one static library of the program.
# It names its own include root and every library it uses, so linking it with those alone
# succeeds; the whole-archive link check in tests/enlace holds every library to that.
# VENTANAS: a library of windows, which reuses the widgets' precompiled header.
function(corvalin_biblioteca nombre)
  cmake_parse_arguments(B "VENTANAS" "" "LIBS" ${ARGN})
  add_library(${nombre} STATIC ${B_UNPARSED_ARGUMENTS})
  # One compile per library: Qt's headers are read once for all its files.
  set_target_properties(${nombre} PROPERTIES UNITY_BUILD ${CORVALIN_UNA_COMPILACION} UNITY_BUILD_BATCH_SIZE 0)
  target_include_directories(${nombre} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${nombre} PUBLIC ${B_LIBS})
  if(B_VENTANAS)
    target_precompile_headers(${nombre} REUSE_FROM corvalin_pch_ventanas)
  else()
    target_precompile_headers(${nombre} REUSE_FROM corvalin_pch_nucleo)
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVALIN_LIBRERIAS ${nombre})
endfunction()

# corvalin_ventanas(name LIBS libs...): the windows of one folder, every .cpp in it. Every window
# library builds on the shell's window helpers (buttons, fixed windows, checks on leaving a field);
# the main window, above them all, links every library registered here.
function(corvalin_ventanas nombre)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  file(GLOB fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(base corvalin_platform_ui)
  if(NOT nombre STREQUAL "corvalin_shell_ui")
    list(APPEND base corvalin_shell_ui)
  endif()
  corvalin_biblioteca(${nombre} VENTANAS ${fuentes} LIBS ${base} ${B_LIBS} Qt6::Widgets Qt6::PrintSupport)
  set_property(GLOBAL APPEND PROPERTY CORVALIN_VENTANAS ${nombre})
endfunction()

# add_subdirectory for each folder that has a CMakeLists.txt yet.
macro(corvalin_subcarpetas)
  foreach(sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endmacro()

# Precompiled headers. Qt's headers dominate every compile, so each kind of target reuses one
# header precompiled once: plain libraries the Qt Core one, window libraries the widgets one,
# GoogleTest programs and Qt Test programs their own. A target that reuses a header must be
# built with the same flags, so each host is of its users' kind.
set(CORVALIN_PCH_NUCLEO <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate> <memory> <optional>)
set(CORVALIN_PCH_VENTANAS ${CORVALIN_PCH_NUCLEO} <QtWidgets/QWidget> <QtWidgets/QApplication> <QtWidgets/QLineEdit>
    <QtWidgets/QPushButton> <QtWidgets/QComboBox> <QtWidgets/QLabel> <QtWidgets/QGroupBox> <QtWidgets/QTableWidget>
    <QtWidgets/QMessageBox> <QtWidgets/QStatusBar>)
function(corvalin_anfitrion_pch nombre tipo)
  set(fuente ${CMAKE_BINARY_DIR}/${nombre}.cpp)
  if(tipo STREQUAL "programa")
    file(WRITE ${fuente} "int main() { return 0; }\n")
    add_executable(${nombre} ${fuente})
  else()
    file(WRITE ${fuente} "// Only the precompiled header is built here.\n")
    add_library(${nombre} STATIC ${fuente})
  endif()
  set_target_properties(${nombre} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${nombre} PRIVATE ${ARGN})
endfunction()
