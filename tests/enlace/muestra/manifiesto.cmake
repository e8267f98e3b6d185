# A small tree for the include check: library a's header includes a header of library b.
# ENLAZA_B says whether a links b.
set(RAIZ ${CMAKE_CURRENT_LIST_DIR})
set(BIBLIOTECAS a b)
set(CARPETAS_a ${RAIZ}/a)
set(ARCHIVOS_a ${RAIZ}/a/A.cpp ${RAIZ}/a/A.h)
set(CARPETAS_b ${RAIZ}/b)
set(ARCHIVOS_b ${RAIZ}/b/B.cpp ${RAIZ}/b/B.h)
set(ALCANCE_b b)
if(ENLAZA_B)
  set(ALCANCE_a a b)
else()
  set(ALCANCE_a a)
endif()
