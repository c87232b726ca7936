// A model file that reaches up into the command processor: no crossing
// allows it, so the check reports it (and the model's link check fails on
// any call it makes there).
#include "commands/scriptcommandprocessor.h"
