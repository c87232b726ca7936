// Only Selection may call the converters.
#include "interchange/textimport.h"
