// The program's entry point; everything else lives in the core library.
#include "app/vlapp.h"

wxIMPLEMENT_APP(VLApp);
