#include "foundation/PropertyItemStaticString.h"
