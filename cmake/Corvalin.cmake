# corvalin_biblioteca(name SOURCES... LIBS libs...): one static library of the program. It names
# its own include root and every library it uses, so linking it with those alone succeeds;
# the whole-archive link check in tests/enlace holds every library to that.
function(corvalin_biblioteca nombre)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  add_library(${nombre} STATIC ${B_UNPARSED_ARGUMENTS})
  target_include_directories(${nombre} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${nombre} PUBLIC ${B_LIBS})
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
  corvalin_biblioteca(${nombre} ${fuentes} LIBS ${base} ${B_LIBS} Qt6::Widgets Qt6::PrintSupport)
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
