#include "foundation/PropertyItemEditString.h"
