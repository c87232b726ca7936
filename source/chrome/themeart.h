// The interface theme applied to the main window: the pane art of its
// docking manager, the tab art of its notebooks, and switching the running
// main window to another theme.
#pragma once

class wxAuiNotebook;

// Has the main window's current pane art take the theme colours again.
void UpdateDockArtColours();
// Gives the main window's docking manager new pane art for the scheme.
void ApplyDockArt();
// Gives the notebook, its internal docking manager and each of its tab
// controls new art for the scheme, then lays it out.
void ApplyNotebookArt(wxAuiNotebook* notebook);
// Has the program's tab art of each tab control of the notebook take the
// theme colours again.
void RefreshNotebookTabs(wxAuiNotebook* notebook);
// Stores the theme setting and re-themes the whole main window. Applying
// the setting it already had (after the desktop changed its mode) also
// hides the help viewer.
void ApplyTheme(long theme);
// For the main window when the desktop announces changed colour settings:
// re-reads the desktop's mode and, when it changed, applies the unchanged
// theme setting. True when the mode changed.
bool ApplySystemThemeChange();
