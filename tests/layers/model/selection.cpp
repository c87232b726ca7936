// The crossings the table allows: Selection's converters, the command
// processor, and the plain records the model holds.
#include "commands/scriptcommandprocessor.h"
#include "interchange/textimport.h"
#include "navigation/findspec.h"
#include "reports/tagcategory.h"
