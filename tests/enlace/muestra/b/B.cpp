/*
 * Defines b, which returns 0.
 */
#include "B.h"
int b() { return 0; }
