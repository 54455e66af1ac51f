#include "foundation/propertylist/PropertyItemEditString.h"
