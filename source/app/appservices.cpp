#include "app/appservices.h"

#include "app/productiondialogset.h"
#include "app/viewdialogset.h"
#include "documents/scriptdocumentview.h"

void RegisterApplicationServices()
{
    RegisterScriptDocumentViews();
    RegisterViewDialogs();
    RegisterProductionDialogs();
}
