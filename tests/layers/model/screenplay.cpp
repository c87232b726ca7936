// What the table allows: the crossing up to the command processor, and the
// plain records the model holds, which sit in a folder of the model's room.
#include "commands/scriptcommandprocessor.h"
#include "records/findspec.h"
#include "records/tagcategory.h"
