# corvalin_biblioteca(name SOURCES... LIBS libs...): one static library of the program,
# registered so that `corvalin_todo` (the app and the window tests) links every library.
function(corvalin_biblioteca nombre)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  add_library(${nombre} STATIC ${B_UNPARSED_ARGUMENTS})
  target_link_libraries(${nombre} PUBLIC ${B_LIBS})
  set_property(GLOBAL APPEND PROPERTY CORVALIN_LIBRERIAS ${nombre})
endfunction()

# corvalin_ventanas(name LIBS libs...): the windows of one folder, every .cpp in it.
function(corvalin_ventanas nombre)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  file(GLOB fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  corvalin_biblioteca(${nombre} ${fuentes} LIBS corvalin_platform_ui ${B_LIBS} Qt6::Widgets Qt6::PrintSupport)
endfunction()

# add_subdirectory for each folder that has a CMakeLists.txt yet.
macro(corvalin_subcarpetas)
  foreach(sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endmacro()
