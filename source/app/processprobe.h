// What a real process of the program tells a test that runs it (see
// InstallProcessTestHook): the documents its window shows, and, when the
// test asks for it, a forced autosave of the current document once the
// start-up documents are open. Nothing happens without a test's report file.
#pragma once

class MainFrame;

// Appends "tab" TAB name TAB path TAB modified (0 or 1) per notebook page.
void ReportOpenDocuments(MainFrame& frame);
// Once the start-up documents are open: "started", the pages, with
// ORVANE_TEST_SAVE the current document saved to its file ("saved" TAB 1
// or 0), and with ORVANE_TEST_AUTOSAVE the current document marked modified and autosaved
// ("autosaved" TAB the copy's path), and with ORVANE_TEST_QUIT the window
// closed as by the writer.
void RunStartedProcessProbe(MainFrame& frame);
