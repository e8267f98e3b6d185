#include "a/A.h"
#include <vector>
