// What the table allows: the plain records the model holds, which sit in a
// folder of the model's room.
#include "records/findspec.h"
#include "records/tagcategory.h"
