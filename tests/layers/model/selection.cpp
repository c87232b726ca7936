// The crossings the table allows: Selection's converters and the plain
// records the model holds.
#include "interchange/fountainexport.h"
#include "interchange/textimport.h"
#include "navigation/findspec.h"
#include "reports/tagcategory.h"
