// Must not compile: a field name in the program's code that is no field.
#include "document/fieldname.h"

constexpr terevin::FieldName misspelt = u"objekt211";
