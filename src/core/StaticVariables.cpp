#include "core/StaticVariables.h"
