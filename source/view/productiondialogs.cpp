#include "view/productiondialogs.h"

namespace {
ProductionDialogs* g_dialogs = nullptr;
}

ProductionDialogs* GetProductionDialogs()
{
    return g_dialogs;
}

ProductionDialogs* SetProductionDialogs(ProductionDialogs* dialogs)
{
    ProductionDialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}
