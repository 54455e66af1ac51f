#include "foundation/propertylist/PropertyItemStaticString.h"
