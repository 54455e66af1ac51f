#include "foundation/PropertyItemTitle.h"
