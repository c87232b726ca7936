// A model file that reaches up into the documents' readers.
#include "interchange/textimport.h"
