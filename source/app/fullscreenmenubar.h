// The menu bar of minimal full screen: hidden while the writer works, it
// comes while the pointer touches the top edge of the screen and goes once
// the pointer is well below it. The close button shows only while the menu
// bar is away.
#pragma once

class MainFrame;

// In minimal full screen, shows the menu bar and hides the close button,
// or hides the menu bar and shows the close button; nothing otherwise.
void ShowMenuBarInFullScreen(MainFrame& frame, bool show);

// Idle work in minimal full screen: the pointer within 2 scaled pixels of
// the screen's top shows the menu bar (not while a modal dialog shows);
// more than 8 scaled pixels below the bar hides it (not while a menu is
// open).
void UpdateFullScreenMenuBar(MainFrame& frame);
