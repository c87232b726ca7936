// The services the application registers at start-up, before it makes its
// main window: the script view as every document's view, and the dialog
// sets that the script view and the production commands open. The main
// window registers the rest itself while it lives.
#pragma once

void RegisterApplicationServices();
