# cmake -DMANIFIESTO=file -P RevisaIncludes.cmake: fails when a library's sources or headers
# include (with quotes) a header of another library that it does not link, directly or through
# the public links of what it links. The manifest, written at configure time, sets RAIZ (the
# include root), BIBLIOTECAS and, for each library L, CARPETAS_L (the folders of its sources,
# whose headers are its own), ARCHIVOS_L (the files to read) and ALCANCE_L (itself and every
# library it reaches by its links).
cmake_minimum_required(VERSION 3.25)
include(${MANIFIESTO})

foreach(lib ${BIBLIOTECAS})
  foreach(carpeta ${CARPETAS_${lib}})
    set(DUENIO_${carpeta} ${lib})
  endforeach()
endforeach()

set(faltas)
foreach(lib ${BIBLIOTECAS})
  foreach(archivo ${ARCHIVOS_${lib}})
    get_filename_component(aqui ${archivo} DIRECTORY)
    file(STRINGS ${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(linea ${lineas})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" incluido "${linea}")
      # Quoted includes look beside the file first, then under the include root.
      if(EXISTS ${aqui}/${incluido})
        get_filename_component(ruta ${aqui}/${incluido} ABSOLUTE)
      elseif(EXISTS ${RAIZ}/${incluido})
        get_filename_component(ruta ${RAIZ}/${incluido} ABSOLUTE)
      else()
        continue()
      endif()
      get_filename_component(carpeta ${ruta} DIRECTORY)
      set(duenio ${DUENIO_${carpeta}})
      if(duenio AND NOT duenio IN_LIST ALCANCE_${lib})
        file(RELATIVE_PATH relativo ${RAIZ} ${archivo})
        list(APPEND faltas "${relativo} (${lib}) includes \"${incluido}\" of ${duenio}, which ${lib} does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faltas)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "Includes without a matching link:\n  ${texto}")
endif()
