#include "foundation/propertylist/PropertyItemTitle.h"
