// A scene as plain text, one paragraph a line, for the scene-version list's
// previews, the version viewer and the unomit dialog.
#pragma once

#include <wx/string.h>

class Paragraph;
class wxDC;

// From first up to (not including) the next Scene Heading. All-caps
// elements are upper-cased and Parenthetical text stands in parentheses;
// with blank_lines, a blank line comes before every paragraph but the first
// whose element has spacing before. With a device context and a width above
// 0 the text is wrapped to the width and stops once it passes height.
wxString BuildSceneText(const Paragraph* first, bool blank_lines, wxDC* dc = nullptr, int width = 0,
                        int height = 0);
